#include "NoteFixture.h"

#include "support/DiskTrouble.h"
#include "support/FakeSchedule.h"
#include "support/FixedClock.h"

#include "platform/locale/RegionalSettings.h"
#include "quillmark/components/ColorSelector.h"

#include <QDateEdit>
#include <QDir>
#include <QTextEdit>

#include <cerrno>
#include <cstring>

namespace {

const QDate kMonday(2025, 3, 10);

} // namespace

class NoteSaveTest : public NoteTest
{
protected:
    void SetUp() override
    {
        NoteTest::SetUp();
    }
    void TearDown() override
    {
        FakeNoteWindow(QStringLiteral("frmCloseApp"), {});
        NoteTest::TearDown();
    }

    // Appointment 5: Monday 10:00 to 11:00 with Ann (2) and Cara (2), its own description and an
    // attachment.
    void storeAppointment()
    {
        add().appointment(
            {.id = 5, .day = kMonday, .start = "10:00:00", .finish = "11:00:00", .resources = {2}, .customers = {2}});
        exec("INSERT INTO tblAppType (SharedAppID, [Type]) VALUES (5, 1)");
        exec("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (5, -1, 'Trim')");
        exec("INSERT INTO tblAttachments (SharedAppID, Attachments) VALUES (5, 'C:\\a.doc')");
    }

    // Every row of the appointment tables, table by table.
    QString dump()
    {
        QStringList out;
        for (const char *sql :
             {"SELECT * FROM tblAppTimes ORDER BY SharedAppID",
              "SELECT * FROM tblAppResources ORDER BY SharedAppID, ResourceID",
              "SELECT * FROM tblAppCustomers ORDER BY SharedAppID, CustomerID",
              "SELECT * FROM tblAppType ORDER BY SharedAppID", "SELECT * FROM tblAppTasks ORDER BY SharedAppID",
              "SELECT * FROM tblAttachments ORDER BY SharedAppID",
              "SELECT * FROM tblCancellations ORDER BY SharedAppID"})
            out << QString::fromLatin1(sql) << rows(sql);
        return out.join(QLatin1Char('\n'));
    }

    frmNote &openNewOn(const QDate &day, float yCell = 8)
    {
        frmNote &w = openNew(yCell);
        w.cmbSingleDate->setDate(day);
        return w;
    }

    void addResourceToEditor(frmNote &w, int id)
    {
        pickerReturns("frmEmployeeList", &frmNote::lngEmployeeID, id);
        w.cmdEmploy_Click();
    }
    void addCustomerToEditor(frmNote &w, int id)
    {
        pickerReturns("frmClientList", &frmNote::lngClientID, id);
        w.cmdCust_Click();
    }
    void addGoodsToEditor(frmNote &w, int id)
    {
        pickerReturns("frmGSList", &frmNote::lngServiceID, id);
        w.cmdService_Click();
    }

    static void cmdInvoiceTagClear(frmNote &w) { w.cmdInvoice->setProperty("Tag", QString()); }

    // The schedule the editor redraws after a save or a delete.
    FakeSchedule schedule;
    int &redraws = schedule.redraws;
};

