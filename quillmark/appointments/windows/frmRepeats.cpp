#include "quillmark/appointments/windows/frmRepeats.h"

#include "platform/forms/DatePicker.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/RepeatDates.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int vbKeyDelete = 46;

} // namespace

frmRepeats::frmRepeats()
{
    setObjectName(QStringLiteral("frmRepeats"));
    setCaption(QStringLiteral("Repeating Appointment"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    fraAuto =
        PlaceControl(new QGroupBox(QStringLiteral("Automatic"), this), QStringLiteral("fraAuto"), 120, 60, 3255, 3375);
    lstPeriod = PlaceControl(new QListWidget(fraAuto), QStringLiteral("lstPeriod"), 120, 300, 3015, 1725);
    lstPeriod->addItems(RepeatDates::PeriodNames());
    lstPeriod->setCurrentRow(-1);
    const char *labels[] = {"Start Date", "End Date"};
    for (int i = 0; i < 2; ++i) {
        lblDT.add(i, PlaceControl(new QLabel(QString::fromLatin1(labels[i]), fraAuto), QString(), 120, 2160 + i * 540,
                                  1095, 255));
        auto *picker = PlaceControl(new DatePicker(fraAuto), QString(), 1260, 2115 + i * 540, 1875, 330);
        picker->setCalendarPopup(true);
        DT.add(i, picker);
        connect(picker, &QDateEdit::dateChanged, this, [this, i] { DT_Change(i); });
    }
    connect(lstPeriod, &QListWidget::currentRowChanged, this, [this] { lstPeriod_Click(); });

    fraManual = PlaceControl(new QGroupBox(QStringLiteral("Manual (Pick Dates)"), this), QStringLiteral("fraManual"),
                             3495, 60, 3795, 3375);
    MonthView1 = PlaceControl(new QCalendarWidget(fraManual), QStringLiteral("MonthView1"), 120, 300, 3555, 2955);
    // A month view without week numbers, as the designed one: the days have the whole width.
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate &d) { MonthView1_DateClick(d); });

    lstRepeats = PlaceControl(new QListWidget(this), QStringLiteral("lstRepeats"), 7410, 120, 4095, 3315);
    lstRepeats->installEventFilter(this);

    cmdReset =
        PlaceControl(new QPushButton(QStringLiteral("Reset"), this), QStringLiteral("cmdReset"), 8940, 3555, 1215, 420);
    cmdOK =
        PlaceControl(new QPushButton(QStringLiteral("OK Save"), this), QStringLiteral("cmdOK"), 10290, 3555, 1215, 420);
    setDefaultButton(cmdOK);
    setCancelButton(cmdReset);
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    setWidth(11625);
    setHeight(4110);
}

frmNote &frmRepeats::TheEditor()
{
    if (Editor)
        return *Editor;
    return frmNote::loaded();
}

QString frmRepeats::EntryOf(VbDate date)
{
    return Format(date, QStringLiteral("Short Date")) + QStringLiteral(", ") + ClsBusLogic().FullDateName(date, false);
}

void frmRepeats::AddEntry(const QString &text)
{
    auto *item = new QListWidgetItem(text, lstRepeats);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
}

void frmRepeats::Form_Load()
{
    SetSkin(*this);
    frmNote &editor = TheEditor();
    for (int i = 0; i < editor.lstRepeatApps->count(); ++i) {
        const QString text = editor.lstRepeatApps->item(i)->text();
        VbDate day;
        AddEntry(tryParseDate(text, &day) ? text + QStringLiteral(", ") + ClsBusLogic().FullDateName(day, false)
                                          : text);
    }
    // No period is chosen yet, so setting the dates generates nothing.
    const QDate appointment = editor.cmbSingleDate->date();
    DT(0)->setDate(appointment);
    DT(1)->setDate(DateAdd(QStringLiteral("m"), 1, VbDate::fromDate(appointment)).date());
    MonthView1->setSelectedDate(appointment);
    MonthView1->setCurrentPage(appointment.year(), appointment.month());
}

void frmRepeats::AutoRepeat()
{
    const int period = lstPeriod->currentRow();
    if (period < 0)
        return;
    lstRepeats->clear();
    const auto dates = RepeatDates::Series(period, VbDate::fromDate(DT(0)->date()), VbDate::fromDate(DT(1)->date()));
    for (VbDate day : dates)
        AddEntry(EntryOf(day));
}

void frmRepeats::lstPeriod_Click()
{
    AutoRepeat();
}

void frmRepeats::DT_Change(int Index)
{
    Q_UNUSED(Index)
    AutoRepeat();
}

void frmRepeats::MonthView1_DateClick(const QDate &DateClicked)
{
    const VbDate day = VbDate::fromDate(DateClicked);
    const QString entry = EntryOf(day);
    for (int i = 0; i < lstRepeats->count(); ++i) {
        if (lstRepeats->item(i)->text() == entry) {
            MsgBox(QStringLiteral("You alread have: ") + ClsBusLogic().FullDateName(day, false)
                       + QStringLiteral(" listed."),
                   vbInformation);
            return;
        }
    }
    AddEntry(entry);
}

void frmRepeats::lstRepeats_KeyUp(int KeyCode)
{
    if (KeyCode != vbKeyDelete)
        return;
    const int current = lstRepeats->currentRow();
    if (current < 0) {
        MsgBox(QStringLiteral("You must select a Date to delete."), vbInformation);
        return;
    }
    delete lstRepeats->takeItem(current);
}

void frmRepeats::cmdOK_Click()
{
    frmNote &editor = TheEditor();
    editor.lstRepeatApps->clear();
    for (int i = 0; i < lstRepeats->count(); ++i) {
        const QListWidgetItem *entry = lstRepeats->item(i);
        if (entry->checkState() == Qt::Checked)
            editor.lstRepeatApps->addItem(entry->text().section(QLatin1Char(','), 0, 0));
    }
    Unload();
}

void frmRepeats::cmdReset_Click()
{
    lstRepeats->clear();
}

bool frmRepeats::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstRepeats && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
        lstRepeats_KeyUp(vbKeyDelete);
    return Form::eventFilter(watched, event);
}
