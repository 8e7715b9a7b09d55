#include "schedule/windows/MainWindowFixture.h"

#include "platform/grid/FlexGrid.h"
#include "quillmark/app.h"
#include "quillmark/appointments/windows/frmSickDay.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace {

const QDate kDay(2026, 1, 7);

// Resources Ann (2), Bob (3) and Cy (4) active in that order, the sample resource put aside;
// customers Cara Lee (2) and Dan Wu (3); the main window on the test's day.
class frmSickDayTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        exec("UPDATE tblEmployees SET Active = 0 WHERE ID = 1");
        addResource(2, "Ann", 1);
        addResource(3, "Bob", 2);
        addResource(4, "Cy", 3);
        exec("INSERT INTO tblCustomers (ID, FirstName, LastName) VALUES (2, 'Cara', 'Lee'), (3, 'Dan', 'Wu')");
        RegisterScheduleWindows();
    }

    // An appointment of a day with its resources and customer.
    void addApp(int id, const QList<int> &resourceIDs, const char *start, const char *finish, int customer = 2,
                const QDate &day = kDay)
    {
        add().appointment({.id = id,
                           .day = day,
                           .start = start,
                           .finish = finish,
                           .resources = resourceIDs,
                           .customers = {customer}});
    }
    void clearApps()
    {
        for (const char *t : {"tblAppTimes", "tblAppResources", "tblAppCustomers", "tblAppSales"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    }
    QString resourcesOf(int id)
    {
        return scalar(QStringLiteral("SELECT group_concat(ResourceID) FROM (SELECT ResourceID FROM tblAppResources "
                                     "WHERE SharedAppID = %1 ORDER BY ResourceID)")
                          .arg(id))
            .toString();
    }

    frmSickDay &dialog(int resourceID = 2)
    {
        frmSickDay &w = frmSickDay::instance();
        w.MyFormInitialise(resourceID);
        return w;
    }
    static void assign(frmSickDay &w, int row, const QString &name)
    {
        w.Grid->setRow(row);
        w.Grid->setCol(3);
        w.Grid_Click();
        ASSERT_FALSE(w.cmbAssignTo->isHidden());
        w.cmbAssignTo->setCurrentIndex(w.cmbAssignTo->findText(name));
        w.cmbAssignTo_Click();
    }
    static QStringList gridRows(const frmSickDay &w)
    {
        QStringList out;
        for (int r = 0; r < w.Grid->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < w.Grid->Cols(); ++c)
                cells << w.Grid->TextMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static QStringList entries(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    frmMain &openOnDay()
    {
        frmMain &main = open();
        main.Calendar->setSelectedDate(kDay);
        return main;
    }
};

} // namespace

TEST_F(frmSickDayTest, OverlapClassesAskTheQuestionAndNoLeavesTheRow)
{
    openOnDay();
    const QString tail = QStringLiteral("\r\nDo you want to assign this Appointment anyway?");
    const struct
    {
        const char *start;
        const char *finish;
        const char *warning; // nullptr: none
    } cases[] = {
        {"08:30:00", "09:30:00", nullptr},
        {"10:30:00", "11:30:00", nullptr},
        {"09:30:00", "10:30:00", " will create an overlap."},
        {"09:00:00", "11:00:00", " will create an overlap."},
        {"09:45:00", "10:15:00", " will create an overlap."},
        {"09:00:00", "10:30:00", " will create an overlap."},
        {"10:00:00", "11:00:00", " will create a slight overlap."},
        {"09:00:00", "10:00:00", " will create a slight overlap."},
        {"09:30:00", "10:00:00", " will create a slight overlap."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.start, c.finish).toStdString());
        clearApps();
        addApp(1, {2}, "09:30:00", "10:30:00");
        addApp(2, {3}, c.start, c.finish, 3);
        frmSickDay &w = dialog();
        ASSERT_EQ(gridRows(w), (QStringList{"Start|Finish|Customer|Resource", "09:30|10:30|Cara Lee|Ann"}));
        assign(w, 1, "Bob");
        EXPECT_EQ(w.RowTargets(), QList<int>{3});
        MsgBoxScript script;
        if (c.warning)
            script.expect(QStringLiteral("Assigning Ann's"), vbNo).expect(QStringLiteral("Try again."), vbOK);
        else
            script.expect(QStringLiteral("Save Successful."), vbOK);
        w.cmdOK->click();
        if (c.warning) {
            EXPECT_EQ(script.shown().at(0).prompt,
                      QStringLiteral("Assigning Ann's 9:30 AM appointment to Bob") + c.warning + tail);
            EXPECT_EQ(script.shown().at(0).buttons, vbYesNo | vbInformation);
            EXPECT_EQ(resourcesOf(1), "2");
            // A save that moved nothing keeps the choice.
            EXPECT_EQ(w.Grid->TextMatrix(1, 3), "Bob");
        } else {
            EXPECT_EQ(resourcesOf(1), "3");
        }
        w.Unload();
    }
}

TEST_F(frmSickDayTest, EachRowIsAskedOnItsOwnAndOnlyTheMovedResourceChanges)
{
    openOnDay();
    addApp(1, {2, 4}, "09:00:00", "09:30:00");
    addApp(2, {2}, "10:00:00", "11:00:00", 3);
    addApp(3, {2}, "13:00:00", "14:00:00");
    addApp(10, {3}, "10:30:00", "11:30:00");
    addApp(11, {3}, "13:00:00", "14:00:00");
    // Sale lines of the first appointment: Ann's goes with it, Cy's stays.
    exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, ServiceID) VALUES (1, 2, 1), (1, 4, 1)");
    frmSickDay &w = dialog();
    ASSERT_EQ(w.Grid->Rows(), 4);
    for (int r = 1; r <= 3; ++r)
        assign(w, r, "Bob");
    MsgBoxScript script;
    script.expect(QStringLiteral("Assigning Ann's 10:00 AM appointment to Bob will create a slight overlap."), vbNo)
        .expect(QStringLiteral("Assigning Ann's 1:00 PM appointment to Bob will create an overlap."), vbYes)
        .expect(QStringLiteral("Save Successful."), vbOK);
    w.cmdOK->click();
    EXPECT_EQ(resourcesOf(1), "3,4");
    EXPECT_EQ(resourcesOf(2), "2");
    EXPECT_EQ(resourcesOf(3), "3");
    EXPECT_EQ(
        scalar("SELECT group_concat(ResourceID) FROM (SELECT ResourceID FROM tblAppSales ORDER BY ID)").toString(),
        "3,4");
    // Started again: Ann keeps only the row answered No.
    EXPECT_EQ(gridRows(w), (QStringList{"Start|Finish|Customer|Resource", "10:00|11:00|Dan Wu|Ann"}));
}

