#include "NoteFixture.h"

#include "support/FixedClock.h"

#include "platform/vb/Vb.h"
#include "quillmark/appointments/windows/frmEditRepeats.h"

#include <QCalendarWidget>
#include <QDateEdit>

namespace {

const QDate kToday(2026, 1, 7);

QString shortDate(const QDate &d)
{
    return Format(VbDate::fromDate(d), QStringLiteral("Short Date"));
}

// Cara Lee's series 1 lists 5, 12 and 19 January (today is the 7th); Dan Wu's series 20 lists
// nothing. Cara's appointments: 1 on the 5th, 2 on the 12th, 3 on the 19th, 4 today and 5 on the
// 20th (a day the series does not list); Dan's appointment 6 is on the 12th.
class frmEditRepeatsTest : public NoteTest
{
protected:
    void SetUp() override
    {
        NoteTest::SetUp();
        const QStringList listed{shortDate(QDate(2026, 1, 5)), shortDate(QDate(2026, 1, 12)),
                                 shortDate(QDate(2026, 1, 19))};
        exec("INSERT INTO tblAppRepeats (SharedAppID, Repeats) VALUES (1, ?), (20, ',')",
             {QStringLiteral(",") + listed.join(QLatin1Char(',')) + QStringLiteral(",")});
        const struct
        {
            int id;
            QDate day;
            int customer;
        } apps[] = {{1, QDate(2026, 1, 5), 2},  {2, QDate(2026, 1, 12), 2}, {3, QDate(2026, 1, 19), 2}, {4, kToday, 2},
                    {5, QDate(2026, 1, 20), 2}, {6, QDate(2026, 1, 12), 3}, {20, QDate(2026, 1, 2), 3}};
        for (const auto &a : apps) {
            add().appointment({.id = a.id,
                               .day = a.day,
                               .start = "09:00:00",
                               .finish = "10:00:00",
                               .resources = {2},
                               .customers = {a.customer},
                               .stamped = false});
        }
    }

    static QStringList ticked(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        return out;
    }

    FixedClock clock{QDateTime(kToday, QTime(9, 30))};
};

} // namespace

TEST_F(frmEditRepeatsTest, SaveStoresTheTickedDatesAndRemovesOnlyTheSeriesFutureAppointments)
{
    frmEditRepeats &w = frmEditRepeats::instance();
    w.Show();
    EXPECT_EQ(items(w.cmbCustomer), (QStringList{"Cara Lee", "Dan Wu"}));
    const QStringList listed{shortDate(QDate(2026, 1, 5)), shortDate(QDate(2026, 1, 12)),
                             shortDate(QDate(2026, 1, 19))};
    EXPECT_EQ(ticked(w.lstRepeats), listed);
    {
        // A past date keeps its tick.
        MsgBoxScript script;
        script.expect(QStringLiteral("You cannot delete previous appointments."), vbOK);
        w.lstRepeats->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(w.lstRepeats->item(0)->checkState(), Qt::Checked);
    }
    w.lstRepeats->item(2)->setCheckState(Qt::Unchecked);
    w.MonthView1_DateClick(QDate(2026, 1, 26));
    EXPECT_EQ(w.lstRepeats->item(3)->checkState(), Qt::Unchecked);
    w.lstRepeats->item(3)->setCheckState(Qt::Checked);
    w.cmdOK->click();
    EXPECT_FALSE(frmEditRepeats::exists());

    EXPECT_EQ(scalar("SELECT Repeats FROM tblAppRepeats WHERE SharedAppID = 1").toString(),
              "," + listed.at(0) + "," + listed.at(1) + "," + shortDate(QDate(2026, 1, 26)) + ",");
    // The series' dates after today go with all their rows; today, the past, Cara's other day
    // and Dan's appointment stay.
    EXPECT_EQ(rows("SELECT SharedAppID FROM tblAppTimes ORDER BY SharedAppID"),
              (QStringList{"1", "4", "5", "6", "20"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppCustomers WHERE SharedAppID IN (2, 3)").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppResources WHERE SharedAppID IN (2, 3)").toInt(), 0);
}

TEST_F(frmEditRepeatsTest, ModesAskBeforeClearingAndNoTickDeletesTheSeries)
{
    frmEditRepeats &w = frmEditRepeats::instance();
    w.Show();
    w.cmbCustomer->setCurrentIndex(1);
    EXPECT_EQ(w.lstRepeats->count(), 0); // a single comma holds no date
    w.cmbCustomer->setCurrentIndex(0);
    EXPECT_EQ(w.lstRepeats->count(), 3);
    EXPECT_FALSE(w.MonthView1->isEnabled());
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("This will clear the currently selected dates. Do you want to continue ?"), vbNo)
            .expect(QStringLiteral("This will clear"), vbYes);
        w.Opt(0)->click();
        EXPECT_TRUE(w.Opt(1)->isChecked());
        EXPECT_EQ(w.lstRepeats->count(), 3);
        EXPECT_FALSE(w.MonthView1->isEnabled());
        w.Opt(0)->click();
        EXPECT_EQ(script.shown().at(0).buttons, vbYesNo | vbQuestion);
    }
    EXPECT_EQ(w.lstRepeats->count(), 0);
    EXPECT_TRUE(w.MonthView1->isEnabled());
    EXPECT_EQ(w.MonthView1->selectedDate(), kToday);
    EXPECT_FALSE(w.lstPeriod->isEnabled());
    // Back to Automatic with nothing listed: no question.
    w.Opt(1)->click();
    EXPECT_TRUE(w.lstPeriod->isEnabled());
    w.DT(0)->setDate(QDate(2026, 1, 14));
    w.DT(1)->setDate(QDate(2026, 1, 28));
    w.lstPeriod->setCurrentRow(1);
    EXPECT_EQ(ticked(w.lstRepeats), (QStringList{shortDate(QDate(2026, 1, 14)), shortDate(QDate(2026, 1, 21)),
                                                 shortDate(QDate(2026, 1, 28))}));
    for (int i = 0; i < w.lstRepeats->count(); ++i)
        w.lstRepeats->item(i)->setCheckState(Qt::Unchecked);
    w.cmdOK->click();
    EXPECT_EQ(rows("SELECT SharedAppID FROM tblAppRepeats"), QStringList{"20"});
    EXPECT_EQ(rows("SELECT SharedAppID FROM tblAppTimes ORDER BY SharedAppID"),
              (QStringList{"1", "4", "5", "6", "20"}));
}
