#include "quillmark/appointments/windows/frmAppConflicts.h"

#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/windows/LocateAppointment.h"
#include "quillmark/core/AppointmentLists.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/SkinColours.h"
#include "quillmark/components/WindowSkin.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kIdCol = 0;
constexpr int kDateCol = 2;
constexpr std::uint32_t kFirst = SkinRGB(255, 255, 0);
constexpr std::uint32_t kPartner = SkinRGB(255, 0, 0);
const QString kNone = QStringLiteral("No overlapping appointments.");

QString DateText(const QVariant &value)
{
    QString text;
    if (!value.isNull() && !tryStep([&] { text = Format(CDate(value), QStringLiteral("Short Date")); }))
        text = value.toString();
    return text;
}

QString TimeText(const QVariant &value)
{
    QString text;
    if (!value.isNull() && !tryStep([&] { text = Format(CDate(value)); }))
        text = value.toString();
    return text;
}

} // namespace

frmAppConflicts::frmAppConflicts()
{
    setObjectName(QStringLiteral("frmAppConflicts"));
    setCaption(QStringLiteral("Overlapping Appointments "));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    Frame1 = PlaceControl(new QGroupBox(QStringLiteral("Click list items to locate overlapping appointments"), this),
                          QStringLiteral("Frame1"), 120, 60, 6840, 4500);
    Grid = PlaceControl(new FlexGrid(Frame1), QStringLiteral("Grid"), 120, 300, 6600, 3540);
    connect(Grid, &FlexGrid::Click, this, [this] { Grid_Click(); });
    connect(Grid, &FlexGrid::DblClick, this, [this] { Grid_DblClick(); });
    cmdOk = PlaceControl(new QPushButton(QStringLiteral("OK"), Frame1), QStringLiteral("cmdOk"), 5520, 3960, 1200, 375);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    lblTip = PlaceControl(
        new QLabel(QStringLiteral("TIP: In the main window, Hold the F1 Key to view all resources appointments "
                                  "overlapping."),
                   this),
        QStringLiteral("lblTip"), 120, 4620, 6840, 435);
    lblTip->setWordWrap(true);
    setWidth(7080);
    setHeight(5160);
}

frmAppConflicts::~frmAppConflicts()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void frmAppConflicts::Form_Load()
{
    SetSkin(*this);
    qApp->installEventFilter(this);
}

void frmAppConflicts::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel)
    qApp->removeEventFilter(this);
}

void frmAppConflicts::Form_Activate()
{
    ShowConflictingAppointments();
}

bool frmAppConflicts::eventFilter(QObject *watched, QEvent *event)
{
    // Which window became active: another of the program's windows marks this one to scan again
    // when it is back in front; a message box does not.
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow()) {
        if (watched == this) {
            if (m_leftForProgramWindow && !m_scanning)
                ShowConflictingAppointments();
        } else if (qobject_cast<Form *>(watched)) {
            m_leftForProgramWindow = true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmAppConflicts::ShowConflictingAppointments()
{
    if (m_scanning)
        return;
    m_scanning = true;

    Grid->setRows(1);
    Grid->setCols(5);
    Grid->setFixedRows(1);
    Grid->setFixedCols(0);
    Grid->Clear();
    const char *headers[] = {"", "Resource", "Date", "Time Start", "Time Finish"};
    for (int c = 0; c < 5; ++c)
        Grid->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    Grid->setColWidth(0, 0);
    Grid->setColWidth(3, 1040);
    Grid->setColWidth(4, 1040);

    // The loading state is on screen before the database work begins.
    cmdOk->setEnabled(false);
    setCaption(QStringLiteral("Loading..."));
    if (!isVisible())
        Show();
    repaint();

    ProgramDb cn = OpenProgramDb();
    if (cn) {
        const auto pairs = AppointmentLists::IdenticalBookings(*cn);
        cn->Close();
        for (const AppointmentLists::Overlap &pair : pairs.value_or(QList<AppointmentLists::Overlap>())) {
            for (const AppointmentLists::Booking *b : {&pair.First, &pair.Partner}) {
                const QStringList cells{CStr(b->SharedAppID), b->DisplayName, DateText(b->RealDate),
                                        TimeText(b->TimeStamp), TimeText(b->Duration)};
                Grid->AddItem(cells.join(QLatin1Char('\t')));
                Grid->setRow(Grid->Rows() - 1);
                for (int c = 1; c < 5; ++c) {
                    Grid->setCol(c);
                    Grid->setCellBackColor(b == &pair.First ? kFirst : kPartner);
                }
            }
        }
        Grid->setRow(0);
        Grid->setCol(0);
        if (Grid->Rows() < 2)
            MsgBox(kNone, vbOKOnly);
    }

    cmdOk->setEnabled(true);
    setCaption(QStringLiteral("Overlapping Appointments"));
    // Its own message boxes do not count as leaving the window.
    m_leftForProgramWindow = false;
    m_scanning = false;
}

void frmAppConflicts::Grid_Click()
{
    LocateCurrentRow(false);
}

void frmAppConflicts::Grid_DblClick()
{
    LocateCurrentRow(true);
}

void frmAppConflicts::cmdOk_Click()
{
    Unload();
}

void frmAppConflicts::LocateCurrentRow(bool open)
{
    // The view in force stays; another day is drawn without rebuilding the grid.
    LocateChoice choice;
    choice.open = open;
    LocateGridRow(*Grid, kIdCol, kDateCol, choice);
}
