// The main window's menu commands, the administrator's sign-in some of them ask for, and the
// function keys: F4 to F11 run menu commands, F1 to F3 change what the schedule shows while held.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/Keys.h"
#include "platform/interaction/MsgBox.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/vb/VbError.h"
#include "quillmark/admin/windows/frmImport.h"
#include "quillmark/core/Calculator.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/frmAbout.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/core/windows/frmDBPath.h"
#include "quillmark/core/windows/frmLogin.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>

namespace {

// The maker's web pages the Help menu opens: settings under Tovani, like the maker's other
// addresses, so an installation can point them elsewhere.
QString MakerPage(const QString &key, const QString &fallback)
{
    return GetSetting(QStringLiteral("Tovani"), key, QStringLiteral("0"), fallback);
}

// The loaded window of that name, if any.
Form *LoadedForm(const QString &name)
{
    for (Form *f : Form::Forms())
        if (f->objectName() == name && f->IsLoaded())
            return f;
    return nullptr;
}

// The window's key preview: every key pressed or released in the main window reaches its
// Form_KeyDown and Form_KeyUp before the focused control sees it. A key passed on from a control
// to its parents is seen once, at the control that had the focus.
class KeyPreview : public QObject
{
public:
    explicit KeyPreview(frmMain *main) : QObject(main), m_main(main) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || w->window() != m_main)
            return false;
        // A key the window already saw comes back here while Qt passes it on to the control's
        // parents; a window the key opened and closed meanwhile may have taken the focus along,
        // so the focus no longer tells the first sight from the later ones.
        if (event == m_seen && event->type() == m_seenType && m_seenAt && w->isAncestorOf(m_seenAt))
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (focus ? w != focus : w != m_main)
            return false;
        m_seen = event;
        m_seenType = event->type();
        m_seenAt = w;
        auto *key = static_cast<QKeyEvent *>(event);
        int shift = 0;
        if (key->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (key->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (key->modifiers() & Qt::AltModifier)
            shift |= 4;
        QPointer<KeyPreview> self(this);
        if (event->type() == QEvent::KeyPress)
            m_main->Form_KeyDown(VbKeyCode(key), shift);
        else if (!key->isAutoRepeat())
            m_main->Form_KeyUp(VbKeyCode(key), shift);
        // Forgotten once Qt has passed the key on (a window the key opened has run its own loop
        // by now), before the next event can take its address.
        if (self)
            QTimer::singleShot(0, this, [this, event] {
                if (m_seen == event)
                    m_seen = nullptr;
            });
        return false;
    }

private:
    frmMain *m_main;
    QEvent *m_seen = nullptr;
    QEvent::Type m_seenType = QEvent::None;
    QPointer<QWidget> m_seenAt;
};

} // namespace

void frmMain::installKeyPreview()
{
    qApp->installEventFilter(new KeyPreview(this));
}

int frmMain::Reauthorise()
{
    frmAuthorise::Permission = 0;
    frmAuthorise::LoginSucceeded = false;
    frmAuthorise &w = frmAuthorise::instance();
    w.ShowModal(this);
    // Only a sign-in made in this showing counts.
    return frmAuthorise::LoginSucceeded ? frmAuthorise::Permission : 0;
}

void frmMain::ShowLinked(const QString &name, LinkedShow how, const ScheduleLink &link)
{
    Form *w = OpenScheduleWindow(name, link);
    if (!w)
        return;
    if (how == LinkedShow::Modeless) {
        w->Show();
        return;
    }
    w->ShowModal(this);
    if (how == LinkedShow::ModalUnloaded && w)
        w->Unload();
}

void frmMain::mnuImport_Click()
{
    if (Reauthorise() == 1)
        frmImport::instance().ShowModal(this);
    frmAuthorise::instance().Unload();
}

void frmMain::mnuExport_Click()
{
    const int level = Reauthorise();
    frmAuthorise::instance().Unload();
    if (level == 1)
        ShowLinked(QStringLiteral("frmExport"), LinkedShow::ModalUnloaded);
}

void frmMain::mnuNetwork_Click()
{
    frmDBPath::instance().ShowModal(this);
}

void frmMain::mnuExit_Click()
{
    int Cancel = 0;
    Form_Unload(Cancel);
}

void frmMain::mnuWaitingList_Click()
{
    ShowLinked(QStringLiteral("frmWaitList"), LinkedShow::Modal);
}

void frmMain::mnuReports_Click()
{
    if (!gblnReportsNeedAuthorise) {
        ShowLinked(QStringLiteral("frmReport"), LinkedShow::Modeless);
        return;
    }
    const int level = Reauthorise();
    if (level == 1 || level == 2)
        ShowLinked(QStringLiteral("frmReport"), LinkedShow::Modeless);
    frmAuthorise::instance().Unload();
}

void frmMain::mnuMarketing_Click()
{
    ShowLinked(QStringLiteral("frmMarketing"), LinkedShow::Modeless);
}

void frmMain::mnuSMSTracking_Click()
{
    ShowLinked(QStringLiteral("frmSMSReplies"), LinkedShow::ModalUnloaded);
}

void frmMain::mnuSickDay_Click()
{
    ScheduleLink link;
    if (m_resources && m_resources->EmployeeCount() > 0)
        tryStep([&] { link.resourceID = m_resources->Employee(0)->ResourceID; });
    ShowLinked(QStringLiteral("frmSickDay"), LinkedShow::ModalUnloaded, link);
}

void frmMain::mnuOverlappings_Click()
{
    // Built afresh at every showing.
    if (Form *old = LoadedForm(QStringLiteral("frmAppConflicts")))
        old->Unload();
    ShowLinked(QStringLiteral("frmAppConflicts"), LinkedShow::Modeless);
}

