#include "quillmark/admin/windows/frmSettings.h"

#include "platform/db/Transaction.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/admin/GeneralSettings.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Skins.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kRefused = QStringLiteral("Start and Finish times are incorrect.");

} // namespace

frmSettings::frmSettings()
{
    setObjectName(QStringLiteral("frmSettings"));
    setCaption(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    auto label = [this](const QString &caption, const char *name, int top) {
        return PlaceControl(new QLabel(caption, this), QString::fromLatin1(name), 120, top + 45, 2880, 255);
    };
    auto combo = [this](const char *name, int top) {
        return PlaceControl(new QComboBox(this), QString::fromLatin1(name), 3000, top, 1560, 315);
    };
    auto check = [this](const QString &caption, const char *name, int top, int height = 255) {
        auto *box = PlaceControl(new QCheckBox(caption, this), QString::fromLatin1(name), 4680, top, 3840, height);
        return box;
    };

    lblStart = label(QStringLiteral("Start Time"), "lblStart", 120);
    cmbStart = combo("cmbStart", 120);
    lblFinish = label(QStringLiteral("Finish Time"), "lblFinish", 540);
    cmbFinish = combo("cmbFinish", 540);
    lblSegs = label(QStringLiteral("Segments"), "lblSegs", 960);
    cmbSegs = combo("cmbSegs", 960);
    chkShowLogin = check(QStringLiteral("Show Login On Start Up"), "chkShowLogin", 120);
    chkScrollToTime = check(QStringLiteral("Scroll To Time Of Day On Date Change"), "chkScrollToTime", 480);
    chkSkipWeekends = check(QStringLiteral("Skip Weekends When Navigating"), "chkSkipWeekends", 840);
    lblWaitList = label(QStringLiteral("Default Waiting List Duration"), "lblWaitList", 1380);
    cmbWaitList = combo("cmbWaitList", 1380);
    lblAppDuration = label(QStringLiteral("Default Appointment Duration"), "lblAppDuration", 1800);
    cmbAppDuration = combo("cmbAppDuration", 1800);
    chkSnapToHour = check(QStringLiteral("New Appointment Times Snap To Grid"), "chkSnapToHour", 1200);
    lblSkin = label(QStringLiteral("Program Skin"), "lblSkin", 2220);
    cmbSkin = combo("cmbSkin", 2220);
    chkNoMessages = check(QStringLiteral("No Helpful Message Prompts"), "chkNoMessages", 1560);
    chkShowSales = check(QStringLiteral("Show Sales (Hold F2 key to Toggle)"), "chkShowSales", 1920);
    chkShowAppointments = check(QStringLiteral("Show Appointments (F3 key to Toggle)"), "chkShowAppointments", 2280);

    lblTasks = PlaceControl(new QLabel(QStringLiteral("Standard Descriptions:"), this), QStringLiteral("lblTasks"), 120,
                            2760, 2640, 255);
    cmbTasks = PlaceControl(new QComboBox(this), QStringLiteral("cmbTasks"), 120, 3030, 5160, 315);
    const char *commentCaptions[] = {"New", "Edit", "Delete"};
    for (int i = 0; i < 3; ++i) {
        auto *button =
            PlaceControl(new QPushButton(QString::fromLatin1(commentCaptions[i]), this),
                         ControlArrayName(QStringLiteral("cmdComments"), i), 5400 + i * 1080, 3000, 990, 375);
        cmdComments << button;
        connect(button, &QPushButton::clicked, this, [this, i] { cmdComments_Click(i); });
    }

    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 5940, 3720, 1215, 375);
    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 7290, 3720,
                             1215, 375);
    setCancelButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    const QString skinTip = QStringLiteral(
        "Tailor the program look to suit this scheduling operation. (Tip: Use different skins for different Instances)");
    cmbSkin->setToolTip(skinTip);
    lblSkin->setToolTip(skinTip);
    cmbWaitList->setToolTip(QStringLiteral("The duration initially displayed in the Waiting List."));
    cmbAppDuration->setToolTip(
        QStringLiteral("The range between the start and end times when you create an appointment."));
    chkShowLogin->setToolTip(QStringLiteral("This is required if you want to enforce a View Only permission"));
    chkNoMessages->setToolTip(QStringLiteral("Avoid annoying messages"));
    chkScrollToTime->setToolTip(QStringLiteral("When the Appointments display is maximised and the vertical scroll bar "
                                               "is visible, this option scrolls to the time of day on date change."));
    chkSkipWeekends->setToolTip(QStringLiteral("Skip weekends when clicking the <<<  <<   <    >  >>   >>>  links."));
    chkShowSales->setToolTip(QStringLiteral("Leave this selected"));
    chkShowAppointments->setToolTip(QStringLiteral("Leave this selected"));

    setWidth(8640);
    setHeight(4260);
}