// Every question or check of phase one that is answered No (or stops the save) leaves the stored
// rows as they were, and the editor open.
TEST_F(NoteSaveTest, EveryStopOfTheChecksLeavesTheDatabaseAsItWas)
{
    struct Case
    {
        const char *name;
        std::function<void(frmNote &)> arrange;
        QString prompt; // the box that stops the save
        int answer;     // No to a question, OK to a message
    };
    const QList<Case> cases{
        {"no time range", [](frmNote &w) { w.cmbFinishTime->setCurrentIndex(w.cmbStartTime->currentIndex() - 1); },
         "The appointment must have a time range.", vbOK},
        {"finish before start", [](frmNote &w) { w.cmbFinishTime->setCurrentIndex(0); },
         "The appointment start time must be less than the end time.", vbOK},
        {"overlap",
         [this](frmNote &) {
             add().appointment({.id = 9, .day = kMonday, .start = "10:30:00", .finish = "12:00:00", .resources = {2}});
         },
         "Conflicting Appointment with: Ann Smith's appointment at 10:30 AM", vbNo},
        {"day off",
         [this](frmNote &) {
             exec("INSERT INTO tblTimeTable (ResourceID, Monday, MondayStart, MondayEnd) "
                  "VALUES (2, 0, '09:00:00', '17:00:00')");
         },
         "It is: Ann Smith's Day off on Monday\r\nDo you want to assign the appointment anyway?", vbNo},
        {"no media",
         [](frmNote &w) {
             w.chkReminder->setChecked(true);
             w.chkVoice->setChecked(false);
             w.cmbReminderSound->setCurrentIndex(-1);
         },
         "You haven't selected a Media Reminder File.\r\n\r\nWould you like to use the Robotic Voice instead?", vbNo},
        {"empty series",
         [](frmNote &w) {
             w.optRepeat(1)->setEnabled(true);
             w.optRepeat(1)->setChecked(true);
         },
         "You haven't specified any Repeat Appointments Dates.", vbOK},
        {"goods on a series",
         [this](frmNote &w) {
             addGoodsToEditor(w, 2);
             w.txtDesc->clear();
             w.optRepeat(1)->setEnabled(true);
             w.optRepeat(1)->setChecked(true);
         },
         "You have choosen a Good/Service with this Repeat Appointment entry. \r\nFor accounting purposes", vbNo},
        {"customer sale without customer",
         [this](frmNote &w) {
             w.cmdDeleteCust_Click();
             addGoodsToEditor(w, 2);
             w.OptType(1)->setChecked(true);
         },
         "You have not selected a Customer for this Customer Sale.", vbOK},
        {"sale without goods", [](frmNote &w) { w.OptType(2)->setChecked(true); },
         "You have not selected a Service for this Sale.", vbOK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeAppointment();
        frmNote &w = openStored(5, 0, QStringLiteral("8"), QStringLiteral("4"));
        w.cmbSingleDate->setDate(kMonday);
        w.lstCust->setCurrentRow(0);
        {
            MsgBoxScript script;
            c.arrange(w);
            const QString before = dump();
            script.expect(c.prompt, c.answer);
            w.cmdOK_Click();
            EXPECT_EQ(script.pending(), 0);
            EXPECT_EQ(dump(), before);
            EXPECT_TRUE(w.IsLoaded());
            EXPECT_EQ(redraws, 0);
        }
        Form::DiscardAll();
        flushDeletedWindows();
        exec("DELETE FROM tblAppTimes");
        for (const char *t : {"tblAppResources", "tblAppCustomers", "tblAppType", "tblAppTasks", "tblAttachments",
                              "tblTimeTable", "tblAppSales"})
            exec(qPrintable(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
    }
}

TEST_F(NoteSaveTest, TheCustomerQuestionOfANewEntryStopsTheSave)
{
    add().appointment({.id = 9, .day = kMonday, .start = "15:00:00", .finish = "16:00:00", .customers = {2}});
    frmNote &w = openNewOn(kMonday);
    addCustomerToEditor(w, 2);
    const QString before = dump();
    MsgBoxScript script;
    script.expect(QStringLiteral("Cara Lee already has an appointment on "), vbNo);
    w.cmdOK_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(
        script.prompts().value(0).endsWith(QStringLiteral("\r\n\r\nDo you want to assign the appointment anyway?")));
    EXPECT_EQ(dump(), before);
}

TEST_F(NoteSaveTest, ASeriesAsksAboutTheCustomerOnTheLastDateOfItsList)
{
    // Cara is booked at the same time on the 24th; the list names the 17th last.
    add().appointment(
        {.id = 9, .day = QDate(2025, 3, 24), .start = "10:00:00", .finish = "11:00:00", .customers = {2}});
    gblnNoHelpfulPrompts = true;
    const auto series = [&](const QStringList &days) -> frmNote & {
        frmNote &w = openNewOn(kMonday, 8); // 10:00 AM
        addCustomerToEditor(w, 2);
        w.optRepeat(1)->setChecked(true);
        for (const QString &day : days)
            w.lstRepeatApps->addItem(day);
        return w;
    };
    {
        MsgBoxScript script; // no question: the 24th is not the last date of the list
        series({"3/10/2025", "3/24/2025", "3/17/2025"}).cmdOK_Click();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppTimes WHERE SharedAppID <> 9").toInt(), 3);
    }
    Form::DiscardAll();
    flushDeletedWindows();
    for (const char *table : {"tblAppTimes", "tblAppCustomers", "tblAppResources", "tblAppType", "tblAppTasks"})
        exec(QStringLiteral("DELETE FROM %1 WHERE SharedAppID <> 9").arg(QLatin1String(table)).toLatin1().constData());
    frmNote &w = series({"3/10/2025", "3/17/2025", "3/24/2025"});
    const QString before = dump();
    MsgBoxScript script;
    script.expect(QStringLiteral("Cara Lee already has an appointment on "), vbNo);
    w.cmdOK_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dump(), before);
}

TEST_F(NoteSaveTest, WithoutHelpfulPromptsOnlyTheCustomerIsAskedAbout)
{
    exec("INSERT INTO tblTimeTable (ResourceID, Monday, MondayStart, MondayEnd) VALUES (2, 0, '09:00:00', '17:00:00')");
    add().appointment(
        {.id = 9, .day = kMonday, .start = "10:00:00", .finish = "12:00:00", .resources = {2}, .customers = {2}});
    gblnNoHelpfulPrompts = true;
    frmNote &w = openNewOn(kMonday, 8);
    addCustomerToEditor(w, 2);
    MsgBoxScript script;
    script.expect(QStringLiteral("Cara Lee already has an appointment"), vbYes);
    w.cmdOK_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppResources WHERE SharedAppID = ?", {w.lngShareAppID}).toInt(), 1);
}

TEST_F(NoteSaveTest, RefusingATimeOffWithTwoResourcesNamesTheOneToRemove)
{
    exec("INSERT INTO tblTimeTable (ResourceID, Monday, MondayStart, MondayEnd) VALUES (3, 0, '09:00:00', '17:00:00')");
    frmNote &w = openNewOn(kMonday);
    addResourceToEditor(w, 3);
    ASSERT_EQ(items(w.lstResource), (QStringList{"Ann Smith", "Bob Jones"}));
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("It is: Bob Jones's Day off"), vbNo)
            .expect(QStringLiteral("You have selected NOT to assign Bob Jones as its Bob Jones's Day off on Monday\r\n"
                                   "Please delete Bob Jones from the Resources list."),
                    vbOK);
        w.cmdOK_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(rows("SELECT SharedAppID, RealDate FROM tblAppTimes"), QStringList{"1|-"});
    }

    // With Bob alone the save just stops.
    w.lstResource->setCurrentRow(0);
    w.cmdDeleteRes_Click();
    ASSERT_EQ(items(w.lstResource), QStringList{"Bob Jones"});
    MsgBoxScript script;
    script.expect(QStringLiteral("It is: Bob Jones's Day off"), vbNo);
    w.cmdOK_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(rows("SELECT SharedAppID, RealDate FROM tblAppTimes"), QStringList{"1|-"});
}

