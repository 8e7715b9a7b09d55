#include "support/FakeSchedule.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/admin/windows/frmSettings.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/Skins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <functional>

namespace {

// The template's 19 rows with IDs 1 to 3 and 5 to 20, each holding a value of its own: the rows
// the window never writes hold texts no write of the window could produce.
const QList<QPair<int, QString>> kRows = {
    {1, "8"},  {2, "18"},     {3, "4"},   {5, "row4"},   {6, "row5"}, {7, "row6"}, {8, "1"},
    {9, "0"},  {10, "0"},     {11, "60"}, {12, "row11"}, {13, "30"},  {14, "7"},   {15, "1"},
    {16, "a"}, {17, "row16"}, {18, "0"},  {19, "1"},     {20, "1"},
};

class frmSettingsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        gstrSkins = SkinNames();
        gstrSkin = QStringLiteral("Blue");
        gstrConnString = TemplateDatabase::Create();
        ASSERT_TRUE(m_db.Open(gstrConnString));
        ASSERT_TRUE(m_db.Execute("DELETE FROM tblSettings"));
        for (const auto &[id, value] : kRows)
            ASSERT_TRUE(m_db.Execute("INSERT INTO tblSettings (ID, Settings) VALUES (?, ?)", {id, value}));
    }
    void TearDown() override
    {
        m_db.Close();
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }

    void Open(MsgBoxScript &script, std::function<void(frmSettings &)> drive)
    {
        script.onModal("frmSettings", [drive](Form &w) { drive(static_cast<frmSettings &>(w)); });
        frmSettings::instance().ShowModal();
    }
    void Stored(int id, const QString &value)
    {
        ASSERT_TRUE(m_db.Execute("UPDATE tblSettings SET Settings = ? WHERE ID = ?", {value, id}));
    }
    QString Row(int id) { return m_db.ScalarValue("SELECT Settings FROM tblSettings WHERE ID = ?", {id}).toString(); }
    QStringList AllRows()
    {
        QStringList rows;
        auto rs = m_db.OpenRecordset("SELECT ID, Settings FROM tblSettings ORDER BY ID");
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << rs->text(0) + "=" + rs->text(1);
        return rows;
    }
    static QComboBox *Combo(frmSettings &w, const char *name) { return w.findChild<QComboBox *>(name); }
    static QCheckBox *Check(frmSettings &w, const char *name) { return w.findChild<QCheckBox *>(name); }
    static void Click(frmSettings &w, const QString &name) { w.findChild<QPushButton *>(name)->click(); }

    Connection m_db;
    // The schedule the window redraws for the settings it stored.
    FakeSchedule m_schedule;
    int &m_redraws = m_schedule.settingsApplied;
};

} // namespace

TEST_F(frmSettingsTest, OkWritesTheShownRowsByPositionAndPassesTheOthersOver)
{
    MsgBoxScript script;
    Open(script, [](frmSettings &w) {
        Combo(w, "cmbStart")->setCurrentIndex(0);   // "12:00  AM", hour 0
        Combo(w, "cmbFinish")->setCurrentIndex(23); // "12:00  AM", hour 24
        Combo(w, "cmbSegs")->setCurrentText("20 Minutes");
        Check(w, "chkShowLogin")->setChecked(false);
        Check(w, "chkSkipWeekends")->setChecked(true);
        Combo(w, "cmbWaitList")->setCurrentText("90");
        Combo(w, "cmbAppDuration")->setCurrentText("15");
        Check(w, "chkSnapToHour")->setChecked(false);
        Combo(w, "cmbSkin")->setCurrentText("Orange");
        Check(w, "chkNoMessages")->setChecked(true);
        Check(w, "chkShowAppointments")->setChecked(false);
        Click(w, "cmdOK");
    });
    EXPECT_FALSE(frmSettings::isLoaded());
    EXPECT_EQ(AllRows(),
              QStringList({"1=0", "2=24", "3=3", "5=row4", "6=row5", "7=row6", "8=0", "9=0", "10=1", "11=90",
                           "12=row11", "13=15", "14=7", "15=0", "16=f", "17=row16", "18=1", "19=1", "20=0"}));
    EXPECT_EQ(DayStartHour, 0);
    EXPECT_EQ(DayFinishHour, 24);
    EXPECT_EQ(SlotsPerHour, 3);
    EXPECT_EQ(gintWaitListDuration, 90);
    EXPECT_EQ(gintAppDuration, 15);
    EXPECT_EQ(gintSettingRow13, 7);
    EXPECT_EQ(gstrSkin, "Orange");
    EXPECT_TRUE(gblnNoHelpfulPrompts);
    EXPECT_TRUE(gblnSkipWeekends);
    EXPECT_FALSE(gblnShowLoginOnStartUp);
    EXPECT_FALSE(gblnShowAppointments);
    EXPECT_EQ(m_redraws, 1);
}