void frmSettings::Form_Load()
{
    for (const QString &skin : gstrSkins)
        if (!skin.isEmpty())
            cmbSkin->addItem(skin);
    SetSkin(*this);

    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto rows = SettingsRows::General(*cn);
    cn->Close();
    if (!rows)
        return;
    m_storedRows = *rows;
    m_connected = true;
    ShowSettings();
}

void frmSettings::ShowSettings()
{
    const GeneralSettings s = GeneralSettings::FromRows(m_storedRows);
    chkShowLogin->setChecked(s.ShowLogin);
    chkScrollToTime->setChecked(s.ScrollToTime);
    chkSkipWeekends->setChecked(s.SkipWeekends);
    if (!s.Row13.isNull())
        gintSettingRow13 = short(s.Row13.toInt());
    chkSnapToHour->setChecked(s.SnapToGrid);
    cmbSkin->setCurrentIndex(s.SkinIndex < cmbSkin->count() ? s.SkinIndex : -1);
    chkNoMessages->setChecked(s.NoHelpfulPrompts);
    chkShowSales->setChecked(s.ShowSales);
    chkShowAppointments->setChecked(s.ShowAppointments);

    cmbWaitList->addItems(WaitListEntries());
    m_storedWaitList = QString::number(s.WaitListDuration);
    cmbWaitList->setCurrentIndex(int(WaitListEntries().indexOf(m_storedWaitList)));
    cmbAppDuration->addItems(AppDurationEntries());
    cmbAppDuration->setCurrentIndex(int(AppDurationEntries().indexOf(QString::number(s.AppDuration))));

    LoadTasks();

    cmbStart->addItems(StartHourEntries());
    cmbFinish->addItems(FinishHourEntries());
    cmbSegs->addItems(SegmentEntries());
    cmbStart->setCurrentIndex(s.StartHour);
    cmbFinish->setCurrentIndex(s.FinishHour - 1);
    cmbSegs->setCurrentIndex(int(SlotChoices().indexOf(s.SlotsPerHour)));

    chkSnapToHour->setToolTip(QStringLiteral(
        "If this option is selected Appointments start times will snap to the closest grid line, otherwise the "
        "appointment start time depends on where you click (5 minute increments)."));
}

void frmSettings::LoadTasks()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    auto rs = cn->OpenRecordset(QStringLiteral("SELECT ID, Tasks FROM tblTasks WHERE IsDeleted = 0 ORDER BY ID"));
    cmbTasks->clear();
    gstrTasks.clear();
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        const QVariant task = rs->value(QStringLiteral("Tasks"));
        if (task.isNull())
            continue;
        cmbTasks->addItem(task.toString());
        gstrTasks << rs->value(QStringLiteral("ID")).toInt();
    }
    cn->Close();
    if (cmbTasks->count() > 0)
        cmbTasks->setCurrentIndex(0);
}

void frmSettings::cmdOK_Click()
{
    if (cmbStart->currentIndex() > cmbFinish->currentIndex()) {
        MsgBox(kRefused, vbInformation);
        return;
    }
    if (!m_connected || !SaveSettings())
        return;
    Unload();
}