TEST_F(NoteSaveTest, ASaveWritesEveryRowOfTheEntry)
{
    exec("INSERT INTO tblTasks (ID, Tasks, IsDeleted) VALUES (7, 'Wash', 0)");
    frmNote &w = openNewOn(kMonday, 4); // 9:00 AM
    addResourceToEditor(w, 3);
    addCustomerToEditor(w, 3);
    addCustomerToEditor(w, 2);
    w.txtDesc->setPlainText(QStringLiteral("Bring photos"));
    w.lstAttach->addItem(QStringLiteral("C:\\Docs\\plan.doc"));
    w.lstAttach->addItem(QStringLiteral("http://example.org"));
    w.chkReminder->setChecked(true);
    w.cmbReminderTime->setCurrentText(QStringLiteral("15"));
    w.cmbReminderColor->setSelectedColor(3);
    w.cmdOK_Click();

    EXPECT_FALSE(frmNote::exists() && frmNote::instance().IsLoaded());
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(rows("SELECT SharedAppID, [TimeStamp], Duration, RealDate, DateStamp, ReminderTime, ReminderColor, "
                   "ReminderVoice, [Type] FROM tblAppTimes"),
              QStringList{QStringLiteral("1|09:00:00|10:00:00|2025-03-10|2025-03-10|08:45:00|%1|1|1")
                              .arg(ColorSelector::PaletteColor(3))});
    EXPECT_EQ(rows("SELECT ResourceID FROM tblAppResources WHERE SharedAppID = 1 ORDER BY rowid"),
              (QStringList{"2", "3"}));
    EXPECT_EQ(rows("SELECT CustomerID FROM tblAppCustomers WHERE SharedAppID = 1 ORDER BY rowid"),
              (QStringList{"3", "2"}));
    EXPECT_EQ(rows("SELECT [Type] FROM tblAppType WHERE SharedAppID = 1"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT TaskID, Tasks FROM tblAppTasks WHERE SharedAppID = 1"), QStringList{"-1|Bring photos"});
    EXPECT_EQ(rows("SELECT Attachments FROM tblAttachments WHERE SharedAppID = 1"),
              QStringList{"C:\\Docs\\plan.doc**_**http://example.org"});

    // Saved again with a standard description: every row rewritten, none twice.
    frmNote &again = openStored(1, 1, QStringLiteral("4"), QStringLiteral("4"));
    again.OptDesc(1)->setChecked(true);
    again.cmbTasks->setCurrentIndex(again.cmbTasks->findText(QStringLiteral("Wash")));
    again.cmdOK_Click();
    EXPECT_EQ(rows("SELECT TaskID, Tasks FROM tblAppTasks WHERE SharedAppID = 1"), QStringList{"7|"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppTimes").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppCustomers").toInt(), 2);
}

TEST_F(NoteSaveTest, TheWalkInCustomerIsAddedWhereTheRuleSays)
{
    struct Case
    {
        const char *name;
        int kind; // OptType option
        bool goods;
        QStringList taskRow;
        QStringList customers;
    };
    const QList<Case> cases{
        {"appointment without goods", 0, false, {"-1|"}, {}},
        {"appointment with goods", 0, true, {"-1|"}, {"1"}},
        {"walk-in sale", 2, true, {"0|"}, {"1"}},
    };
    gblnNoHelpfulPrompts = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmNote &w = openNewOn(kMonday);
        const qint64 id = w.lngShareAppID;
        if (c.goods)
            addGoodsToEditor(w, 2);
        w.OptType(c.kind)->setChecked(true);
        FakeNoteWindow(QStringLiteral("frmCloseApp"), [](frmNote &, const NoteWindowRequest &) {});
        w.cmdOK_Click();
        EXPECT_EQ(rows("SELECT TaskID, Tasks FROM tblAppTasks WHERE SharedAppID = ?", {id}), c.taskRow);
        EXPECT_EQ(rows("SELECT CustomerID FROM tblAppCustomers WHERE SharedAppID = ?", {id}), c.customers);
        Form::DiscardAll();
        flushDeletedWindows();
    }
}

TEST_F(NoteSaveTest, AStoredSaleKeepsItsSaleTimeANewOneTakesTheTimeOfTheSave)
{
    FixedClock clock(QDateTime(kMonday, QTime(9, 30)));
    gblnNoHelpfulPrompts = true;
    FakeNoteWindow(QStringLiteral("frmCloseApp"), [](frmNote &, const NoteWindowRequest &) {});
    add()
        .appointment({.id = 12,
                      .day = kMonday,
                      .start = FixtureRows::Null,
                      .finish = "15:20:00",
                      .type = 2,
                      .resources = {2},
                      .customers = {2}})
        .saleLine({.appointment = 12, .resource = 2, .customer = 2, .service = 2, .price = 10});
    exec("INSERT INTO tblAppType (SharedAppID, [Type]) VALUES (12, 2)");
    frmNote &stored = openStored(12);
    // The opener shows the sale's time in the start box, as the appointment finder does.
    stored.cmbStartTime->setCurrentIndex(stored.cmbStartTime->findText(QStringLiteral("3:20 PM")));
    ASSERT_EQ(stored.cmbStartTime->currentText(), QStringLiteral("3:20 PM"));
    stored.cmdOK_Click();
    EXPECT_EQ(rows("SELECT Duration, [Type] FROM tblAppTimes WHERE SharedAppID = 12"), QStringList{"15:20:00|2"});
    Form::DiscardAll();
    flushDeletedWindows();

    frmNote &w = openNewOn(kMonday);
    const qint64 id = w.lngShareAppID;
    addCustomerToEditor(w, 2);
    addGoodsToEditor(w, 2);
    w.OptType(1)->setChecked(true);
    w.cmdOK_Click();
    EXPECT_EQ(rows("SELECT Duration, [Type] FROM tblAppTimes WHERE SharedAppID = ?", {id}), QStringList{"09:30:00|2"});
}

TEST_F(NoteSaveTest, AFailedWriteLeavesTheStoredAppointmentWhole)
{
    storeAppointment();
    frmNote &w = openStored(5);
    w.cmbSingleDate->setDate(kMonday);
    w.txtDesc->setPlainText(QStringLiteral("Changed"));
    // The description row is the fifth write of the save.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON tblAppTasks BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const QString before = dump();
    MsgBoxScript script;
    script.expect(QStringLiteral("A conflict occured, two user must be editing the same record at the same moment. "
                                 "Please try again."),
                  vbOK);
    w.cmdOK_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(w.IsLoaded());

    // Once the cause is gone, OK again writes it all.
    exec("DROP TRIGGER refuse");
    w.cmdOK_Click();
    EXPECT_EQ(rows("SELECT TaskID, Tasks FROM tblAppTasks WHERE SharedAppID = 5"), QStringList{"-1|Changed"});
}

// The disk refuses the write (here: a file-size limit): the conflict message is followed by the
// database file and the disk's reason, nothing is written, and the editor keeps what the user typed.
TEST_F(NoteSaveTest, AWriteTheDiskRefusesNamesTheFileAndTheReason)
{
    storeAppointment();
    frmNote &w = openStored(5);
    w.cmbSingleDate->setDate(kMonday);
    const QString typed(3000, 'd');
    w.txtDesc->setPlainText(typed);
    const QString before = dump();
    MsgBoxScript script;
    script.expect(QStringLiteral("A conflict occured"), vbOK);
    {
        const FileSizeLimit limit(4096);
        w.cmdOK_Click();
    }
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().prompt,
              "A conflict occured, two user must be editing the same record at the same moment. Please try again.\r\n"
              "\r\nThe database "
                  + QDir::toNativeSeparators(gstrDBPath)
                  + " could not be saved: " + QString::fromLocal8Bit(std::strerror(EFBIG)) + ".");
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.txtDesc->toPlainText(), typed);

    // With room again, OK writes what the user typed.
    w.cmdOK_Click();
    EXPECT_EQ(rows("SELECT Tasks FROM tblAppTasks WHERE SharedAppID = 5"), QStringList{typed});
}

