#include "quillmark/appointments/windows/frmEditRepeats.h"

#include "platform/db/Connection.h"
#include "platform/forms/DatePicker.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/RepeatDates.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/components/WindowSkin.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

frmEditRepeats::frmEditRepeats()
{
    setObjectName(QStringLiteral("frmEditRepeats"));
    setCaption(QStringLiteral("Form1"));
    setStartUpPosition(vbStartUpOwner);

    cmbCustomer = PlaceControl(new QComboBox(this), QStringLiteral("cmbCustomer"), 120, 120, 4095, 315);

    fraAuto = PlaceControl(new QGroupBox(this), QStringLiteral("fraAuto"), 120, 540, 3255, 3375);
    fraManual = PlaceControl(new QGroupBox(this), QStringLiteral("fraManual"), 3495, 540, 3795, 3375);
    Opt.add(1, PlaceControl(new QRadioButton(QStringLiteral("Automatic"), fraAuto), QString(), 120, 0, 1335, 255));
    Opt.add(0, PlaceControl(new QRadioButton(QStringLiteral("Manual"), fraManual), QString(), 120, 0, 1095, 255));
    auto *modes = new QButtonGroup(this);
    modes->addButton(Opt(0), 0);
    modes->addButton(Opt(1), 1);
    Opt(1)->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(Opt(i), &QRadioButton::clicked, this, [this, i] { Opt_Click(i); });

    lstPeriod = PlaceControl(new QListWidget(fraAuto), QStringLiteral("lstPeriod"), 120, 300, 3015, 1725);
    lstPeriod->addItems(RepeatDates::PeriodNames());
    lstPeriod->setCurrentRow(-1);
    connect(lstPeriod, &QListWidget::currentRowChanged, this, [this] { AutoRepeat(); });
    const char *labels[] = {"Start Date", "End Date"};
    for (int i = 0; i < 2; ++i) {
        lblDT.add(i, PlaceControl(new QLabel(QString::fromLatin1(labels[i]), fraAuto), QString(), 120, 2160 + i * 540,
                                  1095, 255));
        auto *picker = PlaceControl(new DatePicker(Date().date(), fraAuto), QString(), 1260, 2115 + i * 540, 1875, 330);
        picker->setCalendarPopup(true);
        DT.add(i, picker);
        connect(picker, &QDateEdit::dateChanged, this, [this] { AutoRepeat(); });
    }

    MonthView1 = PlaceControl(new QCalendarWidget(fraManual), QStringLiteral("MonthView1"), 120, 300, 3555, 2955);
    // A month view without week numbers, as the designed one: the days have the whole width.
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // It opens on today's month, as the pickers on today.
    MonthView1->setSelectedDate(Date().date());
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate &d) { MonthView1_DateClick(d); });

    lstRepeats = PlaceControl(new QListWidget(this), QStringLiteral("lstRepeats"), 7410, 120, 2655, 3795);
    connect(lstRepeats, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { lstRepeats_ItemCheck(lstRepeats->row(item)); });

    cmdReset =
        PlaceControl(new QPushButton(QStringLiteral("Reset"), this), QStringLiteral("cmdReset"), 7500, 4035, 1215, 420);
    cmdOK =
        PlaceControl(new QPushButton(QStringLiteral("OK Save"), this), QStringLiteral("cmdOK"), 8850, 4035, 1215, 420);
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmbCustomer, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cmbCustomer_Change(); });

    EnableMode(1);
    setWidth(10200);
    setHeight(4590);
}

void frmEditRepeats::Form_Load()
{
    SetSkin(*this);
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto series = AppRepeats::All(*cn);
    cn->Close();
    if (!series)
        return;
    m_series = *series;
    {
        const QSignalBlocker block(cmbCustomer);
        for (const AppRepeats::Series &s : m_series)
            cmbCustomer->addItem(s.FirstName + QLatin1Char(' ') + s.LastName);
        cmbCustomer->setCurrentIndex(-1);
    }
    if (cmbCustomer->count() > 0)
        cmbCustomer->setCurrentIndex(0);
}

void frmEditRepeats::AddEntry(const QString &text, bool ticked)
{
    m_filling = true;
    auto *item = new QListWidgetItem(text, lstRepeats);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
}

void frmEditRepeats::cmbCustomer_Change()
{
    const int chosen = cmbCustomer->currentIndex();
    if (chosen < 0 || chosen >= m_series.size())
        return;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto repeats = AppRepeats::RepeatsOf(*cn, m_series.at(chosen).SharedAppID);
    cn->Close();
    // A series without a stored row has no dates to show.
    lstRepeats->clear();
    if (!repeats)
        return;
    for (const QString &date : AppRepeats::DatesOf(*repeats))
        AddEntry(date, true);
}

void frmEditRepeats::EnableMode(int mode)
{
    m_mode = mode;
    const bool manual = mode == 0;
    MonthView1->setEnabled(manual);
    lstPeriod->setEnabled(!manual);
    DT(0)->setEnabled(!manual);
    DT(1)->setEnabled(!manual);
}

void frmEditRepeats::Opt_Click(int Index)
{
    if (Index == m_mode)
        return;
    if (lstRepeats->count() > 0
        && MsgBox(QStringLiteral("This will clear the currently selected dates. Do you want to continue ?"),
                  vbYesNo | vbQuestion)
               == vbNo) {
        // The mode stays as it was.
        const QSignalBlocker block(Opt(m_mode));
        Opt(m_mode)->setChecked(true);
        return;
    }
    lstRepeats->clear();
    EnableMode(Index);
}

void frmEditRepeats::lstRepeats_ItemCheck(int Index)
{
    if (m_filling || Index < 0)
        return;
    QListWidgetItem *item = lstRepeats->item(Index);
    VbDate day;
    if (!tryParseDate(item->text().trimmed(), &day) || day.dateOnly().serial() >= Date().serial())
        return;
    // A past appointment stays as it is stored.
    m_filling = true;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    m_filling = false;
    MsgBox(QStringLiteral("You cannot delete previous appointments."), vbInformation);
}

void frmEditRepeats::MonthView1_DateClick(const QDate &DateClicked)
{
    AddEntry(Format(VbDate::fromDate(DateClicked), QStringLiteral("Short Date")), false);
}

void frmEditRepeats::AutoRepeat()
{
    const int period = lstPeriod->currentRow();
    if (period < 0)
        return;
    lstRepeats->clear();
    for (VbDate day : RepeatDates::Series(period, VbDate::fromDate(DT(0)->date()), VbDate::fromDate(DT(1)->date())))
        AddEntry(Format(day, QStringLiteral("Short Date")), true);
}

void frmEditRepeats::cmdOK_Click()
{
    const int chosen = cmbCustomer->currentIndex();
    if (chosen < 0 || chosen >= m_series.size()) {
        Unload();
        return;
    }
    const AppRepeats::Series series = m_series.at(chosen);
    QStringList dates;
    for (int i = 0; i < lstRepeats->count(); ++i)
        if (lstRepeats->item(i)->checkState() == Qt::Checked)
            dates << lstRepeats->item(i)->text();
    Unload();

    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // The saved queries read DateStamp; a failed refresh does not stop the save.
    Appointments::RefreshDateStamps(*cn);
    const bool stored = AppRepeats::Store(*cn, series, dates, Date().date());
    cn->Close();
    if (!stored)
        MsgBox(QStringLiteral("A conflict occured, two user must be editing the same record at the same moment. "
                              "Please try again."),
               vbInformation);
}

void frmEditRepeats::cmdReset_Click() {}
