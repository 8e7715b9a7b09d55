#include "ScheduleListsFixture.h"

#include "quillmark/appointments/windows/frmChooseApp.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/core/SkinColours.h"

// The chooser for a click on Ann's column at 9:30 AM on kDay, as the main window hands it over;
// the sale editor is a plain window that records what it was handed.
class frmChooseAppTest : public ScheduleListsTest
{
protected:
    void SetUp() override
    {
        ScheduleListsTest::SetUp();
        SetScheduleWindow(QStringLiteral("frmSalesEdit"), [this](const ScheduleLink &link) -> Form * {
            saleLinks << link;
            auto *w = new Form;
            w->setObjectName(QStringLiteral("frmSalesEdit"));
            w->setDeleteOnUnload(true);
            return w;
        });
    }
    Form *choose(int resource = 1, const char *time = "9:30 AM")
    {
        ScheduleLink link;
        link.fromTime = QString::fromLatin1(time);
        link.resourceID = resource;
        link.date = Format(VbDate::fromDate(kDay), QStringLiteral("Short Date"));
        return OpenScheduleWindow(QStringLiteral("frmChooseApp"), link);
    }
    // The sale editor closes with that Tag.
    static void closeSaleEditorWith(MsgBoxScript &script, const QString &tag)
    {
        script.onModal(QStringLiteral("frmSalesEdit"), [tag](Form &f) {
            f.Tag = tag;
            f.Hide();
        });
    }
    QList<ScheduleLink> saleLinks;
};

TEST_F(frmChooseAppTest, ListsTheResourcesItemsFinishingNearTheClickEarliestFirst)
{
    book(40, kDay, "07:30", "08:28", {1}, 2);
    book(41, kDay, "07:30", "08:29", {1}, 2);
    book(42, kDay, "09:30", "10:31", {1}, 2);
    exec(QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (42, 3)"));
    book(43, kDay, "09:30", "10:32", {1}, 3);
    book(44, kDay, "08:00", "09:00", {1}, 4); // a title without a salutation row
    book(45, kDay, "09:00", "09:30", {2}, 2); // Bob's
    book(46, kDay.addDays(1), "09:00", "09:30", {1}, 2);

    Form *chooser = choose();
    ASSERT_TRUE(chooser);
    auto &w = static_cast<frmChooseApp &>(*chooser);
    EXPECT_NE(w.Tag, QStringLiteral("Unload"));
    EXPECT_EQ(column(*w.Grid), QStringList({"41", "44", "42", "42"})) << "one row per customer";
    EXPECT_EQ(column(*w.Grid, 4), QStringList({"Lee", "O'Brien", "Lee", "Wu"}));
    EXPECT_EQ(column(*w.Grid, 2), QStringList(4, QStringLiteral("Appointment")));
    EXPECT_EQ(w.Grid->TextMatrix(0, 2), QStringLiteral("Type"));
    EXPECT_EQ(w.Grid->TextMatrix(0, 7), QStringLiteral("To Time"));
    EXPECT_EQ(w.Grid->ColWidth(0), 0);
    EXPECT_EQ(w.Grid->ColWidth(2), 1710);

    // A window that crosses midnight lists nothing, and shows no headers.
    Form *late = choose(1, "11:30 PM");
    ASSERT_TRUE(late);
    auto &empty = static_cast<frmChooseApp &>(*late);
    EXPECT_EQ(empty.Grid->Rows(), 1);
    EXPECT_TRUE(empty.Grid->TextMatrix(0, 2).isEmpty());
}

TEST_F(frmChooseAppTest, PaidShowsNotApplicableNoInRedOrYes)
{
    sale(50, kDay, "09:30", 1, 2, std::nullopt);
    sale(51, kDay, "09:35", 1, 3, false, 2);
    sale(52, kDay, "09:40", 1, 4, true);
    auto &w = static_cast<frmChooseApp &>(*choose());
    EXPECT_EQ(column(*w.Grid, 5), QStringList({"N/A", "No", "Yes"}));
    EXPECT_EQ(column(*w.Grid, 2), QStringList({"WalkIn Sale", "Customer Sale", "WalkIn Sale"}));
    EXPECT_EQ(column(*w.Grid, 6), QStringList(3, QString())) << "sales have no start";
    EXPECT_EQ(backColor(*w.Grid, 2, 5), SkinRGB(255, 0, 0));
    EXPECT_NE(backColor(*w.Grid, 1, 5), SkinRGB(255, 0, 0));
    EXPECT_NE(backColor(*w.Grid, 3, 5), SkinRGB(255, 0, 0));
}

TEST_F(frmChooseAppTest, ASingleSaleOpensInTheSaleEditorAtOnce)
{
    sale(60, kDay, "09:30", 1, 3, true);
    exec(QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price) "
                        "VALUES (60, 1, 2, 1, 5)"));
    openDay();
    MsgBoxScript script;
    closeSaleEditorWith(script, QStringLiteral("UnloadChoose"));
    Form *chooser = choose();
    ASSERT_EQ(saleLinks.size(), 1);
    const ScheduleLink &link = saleLinks.first();
    EXPECT_EQ(link.sharedAppID, 60);
    EXPECT_EQ(link.customerIDs, QList<int>({3, 2})) << "one customer per sale line";
    EXPECT_EQ(link.resourceIDs, QList<int>({1, 2}));
    EXPECT_EQ(link.date, Format(VbDate::fromDate(kDay), QStringLiteral("Short Date")));
    EXPECT_TRUE(link.walkInSale);
    EXPECT_TRUE(link.resources);
    // Saved: the chooser was unloaded and is never shown.
    if (chooser) {
        EXPECT_EQ(chooser->Tag, QStringLiteral("Unload"));
        EXPECT_FALSE(chooser->isVisible());
    }
    EXPECT_FALSE(frmChooseApp::isLoaded());
}