// Ann is booked by another PC while the user answers: the save rolls back and asks about the new
// booking alone; one more while that is answered gives up with nothing saved. OK again asks
// afresh and saves.
TEST_F(NoteSaveTest, BookingsMadeWhileTheUserAnswersAreAskedAboutBeforeTheWrite)
{
    const auto book = [this](int id, const char *start, const char *finish) {
        return [=, this] {
            add().appointment({.id = id, .day = kMonday, .start = start, .finish = finish, .resources = {2}});
        };
    };
    book(9, "09:30:00", "10:15:00")();
    frmNote &w = openNewOn(kMonday); // from 10:00 AM, with Ann
    w.cmbFinishTime->setCurrentIndex(w.cmbFinishTime->findText(QStringLiteral("11:00 AM")));
    ASSERT_EQ(w.cmbStartTime->currentText(), QStringLiteral("10:00 AM"));
    ASSERT_EQ(w.cmbFinishTime->currentText(), QStringLiteral("11:00 AM"));
    const qint64 id = w.lngShareAppID;
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("Ann Smith's appointment at 9:30 AM"), vbYes, book(20, "10:30:00", "11:30:00"))
            .expect(QStringLiteral("Ann Smith's appointment at 10:30 AM"), vbYes, book(21, "10:45:00", "11:00:00"))
            .expect(QStringLiteral("A conflict occured, two user must be editing the same record at the same "
                                   "moment. Please try again."),
                    vbOK);
        w.cmdOK_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(rows("SELECT RealDate FROM tblAppTimes WHERE SharedAppID = ?", {id}), QStringList{"-"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppResources WHERE SharedAppID = ?", {id}).toInt(), 0);

    MsgBoxScript script;
    script.expect(QStringLiteral("Ann Smith's appointment at 9:30 AM"), vbYes);
    w.cmdOK_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(rows("SELECT RealDate FROM tblAppTimes WHERE SharedAppID = ?", {id}), QStringList{"2025-03-10"});
}

TEST_F(NoteSaveTest, ASeriesGetsAnIdAndItsRowsPerDateAndOneCheckout)
{
    frmNote &w = openNewOn(kMonday);
    ASSERT_EQ(w.lngShareAppID, 1);
    addCustomerToEditor(w, 2);
    addGoodsToEditor(w, 2);
    w.txtDesc->setPlainText(QStringLiteral("Course"));
    w.lstAttach->addItem(QStringLiteral("C:\\a.doc"));
    w.optRepeat(1)->setChecked(true);
    for (const char *day : {"3/24/2025", "3/10/2025", "3/17/2025"})
        w.lstRepeatApps->addItem(QString::fromLatin1(day));
    NoteWindowRequest seen;
    FakeNoteWindow(QStringLiteral("frmCloseApp"), [&](frmNote &, const NoteWindowRequest &r) { seen = r; });
    w.cmdOK_Click();

    EXPECT_EQ(rows("SELECT SharedAppID, RealDate FROM tblAppTimes ORDER BY SharedAppID"),
              (QStringList{"1|2025-03-24", "2|2025-03-10", "3|2025-03-17"}));
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rows("SELECT ResourceID FROM tblAppResources WHERE SharedAppID = ?", {id}), QStringList{"2"});
        // No walk-in row for a series.
        EXPECT_EQ(rows("SELECT CustomerID FROM tblAppCustomers WHERE SharedAppID = ?", {id}), QStringList{"2"});
        EXPECT_EQ(rows("SELECT [Type] FROM tblAppType WHERE SharedAppID = ?", {id}), QStringList{"1"});
        EXPECT_EQ(rows("SELECT Tasks FROM tblAppTasks WHERE SharedAppID = ?", {id}), QStringList{"Course"});
        EXPECT_EQ(rows("SELECT Attachments FROM tblAttachments WHERE SharedAppID = ?", {id}), QStringList{"C:\\a.doc"});
    }
    EXPECT_EQ(seen.RecordID, 1);
    EXPECT_EQ(w.Checkout.SharedAppID, 1);
    EXPECT_TRUE(w.Checkout.ItsNew);
    EXPECT_EQ(w.Checkout.CustomerIDs, QList<int>{2});
    EXPECT_EQ(w.Checkout.ResourceIDs, QList<int>{2});
}