TEST_F(frmSettingsTest, HoursInTheWrongOrderAreRefusedAndNothingIsWritten)
{
    const QStringList before = AllRows();
    for (int finish : {8, 5}) { // equal to the start hour 8, and before it
        MsgBoxScript script;
        script.expect("Start and Finish times are incorrect.", vbOK);
        Open(script, [&](frmSettings &w) {
            Combo(w, "cmbFinish")->setCurrentIndex(finish - 1);
            Check(w, "chkShowLogin")->setChecked(false);
            Click(w, "cmdOK");
            EXPECT_TRUE(w.isVisible());
            Click(w, "cmdCancel");
        });
        EXPECT_EQ(AllRows(), before) << finish;
    }
    EXPECT_EQ(m_redraws, 0);
    EXPECT_EQ(DayFinishHour, 0);
}

TEST_F(frmSettingsTest, OnlyTheHoursSlotsSalesAppointmentsAndSkinRedrawTheMainWindow)
{
    struct Case
    {
        const char *what;
        std::function<void(frmSettings &)> change;
        bool redraws;
    } cases[] = {
        {"nothing", [](frmSettings &) {}, false},
        {"scroll to time", [](frmSettings &w) { Check(w, "chkScrollToTime")->setChecked(false); }, false},
        {"no prompts", [](frmSettings &w) { Check(w, "chkNoMessages")->setChecked(true); }, false},
        {"show sales", [](frmSettings &w) { Check(w, "chkShowSales")->setChecked(false); }, true},
        {"show appointments", [](frmSettings &w) { Check(w, "chkShowAppointments")->setChecked(false); }, true},
        {"start", [](frmSettings &w) { Combo(w, "cmbStart")->setCurrentIndex(7); }, true},
        {"finish", [](frmSettings &w) { Combo(w, "cmbFinish")->setCurrentIndex(20); }, true},
        {"slots", [](frmSettings &w) { Combo(w, "cmbSegs")->setCurrentIndex(0); }, true},
        {"skin", [](frmSettings &w) { Combo(w, "cmbSkin")->setCurrentText("Metal"); }, true},
    };
    for (const Case &c : cases) {
        for (const auto &[id, value] : kRows)
            Stored(id, value);
        gstrSkin = QStringLiteral("Blue");
        m_redraws = 0;
        MsgBoxScript script;
        Open(script, [&](frmSettings &w) {
            c.change(w);
            Click(w, "cmdOK");
        });
        EXPECT_EQ(m_redraws, c.redraws ? 1 : 0) << c.what;
    }
    EXPECT_EQ(Row(9), "0") << "the last case wrote its rows";
}

TEST_F(frmSettingsTest, StoredValuesChooseTheirEntriesAndComeBackUnchanged)
{
    struct Case
    {
        QString start, finish, perHour, appDuration, waitList;
        int startIndex, finishIndex;
        QString segs, shownApp, storedApp;
    } cases[] = {
        {"12", "12", "6", "45", "30", 12, 11, "10 Minutes", "60", "60"},
        {"0", "24", "12", "30", "360", 0, 23, "5 Minutes", "30", "30"},
        {"11", "13", "1", "15", "15", 11, 12, "60 Minutes", "15", "15"},
    };
    for (const Case &c : cases) {
        Stored(1, c.start);
        Stored(2, c.finish);
        Stored(3, c.perHour);
        Stored(13, c.appDuration);
        Stored(11, c.waitList);
        MsgBoxScript script;
        if (c.start == c.finish)
            script.expect("Start and Finish times are incorrect.", vbOK);
        Open(script, [&](frmSettings &w) {
            EXPECT_EQ(Combo(w, "cmbStart")->currentIndex(), c.startIndex) << qPrintable(c.start);
            EXPECT_EQ(Combo(w, "cmbFinish")->currentIndex(), c.finishIndex) << qPrintable(c.finish);
            EXPECT_EQ(Combo(w, "cmbSegs")->currentText(), c.segs);
            EXPECT_EQ(Combo(w, "cmbAppDuration")->currentText(), c.shownApp);
            EXPECT_EQ(Combo(w, "cmbWaitList")->currentText(), c.waitList);
            Click(w, "cmdOK");
            if (w.isVisible())
                Click(w, "cmdCancel");
        });
        if (c.start != c.finish) {
            EXPECT_EQ(Row(1), c.start);
            EXPECT_EQ(Row(2), c.finish);
            EXPECT_EQ(Row(3), c.perHour);
            EXPECT_EQ(Row(13), c.storedApp);
            EXPECT_EQ(Row(11), c.waitList);
        }
    }
}