TEST_F(frmChooseAppTest, TheSaleEditorsTagDecidesWhatBecomesOfTheChooser)
{
    sale(70, kDay, "09:30", 1, 2, false);
    sale(71, kDay, "09:45", 1, 3, false);
    struct Case
    {
        const char *tag;
        bool stays;
        QStringList ids;
    };
    const Case cases[] = {
        {"Unload", true, {"70", "71"}}, // closed without saving: the same list
        {"", true, {"70", "71", "72"}}, // anything else: filled again
        {"UnloadChoose", false, {}},    // saved or deleted: both go
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        Form *chooser = choose();
        ASSERT_TRUE(chooser);
        auto &w = static_cast<frmChooseApp &>(*chooser);
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmSalesEdit"), [&](Form &f) {
            if (c.ids.size() == 3) // a sale added meanwhile shows after the refill
                sale(72, kDay, "09:50", 1, 4, true);
            f.Tag = QString::fromLatin1(c.tag);
            f.Hide();
        });
        w.Grid->setRow(1);
        w.Grid_DblClick();
        EXPECT_EQ(saleLinks.last().sharedAppID, 70);
        EXPECT_EQ(frmChooseApp::isLoaded(), c.stays);
        if (c.stays) {
            EXPECT_EQ(column(*w.Grid), c.ids);
        }
        exec(QStringLiteral("DELETE FROM tblAppTimes WHERE SharedAppID = 72"));
        exec(QStringLiteral("DELETE FROM tblAppResources WHERE SharedAppID = 72"));
        if (frmChooseApp::isLoaded())
            w.Unload();
        flushDeletedWindows();
    }
}

TEST_F(frmChooseAppTest, ASingleAppointmentOpensThroughItsBoxOnly)
{
    book(80, kDay, "09:00", "10:00", {1}, 2);
    frmMain &main = openDay();
    qint64 opened = 0;
    {
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmNote"), [&](Form &f) {
            opened = frmNote::instance().lngShareAppID;
            f.Hide();
        });
        Form *chooser = choose();
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->Tag, QStringLiteral("Unload"));
        chooser->Unload();
    }
    EXPECT_EQ(opened, 80);
    EXPECT_EQ(glngOpenedAppLabel, boxOf(main, 80));

    // Without its box on the schedule as drawn, nothing opens and the chooser is not shown.
    main.Calendar->setSelectedDate(kDay.addDays(1));
    opened = 0;
    MsgBoxScript script;
    Form *chooser = choose();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->Tag, QStringLiteral("Unload"));
    EXPECT_EQ(opened, 0);
}