TEST_F(NoteSaveTest, CheckoutBackKeepsTheEditorAndAMissingCheckoutBringsTheUserBack)
{
    frmNote &w = openNewOn(kMonday);
    addGoodsToEditor(w, 2);
    w.cmdOK_Click();
    // No checkout window: the editor is hidden with the Tag that makes its opener show it again.
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.Tag, QStringLiteral("BackFromSales"));
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppType WHERE SharedAppID = ?", {w.lngShareAppID}).toInt(), 1);
}

TEST_F(NoteSaveTest, CancelGivesBackANewEntryAndKeepsAStoredOne)
{
    frmNote &w = openNewOn(kMonday);
    const qint64 id = w.lngShareAppID;
    addGoodsToEditor(w, 2);
    exec("INSERT INTO tblAppType (SharedAppID, [Type]) VALUES (?, 1)", {id});
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM tblAppSales WHERE SharedAppID = ?", {id}).toInt(), 1);
    w.cmdCancel_Click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppTimes").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppSales").toInt(), 0);
    // Rows of the id in the other tables are not touched.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppType").toInt(), 1);
    flushDeletedWindows();

    storeAppointment();
    frmNote &stored = openStored(5);
    const QString before = dump();
    stored.cmdCancel_Click();
    EXPECT_EQ(dump(), before);
}