TEST_F(frmSettingsTest, HourEntriesReadOnTheTwelveHourClock)
{
    MsgBoxScript script;
    Open(script, [](frmSettings &w) {
        QComboBox *start = Combo(w, "cmbStart");
        QComboBox *finish = Combo(w, "cmbFinish");
        ASSERT_EQ(start->count(), 24);
        ASSERT_EQ(finish->count(), 24);
        // Midnight reads 12:00 AM at both ends of the day, noon 12:00 PM.
        EXPECT_EQ(start->itemText(0), "12:00  AM");
        EXPECT_EQ(start->itemText(12), "12:00  PM");
        EXPECT_EQ(start->itemText(23), "11:00  PM");
        EXPECT_EQ(finish->itemText(0), "1:00  AM");
        EXPECT_EQ(finish->itemText(11), "12:00  PM");
        EXPECT_EQ(finish->itemText(23), "12:00  AM");
        EXPECT_EQ(Combo(w, "cmbWaitList")->count(), 24);
        Click(w, "cmdCancel");
    });
}

TEST_F(frmSettingsTest, AStoredLengthOutsideTheListIsKeptAndAnUnknownSkinLetterGivesTheFirstSkin)
{
    Stored(11, "100");
    Stored(16, "z");
    MsgBoxScript script;
    Open(script, [](frmSettings &w) {
        EXPECT_EQ(Combo(w, "cmbWaitList")->currentIndex(), -1);
        EXPECT_EQ(Combo(w, "cmbSkin")->currentText(), "Blue");
        Click(w, "cmdOK");
    });
    EXPECT_EQ(Row(11), "100");
    EXPECT_EQ(Row(16), "a");
}

TEST_F(frmSettingsTest, DescriptionsAreAddedEditedAndMarkedDeletedEachInItsOwnTransaction)
{
    ASSERT_TRUE(m_db.Execute("DELETE FROM tblTasks"));
    ASSERT_TRUE(m_db.Execute("INSERT INTO tblTasks (ID, Tasks, IsDeleted) VALUES (1, 'Cut', 0), (2, NULL, 0), "
                             "(3, 'Old', 1), (4, 'Colour', 0)"));
    MsgBoxScript script;
    script.expectInput("New Standard Description:", "Wash")
        .expectInput("Edit Standard Description:", "Cut & Dry")
        .expectInputCancel("New Standard Description:")
        .expect("Are you sure you want to delete this Description:\r\n\r\nColour", vbYes)
        .expect("Are you sure you want to delete this Description:", vbNo);
    Open(script, [](frmSettings &w) {
        QComboBox *tasks = Combo(w, "cmbTasks");
        EXPECT_EQ(tasks->count(), 2) << "a description without text takes no place";
        EXPECT_EQ(gstrTasks, QList<int>({1, 4}));
        Click(w, ControlArrayName("cmdComments", 0));
        EXPECT_EQ(tasks->count(), 3);
        Click(w, ControlArrayName("cmdComments", 1)); // the first entry is chosen after each reload
        EXPECT_EQ(tasks->itemText(0), "Cut & Dry");
        Click(w, ControlArrayName("cmdComments", 0));
        tasks->setCurrentIndex(1);
        Click(w, ControlArrayName("cmdComments", 2));
        EXPECT_EQ(gstrTasks, QList<int>({1, 5}));
        Click(w, ControlArrayName("cmdComments", 2));
        EXPECT_EQ(tasks->count(), 2);
        Click(w, "cmdCancel");
    });
    EXPECT_EQ(m_db.ScalarValue("SELECT IsDeleted FROM tblTasks WHERE ID = 4").toInt(), 1) << "the row stays";
    EXPECT_EQ(m_db.ScalarValue("SELECT Tasks FROM tblTasks WHERE ID = 5").toString(), "Wash");
    EXPECT_EQ(m_db.ScalarValue("SELECT COUNT(*) FROM tblTasks").toInt(), 5);
}