TEST_F(frmSickDayTest, AResourceAlreadyOnTheAppointmentAndRowsMovedTogether)
{
    openOnDay();
    addApp(1, {2, 3}, "09:00:00", "10:00:00");
    addApp(2, {2}, "11:00:00", "12:00:00");
    addApp(3, {2}, "11:30:00", "12:30:00");
    frmSickDay &w = dialog();
    assign(w, 1, "Bob");
    assign(w, 2, "Cy");
    assign(w, 3, "Cy");
    MsgBoxScript script;
    // The first row meets nothing (not even itself at Bob); the third meets the second at Cy.
    script.expect(QStringLiteral("Assigning Ann's 11:30 AM appointment to Cy will create a slight overlap."), vbYes)
        .expect(QStringLiteral("Save Successful."), vbOK);
    w.cmdOK->click();
    EXPECT_EQ(resourcesOf(1), "3");
    EXPECT_EQ(resourcesOf(2), "4");
    EXPECT_EQ(resourcesOf(3), "4");
}

TEST_F(frmSickDayTest, RowsLeftOnTheResourceAndRefusedSaves)
{
    openOnDay();
    addApp(1, {2}, "09:00:00", "10:00:00");
    frmSickDay &w = dialog();
    {
        // A drop-down still open is to be confirmed first.
        w.Grid->setRow(1);
        w.Grid->setCol(3);
        w.Grid_Click();
        MsgBoxScript script;
        script.expect(QStringLiteral("Please confirm your selection by clicking on the drop down list"), vbOK);
        w.cmdOK->click();
        // Clicking elsewhere takes the entry it shows: Ann, the first, which moves nothing.
        w.Grid->setRow(1);
        w.Grid->setCol(0);
        w.Grid_Click();
        EXPECT_TRUE(w.cmbAssignTo->isHidden());
        script.expect(QStringLiteral("Try again."), vbOK);
        w.cmdOK->click();
    }
    assign(w, 1, "Bob");
    {
        gintUserPermission = 4;
        MsgBoxScript script;
        script.expect(QStringLiteral("You only have permission view data."), vbOK);
        w.cmdOK->click();
        EXPECT_EQ(resourcesOf(1), "2");
    }
    gintUserPermission = 3;
    gblnNoHelpfulPrompts = true;
    MsgBoxScript script; // no box at all
    w.cmdOK->click();
    EXPECT_EQ(resourcesOf(1), "3");
}