TEST_F(NoteSaveTest, CancelledAndNoShowRecordEachCustomerThenDelete)
{
    struct Case
    {
        int answer;
        QString cancelled;
    };
    FixedClock clock(QDateTime(QDate(2025, 3, 7), QTime(16, 0)));
    const QString today = QStringLiteral("3/7/2025");
    for (const Case &c : {Case{vbYes, "-1"}, Case{vbNo, "0"}}) {
        SCOPED_TRACE(c.answer);
        storeAppointment();
        exec("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (5, 3)");
        exec("INSERT INTO tblAppSales (SharedAppID, ServiceID) VALUES (5, 2)");
        frmNote &w = openStored(5);
        MsgBoxScript script;
        script.expect(QStringLiteral("Please specify (YES) if the the Customer cancelled their appointment, or "
                                     "\r\n\r\n (NO) if the Customer did not turn up without cancelling?\r\n\r\n"
                                     "Or press CANEL to exit"),
                      c.answer);
        w.cmdCancelledApp_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(rows("SELECT SharedAppID, Cancelled, CustID, ResourceID, TextDate FROM tblCancellations "
                       "ORDER BY CustID"),
                  (QStringList{"5|" + c.cancelled + "|2|2|" + today, "5|" + c.cancelled + "|3|2|" + today}));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppTimes").toInt(), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppSales").toInt(), 0);
        EXPECT_FALSE(frmNote::exists() && frmNote::instance().IsLoaded());
        exec("DELETE FROM tblCancellations");
        flushDeletedWindows();
    }

    // Cancel to the question writes and deletes nothing, nor does a delete that fails after the
    // cancellations were written; the editor stays open.
    storeAppointment();
    frmNote &w = openStored(5);
    const QString before = dump();
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("Or press CANEL to exit"), vbCancel);
        w.cmdCancelledApp_Click();
        EXPECT_EQ(dump(), before);
    }
    exec("CREATE TRIGGER refuse BEFORE DELETE ON tblAppTimes BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const int redrawn = redraws;
    MsgBoxScript script;
    script.expect(QStringLiteral("Or press CANEL to exit"), vbYes);
    w.cmdCancelledApp_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(redraws, redrawn);
}

