#include "NoteFixture.h"

#include "quillmark/app.h"
#include "quillmark/components/ColorSelector.h"
#include "quillmark/components/ScheduleLinks.h"

#include "platform/vb/Vb.h"

#include <QDateEdit>
#include "quillmark/core/clsADOfuncts.h"

#include <QTextEdit>

using NoteLoadTest = NoteTest;

TEST_F(NoteLoadTest, NewEntriesReserveIdsThatAreNeverShared)
{
    frmNote &first = openNew();
    EXPECT_EQ(first.lngShareAppID, 1);
    EXPECT_EQ(rows("SELECT SharedAppID, RealDate, [TimeStamp], Duration FROM tblAppTimes"), QStringList{"1|-|-|-"});
    first.Unload();
    flushDeletedWindows();

    // A second editor (here a new one on a new connection) gets the next id even though the
    // first entry was never saved.
    frmNote &second = openNew();
    EXPECT_EQ(second.lngShareAppID, 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppTimes").toInt(), 2);
    EXPECT_FALSE(second.cmdDeleteApp->isEnabled());
    EXPECT_FALSE(second.cmdCancelledApp->isEnabled());
}

TEST_F(NoteLoadTest, AFailedReservationStopsTheLoad)
{
    exec("CREATE TRIGGER refuse BEFORE INSERT ON tblAppTimes BEGIN SELECT RAISE(ABORT, 'locked'); END");
    MsgBoxScript script;
    script.expect(QStringLiteral("could not be given its number"), vbOK);
    gblnNewAppointment = true;
    EXPECT_FALSE(frmNote::instance().MyFormInitialise(resources));
    EXPECT_EQ(frmNote::instance().lngShareAppID, 0);
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(NoteLoadTest, NewEntryStartsAtTheClickedRow)
{
    frmNote &w = openNew(8, 1);
    // Row 8 of quarter hours from 8 o'clock is 10:00; an hour later the finish.
    EXPECT_EQ(w.cmbStartTime->currentIndex(), 24);
    EXPECT_EQ(w.cmbStartTime->currentText(), QStringLiteral("10:00 AM"));
    EXPECT_EQ(w.cmbFinishTime->currentIndex(), 35);
    EXPECT_EQ(w.cmbFinishTime->currentText(), QStringLiteral("11:00 AM"));
    EXPECT_EQ(w.cmbStartTime->property("Tag").toString(), QStringLiteral("24"));
    EXPECT_EQ(w.cmbFinishTime->property("Tag").toString(), QStringLiteral("35"));
    EXPECT_EQ(w.cmbStartTime->itemText(0), QStringLiteral("8:00 AM"));
    EXPECT_EQ(w.cmbFinishTime->itemText(0), QStringLiteral("8:05 AM"));

    // The column's resource, and no reminder yet.
    EXPECT_EQ(items(w.lstResource), QStringList{"Bob Jones"});
    EXPECT_EQ(ids(w.lngResourceIDs), QList<int>{3});
    EXPECT_FALSE(w.chkReminder->isChecked());
    EXPECT_FALSE(w.cmbReminderTime->isEnabled());
    EXPECT_FALSE(w.chkVoice->isEnabled());
    EXPECT_FALSE(w.cmbReminderSound->isEnabled());
    EXPECT_TRUE(w.chkVoice->isChecked());
    EXPECT_EQ(w.cmbReminderTime->count(), 60);
    EXPECT_EQ(w.cmbReminderTime->currentText(), QStringLiteral("1"));
}

TEST_F(NoteLoadTest, AStartBeyondTheDaySelectsTheLastEntries)
{
    frmNote &w = openNew(60);
    EXPECT_EQ(w.cmbStartTime->currentIndex(), w.cmbStartTime->count() - 1);
    EXPECT_EQ(w.cmbStartTime->currentText(), QStringLiteral("6:00 PM"));
    EXPECT_EQ(w.cmbFinishTime->currentIndex(), w.cmbFinishTime->count() - 1);
    EXPECT_EQ(w.cmbFinishTime->currentText(), QStringLiteral("6:00 PM"));
}

TEST_F(NoteLoadTest, MediaAndTasksAreListedFromTheirTables)
{
    exec("INSERT INTO tblSounds (ID, Sound, IsDeleted) VALUES (2, 'C:\\Media\\Bells\\chime.wav', 0), "
         "(3, 'gone.wav', 1), (4, 'gong.wav', 0), (5, '  ', 0)");
    exec("INSERT INTO tblTasks (ID, Tasks, IsDeleted) VALUES (4, 'Trim', 0), (5, 'Old', 1), (6, 'Wash', 0)");
    frmNote &w = openNew();
    EXPECT_EQ(items(w.cmbReminderSound), (QStringList{"chime.", "gong."}));
    EXPECT_EQ(ids(w.lngSoundIDs), (QList<int>{2, 4}));
    EXPECT_EQ(w.cmbReminderSound->currentIndex(), 0);
    EXPECT_EQ(items(w.cmbTasks), (QStringList{"Trim", "Wash"}));
    EXPECT_EQ(gstrTasks, (QList<int>{4, 6}));
}

TEST_F(NoteLoadTest, CustomerHandedInFromTheCustomerWindowJoinsTheNextNewEntry)
{
    glngNewAppCustomerID = 3;
    // A stored entry leaves the customer waiting.
    add().appointment(
        {.id = 40, .day = QDate(2026, 1, 7), .start = "09:00:00", .finish = "10:00:00", .stamped = false});
    openStored(40).Unload();
    flushDeletedWindows();
    EXPECT_EQ(glngNewAppCustomerID, 3);

    frmNote &w = openNew();
    EXPECT_EQ(items(w.lstCust), QStringList{"Dan Wu"});
    EXPECT_EQ(ids(w.lngCustIDs), QList<int>{3});
    EXPECT_EQ(invoiceFlag(w), QStringLiteral("1"));
    EXPECT_EQ(glngNewAppCustomerID, 0);
}

class StoredEntryTest : public NoteTest
{
protected:
    void SetUp() override
    {
        NoteTest::SetUp();
        addResource(4, "Eve", "Black");
        exec("INSERT INTO tblSounds (ID, Sound, IsDeleted) VALUES (2, 'chime.wav', 0), (3, 'gong.wav', 0)");
        exec("INSERT INTO tblTasks (ID, Tasks, IsDeleted) VALUES (4, 'Trim', 0), (6, 'Wash', 0)");
        // Booked with resources 2, 3 and 4, customers 3 and 2, two sale lines.
        add()
            .appointment({.id = 7,
                          .day = QDate(2026, 1, 7),
                          .start = "09:00:00",
                          .finish = "10:30:00",
                          .resources = {2, 3, 4},
                          .customers = {3, 2},
                          .reminderTime = "08:00:00",
                          .reminderColor = ColorSelector::PaletteColor(12),
                          .reminderSound = 3,
                          .reminderVoice = 1,
                          .stamped = false})
            .saleLine({.id = 11, .appointment = 7, .resource = 3, .customer = 3, .service = 3})
            .saleLine({.id = 12, .appointment = 7, .resource = 3, .customer = 3, .service = 2});
        exec("INSERT INTO tblAppType (SharedAppID, Type) VALUES (7, 1)");
        exec("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (7, -1, 'Bring photos')");
        exec("INSERT INTO tblAttachments (SharedAppID, Attachments) VALUES (7, 'C:\\a.doc**_****_**http://x.org')");
    }
};

TEST_F(StoredEntryTest, LoadsEverythingOfTheEntry)
{
    // The box lies in Bob's column, and it was opened from the finder: its top and span do not
    // give the stored times.
    frmNote &w = openStored(7, 1, QStringLiteral("3"), QString());
    EXPECT_EQ(items(w.lstResource), (QStringList{"Bob Jones", " Ann Smith", " Eve Black"}));
    EXPECT_EQ(ids(w.lngResourceIDs), (QList<int>{3, 2, 4}));
    // Each customer's entry beside its id.
    QStringList customers;
    for (int i = 0; i < w.lstCust->count(); ++i)
        customers << w.lstCust->item(i)->text() + QLatin1Char('=') + QString::number(ids(w.lngCustIDs).value(i));
    customers.sort();
    EXPECT_EQ(customers, (QStringList{"Cara Lee=2", "Dan Wu=3"}));
    EXPECT_EQ(items(w.lstGS), (QStringList{"Colour", "Cut"}));
    EXPECT_EQ(ids(w.lngServiceIDs), (QList<int>{3, 2}));
    EXPECT_EQ(ids(w.lngSaleIDs), (QList<int>{11, 12}));

    EXPECT_EQ(w.cmbStartTime->currentText(), QStringLiteral("9:00 AM"));
    EXPECT_EQ(w.cmbStartTime->property("Tag").toString(), QStringLiteral("12"));
    EXPECT_EQ(w.cmbFinishTime->currentText(), QStringLiteral("10:30 AM"));
    EXPECT_EQ(w.cmbFinishTime->property("Tag").toString(), QStringLiteral("29"));

    EXPECT_TRUE(w.chkReminder->isChecked());
    EXPECT_EQ(w.cmbReminderTime->currentText(), QStringLiteral("60"));
    EXPECT_TRUE(w.chkVoice->isChecked());
    EXPECT_FALSE(w.cmbReminderSound->isEnabled());
    EXPECT_EQ(w.cmbReminderColor->SelectedColor(), 12);
    EXPECT_TRUE(w.cmbReminderColor->Enabled());

    EXPECT_TRUE(w.OptDesc(0)->isChecked());
    EXPECT_EQ(w.txtDesc->toPlainText(), QStringLiteral("Bring photos"));
    EXPECT_FALSE(w.optRepeat(1)->isEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w.OptType(i)->isEnabled());
    EXPECT_EQ(w.Fra(2)->title(), QStringLiteral("2."));
    EXPECT_EQ(items(w.lstAttach), (QStringList{"C:\\a.doc", "http://x.org"}));
    // Loading changes nothing the invoice would have to know about.
    EXPECT_TRUE(invoiceFlag(w).isEmpty());
}

TEST_F(StoredEntryTest, MinutesBeforeTheStart)
{
    const struct
    {
        const char *reminder;
        QString shown;
    } cases[] = {{"08:00:00", "60"}, {"08:45:00", "15"}, {"07:30:00", "1"}, {"09:00:00", ""}, {"09:20:00", "1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reminder);
        exec("UPDATE tblAppTimes SET ReminderTime = ? WHERE SharedAppID = 7", {QString::fromLatin1(c.reminder)});
        frmNote &w = openStored(7);
        EXPECT_EQ(w.cmbReminderTime->currentText(), c.shown);
        w.Unload();
        flushDeletedWindows();
    }
}

TEST_F(StoredEntryTest, MediaReminderAndStandardDescription)
{
    gblnCanPlayWavs = true;
    exec("UPDATE tblAppTimes SET ReminderVoice = 0, ReminderSound = 3 WHERE SharedAppID = 7");
    exec("UPDATE tblAppTasks SET TaskID = 6, Tasks = 'Wash' WHERE SharedAppID = 7");
    frmNote &w = openStored(7);
    EXPECT_FALSE(w.chkVoice->isChecked());
    EXPECT_TRUE(w.cmbReminderSound->isEnabled());
    EXPECT_EQ(w.cmbReminderSound->currentText(), QStringLiteral("gong."));
    EXPECT_TRUE(w.OptDesc(1)->isChecked());
    EXPECT_EQ(w.cmbTasks->currentText(), QStringLiteral("Wash"));
    EXPECT_FALSE(w.cmbTasks->isHidden());
    EXPECT_TRUE(w.txtDesc->isHidden());
}

TEST_F(StoredEntryTest, ADeletedStandardDescriptionShowsItsBookedText)
{
    exec("UPDATE tblTasks SET IsDeleted = 1 WHERE ID = 6");
    exec("UPDATE tblAppTasks SET TaskID = 6, Tasks = 'Wash' WHERE SharedAppID = 7");
    frmNote &w = openStored(7);
    EXPECT_TRUE(w.OptDesc(0)->isChecked());
    EXPECT_EQ(w.txtDesc->toPlainText(), QStringLiteral("Wash"));
}

TEST_F(StoredEntryTest, NoReminderAndAnInactiveResource)
{
    exec("UPDATE tblAppTimes SET ReminderTime = NULL WHERE SharedAppID = 7");
    exec("UPDATE tblEmployees SET Active = 0 WHERE ID = 4");
    exec("INSERT INTO tblEmployees (ID, FirstName, LastName, Active) VALUES (5, 'Gil', 'Gray', 0)");
    exec("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (7, 5)");
    resources = ClsResourseS();
    addResource(9, "Ann", "Smith"); // position 0 is someone else now
    frmNote &w = openStored(7);
    EXPECT_FALSE(w.chkReminder->isChecked());
    EXPECT_FALSE(w.cmbReminderTime->isEnabled());
    // Resources no longer among the active ones are listed by their own record and id.
    EXPECT_EQ(ids(w.lngResourceIDs), (QList<int>{9, 2, 3, 4, 5}));
    EXPECT_EQ(items(w.lstResource).mid(1), (QStringList{"Ann Smith", "Bob Jones", "Eve Black", "Gil Gray"}));
}

TEST_F(StoredEntryTest, StoredSalesKeepTheirKind)
{
    exec("UPDATE tblAppType SET Type = 2 WHERE SharedAppID = 7");
    frmNote &sale = openStored(7);
    EXPECT_TRUE(sale.OptType(1)->isChecked());
    EXPECT_FALSE(sale.Fra(2)->isEnabled());
    EXPECT_FALSE(sale.Fra(3)->isEnabled());
    EXPECT_EQ(items(sale.lstCust).size(), 2);
    sale.Unload();
    flushDeletedWindows();

    exec("UPDATE tblAppType SET Type = 3 WHERE SharedAppID = 7");
    frmNote &walkIn = openStored(7);
    EXPECT_TRUE(walkIn.OptType(2)->isChecked());
    EXPECT_EQ(walkIn.lstCust->count(), 0);
    EXPECT_FALSE(walkIn.lstCust->isEnabled());
    EXPECT_EQ(ids(walkIn.lngCustIDs), QList<int>{0});
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(walkIn.OptType(i)->isEnabled());
}

TEST_F(NoteLoadTest, WithoutAConnectionTheEditorKeepsItsDesign)
{
    clsADOfuncts::setOpenAttemptForTests([](const QString &, Connection &) { return false; });
    clsADOfuncts::setRetryWaitForTests([] {});
    MsgBoxScript script;
    for (int i = 0; i < 1; ++i)
        script.expect(QString(), vbNo);
    gblnNewAppointment = true;
    frmNote &w = frmNote::instance();
    EXPECT_TRUE(w.MyFormInitialise(resources));
    EXPECT_EQ(w.lngShareAppID, 0);
    EXPECT_EQ(w.lstResource->count(), 0);
    EXPECT_TRUE(w.chkReminder->isChecked());
    clsADOfuncts::setOpenAttemptForTests({});
    clsADOfuncts::setRetryWaitForTests({});
}

TEST_F(NoteLoadTest, TheScheduleOpensTheEditorThroughItsHandOver)
{
    RegisterScheduleWindows();
    ScheduleLink link;
    link.resources = std::make_shared<ClsResourseS>(resources);
    link.date = Format(VbDate::fromDate(QDate(2026, 1, 7)), QStringLiteral("Short Date"));
    link.resourceID = 3;
    gblnNewAppointment = true;
    gsngXCell = 1;
    gsngYCell = 4;
    Form *opened = OpenScheduleWindow(QStringLiteral("frmNote"), link);
    ASSERT_EQ(opened, &frmNote::instance());
    frmNote &w = frmNote::instance();
    EXPECT_EQ(w.cmbSingleDate->date(), QDate(2026, 1, 7));
    EXPECT_EQ(w.lngEmployeeID, 3);
    EXPECT_EQ(w.lngShareAppID, 1);
    EXPECT_EQ(w.cmbStartTime->currentText(), QStringLiteral("9:00 AM"));
    w.Unload();
    flushDeletedWindows();

    // An editor whose new entry got no number is not handed back to be shown.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON tblAppTimes BEGIN SELECT RAISE(ABORT, 'locked'); END");
    MsgBoxScript script;
    script.expect(QStringLiteral("could not be given its number"), vbOK);
    EXPECT_EQ(OpenScheduleWindow(QStringLiteral("frmNote"), link), nullptr);
    EXPECT_FALSE(frmNote::isLoaded());
    SetScheduleWindow(QStringLiteral("frmNote"), {});
    SetScheduleWindow(QStringLiteral("frmEmployee"), {});
}