TEST_F(frmSickDayTest, ListsTheOfferedResourcesAndTheirTimedAppointments)
{
    frmMain &main = openOnDay();
    // Ann is away over the day itself; Cy's Leave lies after its Return, withheld only on those days.
    exec("UPDATE tblEmployees SET Away = 1, Leave = ?, Return = ? WHERE ID = 2", {kDay, kDay});
    exec("UPDATE tblEmployees SET Away = 1, Leave = ?, Return = ? WHERE ID = 4", {kDay.addDays(3), kDay.addDays(-3)});
    addApp(1, {3}, "14:00:00", "15:00:00");
    addApp(2, {3}, "09:00:00", "09:45:00");
    exec("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (2, 3)");
    // A sale of Bob's: no start time, not listed.
    add().appointment({.id = 5, .day = kDay, .finish = "11:00:00", .type = 3, .resources = {3}, .stamped = false});

    MsgBoxScript script;
    script.onModal("frmSickDay", [&](Form &f) {
        auto &w = static_cast<frmSickDay &>(f);
        // Opened for the main window's first resource (Ann), which is away: the first offered.
        EXPECT_EQ(w.DT->date(), kDay);
        EXPECT_EQ(entries(w.cmbResource), (QStringList{"Bob", "Cy"}));
        EXPECT_EQ(entries(w.cmbAssignTo), (QStringList{"Bob", "Cy"}));
        EXPECT_EQ(w.cmbResource->currentText(), "Bob");
        EXPECT_EQ(gridRows(w), (QStringList{"Start|Finish|Customer|Resource", "09:00|09:45|Cara Lee|Bob",
                                            "14:00|15:00|Cara Lee|Bob"}));
        EXPECT_EQ(w.RowAppIDs(), (QList<qint64>{2, 1}));
        EXPECT_TRUE(w.cmdOK->isEnabled());
        // The header and the other columns open no drop-down.
        for (const auto &[r, c] : {std::pair{0, 3}, std::pair{1, 0}, std::pair{2, 2}}) {
            w.Grid->setRow(r);
            w.Grid->setCol(c);
            w.Grid_Click();
            EXPECT_TRUE(w.cmbAssignTo->isHidden());
        }
        // Another day keeps the chosen name; Cy is withheld on its Return day.
        w.DT->setDate(kDay.addDays(-3));
        EXPECT_EQ(entries(w.cmbResource), (QStringList{"Ann", "Bob"}));
        EXPECT_EQ(w.cmbResource->currentText(), "Bob");
        EXPECT_EQ(w.Grid->Rows(), 1);
        EXPECT_FALSE(w.cmdOK->isEnabled());
        w.DT->setDate(kDay.addDays(1));
        EXPECT_EQ(entries(w.cmbResource), (QStringList{"Ann", "Bob", "Cy"}));
        w.cmdCancel->click();
    });
    main.mnuSickDay_Click();
    EXPECT_EQ(script.modalsShown(), QStringList{"frmSickDay"});
    EXPECT_FALSE(frmSickDay::exists());
    EXPECT_EQ(main.Calendar->selectedDate(), kDay);
}