TEST_F(NoteSaveTest, DeleteAsksFirstAndRemovesTheSales)
{
    storeAppointment();
    exec("INSERT INTO tblAppSales (SharedAppID, ServiceID) VALUES (5, 2)");
    frmNote &w = openStored(5);
    const QString before = dump();
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("Are you sure you want to permanentely delete this Apppointment, includiung "
                                     "related sales information"),
                      vbNo);
        w.cmdDeleteApp_Click();
    }
    EXPECT_EQ(dump(), before);
    MsgBoxScript script;
    script.expect(QStringLiteral("Are you sure"), vbYes);
    w.cmdDeleteApp_Click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppTimes").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppSales").toInt(), 0);
    EXPECT_EQ(redraws, 1);
}

TEST_F(NoteSaveTest, UnloadRemovesSaleLinesWithoutAnEntry)
{
    exec("INSERT INTO tblAppSales (SharedAppID, ServiceID) VALUES (0, 2), (4, 3)");
    frmNote &w = openNewOn(kMonday);
    w.Unload();
    EXPECT_EQ(rows("SELECT SharedAppID FROM tblAppSales"), QStringList{"4"});
}

TEST_F(NoteSaveTest, TheRepeatOptionSwitchesBetweenTheDatePickerAndTheDateList)
{
    frmNote &w = openNewOn(kMonday);
    w.optRepeat(1)->setChecked(true);
    EXPECT_TRUE(w.cmdRepeatApptEdit->isEnabled());
    EXPECT_TRUE(w.lstRepeatApps->isEnabled());
    EXPECT_FALSE(w.cmbSingleDate->isEnabled());
    w.lstRepeatApps->addItem(QStringLiteral("3/24/2025"));
    // Single Date again keeps the dates, and the save writes one appointment on the picker's day.
    w.optRepeat(0)->setChecked(true);
    EXPECT_FALSE(w.lstRepeatApps->isEnabled());
    EXPECT_EQ(w.lstRepeatApps->count(), 1);
    w.cmdOK_Click();
    EXPECT_EQ(rows("SELECT SharedAppID, RealDate FROM tblAppTimes"), QStringList{"1|2025-03-10"});
}