bool frmSettings::SaveSettings()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;

    GeneralSettings s = GeneralSettings::FromRows(m_storedRows);
    s.StartHour = cmbStart->currentIndex();
    s.FinishHour = cmbFinish->currentIndex() + 1;
    if (cmbSegs->currentIndex() >= 0)
        s.SlotsPerHour = SlotChoices().at(cmbSegs->currentIndex());
    s.ShowLogin = chkShowLogin->isChecked();
    s.ScrollToTime = chkScrollToTime->isChecked();
    s.SkipWeekends = chkSkipWeekends->isChecked();
    // A stored length the list does not offer is kept when it is a whole number of minutes.
    const QString waitList = cmbWaitList->currentIndex() >= 0 ? cmbWaitList->currentText()
                             : s.WaitListDuration > 0         ? m_storedWaitList
                                                              : WaitListEntries().first();
    s.WaitListDuration = waitList.toInt();
    s.AppDuration = cmbAppDuration->currentText().toInt();
    s.SnapToGrid = chkSnapToHour->isChecked();
    if (cmbSkin->currentIndex() >= 0)
        s.SkinIndex = cmbSkin->currentIndex();
    s.NoHelpfulPrompts = chkNoMessages->isChecked();
    s.ShowSales = chkShowSales->isChecked();
    s.ShowAppointments = chkShowAppointments->isChecked();

    const SettingsRows::Rows written = s.ToRows(m_storedRows);
    if (!SettingsRows::StoreAll(*cn, written)) {
        MsgBox(QStringLiteral("The settings could not be saved: ") + cn->LastError(), vbExclamation);
        cn->Close();
        return false;
    }
    cn->Close();
    bool changed = GeneralSettings::ViewChanged(m_storedRows, written);

    ::DayStartHour = s.StartHour;
    ::DayFinishHour = s.FinishHour;
    ::SlotsPerHour = s.SlotsPerHour;
    gblnShowLoginOnStartUp = s.ShowLogin;
    gblnScrollToTime = s.ScrollToTime;
    gblnSkipWeekends = s.SkipWeekends;
    gintWaitListDuration = short(s.WaitListDuration);
    gintAppDuration = short(s.AppDuration);
    gblnSnapToGrid = s.SnapToGrid;
    gblnNoHelpfulPrompts = s.NoHelpfulPrompts;
    gblnShowSales = s.ShowSales;
    gblnShowAppointments = s.ShowAppointments;

    const QString skin = cmbSkin->currentText();
    if (!skin.isEmpty() && skin != gstrSkin) {
        gstrSkin = skin;
        changed = true;
    }
    if (changed)
        RedrawMainWindow();
    return true;
}

void frmSettings::RedrawMainWindow()
{
    if (ScheduleView *schedule = Schedule())
        schedule->ApplySettings();
}

void frmSettings::cmdCancel_Click()
{
    Unload();
}

void frmSettings::cmdComments_Click(int Index)
{
    if (!m_connected)
        return;
    const int position = cmbTasks->currentIndex();
    const bool chosen = position >= 0 && position < gstrTasks.size();
    QString sql;
    QVariantList params;
    if (Index == 0) {
        const QString text = InputBox(QStringLiteral("New Standard Description:"));
        if (!text.isEmpty()) {
            sql = QStringLiteral("INSERT INTO tblTasks (Tasks) VALUES (?)");
            params = {text};
        }
    } else if (Index == 1 && chosen) {
        const QString text = InputBox(QStringLiteral("Edit Standard Description:"), QString(), cmbTasks->currentText());
        if (!text.isEmpty()) {
            sql = QStringLiteral("UPDATE tblTasks SET Tasks = ? WHERE ID = ?");
            params = {text, gstrTasks.at(position)};
        }
    } else if (Index == 2 && chosen) {
        if (MsgBox(QStringLiteral("Are you sure you want to delete this Description:") + QStringLiteral("\r\n\r\n")
                       + cmbTasks->currentText(),
                   vbQuestion + vbYesNo)
            == vbYes) {
            sql = QStringLiteral("UPDATE tblTasks SET IsDeleted = 1 WHERE ID = ?");
            params = {gstrTasks.at(position)};
        }
    }
    if (!sql.isEmpty() && !RunTaskStatement(sql, params))
        return;
    LoadTasks();
}

bool frmSettings::RunTaskStatement(const QString &sql, const QVariantList &params)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;
    Transaction transaction(*cn);
    if (!transaction.Active() || !cn->Execute(sql, params) || !transaction.Commit()) {
        const QString error = cn->LastError();
        transaction.Rollback();
        MsgBox(QStringLiteral("The description could not be saved: ") + error, vbExclamation);
        return false;
    }
    return true;
}
