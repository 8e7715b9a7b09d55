#include "NoteFixture.h"

#include "platform/vb/Vb.h"
#include "quillmark/app.h"
#include "quillmark/appointments/windows/frmRepeats.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QKeyEvent>

namespace {

class frmRepeatsTest : public NoteTest
{
protected:
    void SetUp() override
    {
        NoteTest::SetUp();
        RegisterScheduleWindows();
    }
    void TearDown() override
    {
        FakeNoteWindow(QStringLiteral("frmRepeats"), {});
        NoteTest::TearDown();
    }

    static QString shortDate(const QDate &d) { return Format(VbDate::fromDate(d), QStringLiteral("Short Date")); }
    static QString entry(const QDate &d) { return frmRepeats::EntryOf(VbDate::fromDate(d)); }
    static QStringList ticked(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        return out;
    }
    static void releaseDelete(QWidget *target)
    {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    // An editor on `day` with the repeat option chosen and the dates already listed.
    frmNote &editorWith(const QDate &day, const QStringList &listed)
    {
        frmNote &w = openNew();
        w.cmbSingleDate->setDate(day);
        w.optRepeat(1)->setChecked(true);
        for (const QString &d : listed)
            w.lstRepeatApps->addItem(d);
        return w;
    }
};

const QDate kMonday(2026, 1, 5);

} // namespace

TEST_F(frmRepeatsTest, WeeklySeriesAndPickedDatesGoBackTickedInListOrder)
{
    frmNote &editor = editorWith(kMonday, {shortDate(QDate(2026, 1, 2))});
    MsgBoxScript script;
    script.expect(QStringLiteral("You alread have: Monday, 12th January 2026 listed."), vbOK)
        .expect(QStringLiteral("You alread have: Monday, 12th January 2026 listed."), vbOK)
        .expect(QStringLiteral("You must select a Date to delete."), vbOK);
    script.onModal("frmRepeats", [&](Form &f) {
        auto &w = static_cast<frmRepeats &>(f);
        // The editor's dates come in ticked with their day names; no series yet.
        EXPECT_EQ(ticked(w.lstRepeats), QStringList{entry(QDate(2026, 1, 2))});
        EXPECT_EQ(w.lstRepeats->item(0)->text(), shortDate(QDate(2026, 1, 2)) + ", Friday, 2nd January 2026");
        EXPECT_EQ(w.DT(0)->date(), kMonday);
        EXPECT_EQ(w.DT(1)->date(), QDate(2026, 2, 5));
        EXPECT_EQ(w.MonthView1->selectedDate(), kMonday);

        w.lstPeriod->setCurrentRow(1);
        EXPECT_EQ(w.lstRepeats->count(), 5); // to 5 February: five Mondays
        w.DT(1)->setDate(QDate(2026, 1, 26));
        const QStringList mondays{entry(kMonday), entry(QDate(2026, 1, 12)), entry(QDate(2026, 1, 19)),
                                  entry(QDate(2026, 1, 26))};
        EXPECT_EQ(ticked(w.lstRepeats), mondays);

        w.MonthView1_DateClick(QDate(2026, 1, 28));
        w.MonthView1_DateClick(QDate(2026, 1, 12));
        w.lstRepeats->item(1)->setCheckState(Qt::Unchecked);
        w.MonthView1_DateClick(QDate(2026, 1, 12)); // unticked, still listed
        EXPECT_EQ(w.lstRepeats->count(), 5);

        w.lstRepeats->setCurrentRow(-1);
        releaseDelete(w.lstRepeats);
        w.lstRepeats->setCurrentRow(0);
        releaseDelete(w.lstRepeats);
        EXPECT_EQ(ticked(w.lstRepeats),
                  (QStringList{entry(QDate(2026, 1, 19)), entry(QDate(2026, 1, 26)), entry(QDate(2026, 1, 28))}));
        w.cmdOK->click();
    });
    editor.cmdRepeatApptEdit->click();
    EXPECT_EQ(script.modalsShown(), QStringList{"frmRepeats"});
    EXPECT_EQ(items(editor.lstRepeatApps), (QStringList{shortDate(QDate(2026, 1, 19)), shortDate(QDate(2026, 1, 26)),
                                                        shortDate(QDate(2026, 1, 28))}));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(frmRepeats::exists());
}

TEST_F(frmRepeatsTest, PeriodDropsPickedDatesAndEndBeforeStartLeavesNothing)
{
    frmNote &editor = editorWith(kMonday, {shortDate(QDate(2026, 3, 1))});
    MsgBoxScript script;
    script.onModal("frmRepeats", [&](Form &f) {
        auto &w = static_cast<frmRepeats &>(f);
        w.MonthView1_DateClick(QDate(2026, 1, 20));
        w.lstPeriod->setCurrentRow(0);
        w.DT(1)->setDate(QDate(2026, 1, 7));
        EXPECT_EQ(ticked(w.lstRepeats),
                  (QStringList{entry(kMonday), entry(QDate(2026, 1, 6)), entry(QDate(2026, 1, 7))}));
        w.DT(1)->setDate(QDate(2026, 1, 4));
        EXPECT_EQ(w.lstRepeats->count(), 0);
        w.cmdOK->click();
    });
    editor.cmdRepeatApptEdit->click();
    EXPECT_EQ(editor.lstRepeatApps->count(), 0);
}

TEST_F(frmRepeatsTest, UntickedDatesStayBehindAndTheCloseBoxKeepsTheEditorsList)
{
    frmNote &editor = editorWith(kMonday, {shortDate(QDate(2026, 3, 1)), shortDate(QDate(2026, 3, 8))});
    MsgBoxScript script;
    script.onModal("frmRepeats", [&](Form &f) {
        auto &w = static_cast<frmRepeats &>(f);
        w.lstRepeats->item(0)->setCheckState(Qt::Unchecked);
        w.lstRepeats->item(1)->setCheckState(Qt::Unchecked);
        w.Unload(vbFormControlMenu);
    });
    editor.cmdRepeatApptEdit->click();
    EXPECT_EQ(items(editor.lstRepeatApps), (QStringList{shortDate(QDate(2026, 3, 1)), shortDate(QDate(2026, 3, 8))}));

    script.onModal("frmRepeats", [&](Form &f) {
        auto &w = static_cast<frmRepeats &>(f);
        // Esc is Reset: the list empties and the dialog stays.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w.lstRepeats, &esc);
        EXPECT_EQ(w.lstRepeats->count(), 0);
        EXPECT_TRUE(w.IsLoaded());
        w.MonthView1_DateClick(QDate(2026, 4, 1));
        w.lstRepeats->item(0)->setCheckState(Qt::Unchecked);
        w.cmdOK->click();
    });
    editor.cmdRepeatApptEdit->click();
    EXPECT_EQ(editor.lstRepeatApps->count(), 0);
}