TEST_F(NoteSaveTest, InvoiceSavesOnlyAfterAChangeAndChoosesTheCustomer)
{
    int reports = 0;
    int wizards = 0;
    FakeNoteWindow(QStringLiteral("DataReport4"), [&](frmNote &, const NoteWindowRequest &) { ++reports; });
    FakeNoteWindow(QStringLiteral("frmCustSelect"), [&](frmNote &, const NoteWindowRequest &) { ++wizards; });
    frmNote &w = openNewOn(kMonday);
    addCustomerToEditor(w, 2);
    ASSERT_EQ(invoiceFlag(w), QStringLiteral("1"));
    w.cmdInvoice_Click();
    // Saved without goods: the editor stays open, nothing is redrawn.
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppCustomers WHERE SharedAppID = 1").toInt(), 1);
    EXPECT_EQ(invoiceFlag(w), QString());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(w.Invoice.CustomerID, 2);
    EXPECT_EQ(w.Invoice.CustName, QStringLiteral("Cara Lee"));
    EXPECT_EQ(w.Invoice.Day, kMonday);

    // Again without a change: no second save.
    exec("DELETE FROM tblAppCustomers");
    w.cmdInvoice_Click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppCustomers").toInt(), 0);

    // Two customers of an appointment: the wizard.
    addCustomerToEditor(w, 3);
    cmdInvoiceTagClear(w);
    w.cmdInvoice_Click();
    EXPECT_EQ(wizards, 1);

    // A customer sale with two customers and none selected: customer 1 without a name.
    w.OptType(1)->setChecked(true);
    w.lstCust->clearSelection();
    w.cmdInvoice_Click();
    EXPECT_EQ(w.Invoice.CustomerID, 1);
    EXPECT_EQ(w.Invoice.CustName, QString());
    FakeNoteWindow(QStringLiteral("DataReport4"), {});
    FakeNoteWindow(QStringLiteral("frmCustSelect"), {});
}

TEST_F(NoteSaveTest, TheSavedDayIsThePickedDayUnderDayFirstRegionalSettings)
{
    // 10 March read back as 3 October would book the customer seven months out.
    LocaleOverride au(QStringLiteral("en_AU"));
    frmNote &w = openNewOn(kMonday);
    addResourceToEditor(w, 3);
    w.cmdOK_Click();
    EXPECT_EQ(rows("SELECT SharedAppID, RealDate FROM tblAppTimes"), QStringList{"1|2025-03-10"});
}