void frmMain::mnSettings_Click()
{
    ShowLinked(QStringLiteral("frmSettings"), LinkedShow::Modal);
    bolShowSales = gblnShowSales;
    bolShowApps = gblnShowAppointments;
}

void frmMain::mnuName_Click()
{
    ShowLinked(QStringLiteral("DREmployee"), LinkedShow::Modeless);
}

void frmMain::mnuLetterHead_Click()
{
    ShowLinked(QStringLiteral("frmLetterHead"), LinkedShow::Modal);
}

void frmMain::mnuExtraReport_Click()
{
    StartProgram(ProgramFile(QStringLiteral("Report.exe")), {}, vbNormalFocus);
}

void frmMain::mnuSpeech_Click()
{
    ShowLinked(QStringLiteral("frmSpeech"), LinkedShow::ModalUnloaded);
}

void frmMain::mnuSounds_Click()
{
    ShowLinked(QStringLiteral("frmSounds"), LinkedShow::ModalUnloaded);
}

void frmMain::mnuSyncClock_Click()
{
    SaveSetting(QStringLiteral("Tovani"), QStringLiteral("SkinColor"), QStringLiteral("0"), gstrSkin);
    StartProgram(JoinPath(ProgramFolder(), QStringLiteral("Chronal")), {}, vbNormalFocus);
}

void frmMain::mnuCalc_Click()
{
    const QString program = CalculatorProgram();
    if (!program.isEmpty())
        StartProgram(program, {}, vbNormalFocus);
}

void frmMain::mnuBackUp_Click()
{
    if (!gblnNoHelpfulPrompts)
        MsgBox(QStringLiteral("Only Administrators are allowed to restore databases."), vbInformation);
    const int level = Reauthorise();
    if (level == 1)
        ShowLinked(QStringLiteral("frmBackUp"), LinkedShow::Modal);
    frmAuthorise::instance().Unload();
}

void frmMain::mnuDatabaseOptions_Click()
{
    if (!gblnNoHelpfulPrompts)
        MsgBox(QStringLiteral("Only Administrators are allowed to alter database options."), vbInformation);
    const int level = Reauthorise();
    if (level == 1)
        ShowLinked(QStringLiteral("frmDBOptions"), LinkedShow::Modal);
    frmAuthorise::instance().Unload();
}

void frmMain::mnuUpdate_Click()
{
    ShellOpen(MakerPage(QStringLiteral("UpdatePage"), QStringLiteral("https://www.quillmark.com/update.htm")));
}

void frmMain::mnuHelpDoc_Click()
{
    ShellOpen(ProgramFile(QStringLiteral("Quillmark.chm")));
}

void frmMain::mnuTour_Click()
{
    ShellOpen(MakerPage(QStringLiteral("TourPage"), QStringLiteral("https://www.quillmark.com/tour.htm")));
}

void frmMain::mnuTips_Click()
{
    tryStep([] { frmLogin::instance().Unload(); });
    frmLogin::LoadedOnce = false;
    tryStep([] { frmLogin::instance().setCaption(QStringLiteral("Tips")); });
    tryStep([] { frmLogin::instance().Show(); });
    tryStep([] { frmLogin::instance().setHeight(5160); });
}

void frmMain::mnuAbout_Click()
{
    frmAbout::instance().ShowModal(this);
}

void frmMain::Form_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    if (bolViewKeyHeld)
        return;
    switch (KeyCode) {
    case vbKeyF1: {
        if (!Check1->isChecked()) {
            MsgBox(QStringLiteral("You must be in Week or Month View to see overlapping appointments."), vbOKOnly);
            return;
        }
        bolViewKeyHeld = true;
        if (lstEmployee->count() > 0)
            lstEmployee->setCurrentRow(0);
        QPalette p = lstEmployee->palette();
        p.setColor(QPalette::Text, p.color(QPalette::Button));
        lstEmployee->setPalette(p);
        ChangeView(true, false);
        return;
    }
    case vbKeyF1 + 1:
        bolViewKeyHeld = true;
        bolShowApps = false;
        ChangeView(true, false);
        return;
    case vbKeyF1 + 2:
        bolViewKeyHeld = true;
        bolShowSales = false;
        ChangeView(true, false);
        return;
    default: break;
    }
    // F4 to F11 run their menu items, which a viewer's load has disabled.
    static const char *commands[] = {"mnuWaitingList", "mnuReports", "mnuPermissions", "mnSettings",
                                     "mnuMarketing",   "mnuOrder",   "mnuLetterHead",  "mnuBackUp"};
    static const int keys[] = {3, 4, 6, 7, 5, 8, 9, 10}; // offsets from F1
    for (int i = 0; i < 8; ++i) {
        if (KeyCode != vbKeyF1 + keys[i])
            continue;
        QAction *a = findChild<QAction *>(QString::fromLatin1(commands[i]));
        if (a && a->isEnabled())
            a->trigger();
        return;
    }
}

void frmMain::Form_KeyUp(int KeyCode, int Shift)
{
    Q_UNUSED(KeyCode);
    Q_UNUSED(Shift);
    if (!bolViewKeyHeld) {
        bolShowApps = gblnShowAppointments;
        bolShowSales = gblnShowSales;
        return;
    }
    QPalette p = lstEmployee->palette();
    p.setColor(QPalette::Text, Qt::black);
    lstEmployee->setPalette(p);
    bolViewKeyHeld = false;
    bolShowApps = gblnShowAppointments;
    bolShowSales = gblnShowSales;
    ChangeView(true, false);
    Pic->setFocus();
}
