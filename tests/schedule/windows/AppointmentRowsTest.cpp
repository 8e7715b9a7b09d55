#include "MainWindowFixture.h"

#include "platform/db/RowReader.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/clsADOfuncts.h"

#include <QCalendarWidget>
#include <QFileInfo>

#include <functional>

class AppointmentRowsTest : public MainWindowTest
{
protected:
    // The row of an appointment: each column as text ("" for Null).
    QStringList row(int id, const QStringList &columns)
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        auto r = c.OpenReader(QStringLiteral("SELECT %1 FROM tblAppTimes WHERE SharedAppID = ?").arg(columns.join(", ")),
                              {id});
        QStringList out;
        if (r && r->Next())
            for (int i = 0; i < columns.size(); ++i)
                out << (r->value(i).isNull() ? QString() : r->value(i).toString());
        return out;
    }
    int count(const QString &table, int id)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SharedAppID = %2").arg(table).arg(id)).toInt();
    }
};

TEST_F(AppointmentRowsTest, TheThreeFormsOfTheRow)
{
    frmMain &w = open();
    // An older row whose date copy is stale, as another PC's failed refresh leaves it.
    exec(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, [TimeStamp], Duration, RealDate, DateStamp, [Type]) "
                        "VALUES (500, '09:00:00', '10:00:00', '2026-01-05', '2025-12-31', 1)"));
    const QStringList cols{QStringLiteral("[TimeStamp]"), QStringLiteral("Duration"), QStringLiteral("RealDate"),
                           QStringLiteral("ReminderTime"), QStringLiteral("ReminderColor"),
                           QStringLiteral("ReminderSound"), QStringLiteral("ReminderVoice"), QStringLiteral("[Type]")};
    struct Case
    {
        int id;
        QString reminder;
        int type;
        QStringList expected;
    };
    const Case cases[] = {
        {501, QStringLiteral("8:45 AM"), 1,
         {"09:00:00", "13:30:00", "2026-01-07", "08:45:00", "255", "3", "1", "1"}},
        // The short forms leave the reminder columns at the table's defaults (no colour, no
        // sound, not spoken), whatever is passed.
        {502, QString(), 1, {"09:00:00", "13:30:00", "2026-01-07", "", "", "", "0", "1"}},
        {503, QStringLiteral("8:45 AM"), 0,
         {"09:00:00", "13:30:00", "2026-01-07", "08:45:00", "255", "3", "1", "0"}},
        {504, QStringLiteral("8:45 AM"), 2, {"", "13:30:00", "2026-01-07", "", "", "", "0", "2"}},
        {505, QString(), 3, {"", "13:30:00", "2026-01-07", "", "", "", "0", "3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(w.AddAppointment(0, c.id, 0, QString(), QStringLiteral("9:00 AM"), QStringLiteral("1:30 PM"),
                                     CStr(VbDate::fromDate(QDate(2026, 1, 7))), c.reminder, 255, 3, true, c.type));
        EXPECT_EQ(row(c.id, cols), c.expected);
    }
    // Every dated row has its date copy, an older one too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tblAppTimes WHERE RealDate IS NOT NULL "
                                    "AND (DateStamp IS NULL OR DateStamp <> RealDate)")).toInt(), 0);
    EXPECT_EQ(row(500, {QStringLiteral("DateStamp")}), QStringList{"2026-01-05"});
}

TEST_F(AppointmentRowsTest, AFailedInsertShowsTheConflictMessage)
{
    frmMain &w = open();
    exec(QStringLiteral("CREATE TRIGGER failInsert BEFORE INSERT ON tblAppTimes BEGIN SELECT RAISE(ABORT, 'busy'); END"));
    MsgBoxScript script;
    script.expect(QStringLiteral("A conflict occured, two user must be editing the same record at the same moment."),
                  vbOK);
    EXPECT_FALSE(w.AddAppointment(0, 601, 0, QString(), QStringLiteral("9:00 AM"), QStringLiteral("10:00 AM"),
                                  CStr(VbDate::fromDate(QDate(2026, 1, 7))), QString(), 0, 0, false, 1));
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(AppointmentRowsTest, AReadOnlyFileOrAFullDiskIsSaidAsSuch)
{
    frmMain &w = open();
    // The connection AddAppointment opens is spoiled the way such a file or disk behaves.
    const auto readOnly = [](Connection &c) { c.Execute(QStringLiteral("PRAGMA query_only = ON")); };
    const auto full = [](Connection &c) {
        const QString pages = c.ScalarValue(QStringLiteral("PRAGMA page_count")).toString();
        c.Execute(QStringLiteral("PRAGMA max_page_count = ") + pages);
        for (int size : {65536, 4096, 256, 16, 1})
            while (c.Execute(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, ReminderColor) VALUES (0, zeroblob(?))"),
                             {size})) {
            }
    };
    const struct
    {
        std::function<void(Connection &)> spoil;
        QString message;
    } cases[] = {
        {readOnly, QStringLiteral("The change could not be saved because the database file \"%1\" is read-only")},
        {full, QStringLiteral("The change could not be saved because the disk that holds the database file \"%1\" "
                              "is full.")},
    };
    int id = 650;
    for (const auto &c : cases) {
        SCOPED_TRACE(id);
        clsADOfuncts::setOpenAttemptForTests([&](const QString &connection, Connection &ado) {
            if (!ado.Open(connection))
                return false;
            c.spoil(ado);
            return true;
        });
        MsgBoxScript script;
        script.expect(c.message.arg(QFileInfo(gstrDBPath).absoluteFilePath()), vbOK);
        EXPECT_FALSE(w.AddAppointment(0, ++id, 0, QString(), QStringLiteral("9:00 AM"), QStringLiteral("10:00 AM"),
                                      CStr(VbDate::fromDate(QDate(2026, 1, 7))), QString(), 0, 0, false, 1));
        clsADOfuncts::setOpenAttemptForTests({});
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(count(QStringLiteral("tblAppTimes"), id), 0);
    }
}

TEST_F(AppointmentRowsTest, DeleteTakesEveryRowOrNone)
{
    frmMain &w = open();
    const QStringList tables{QStringLiteral("tblAppTimes"), QStringLiteral("tblAppResources"),
                             QStringLiteral("tblAppSales"), QStringLiteral("tblSales")};
    auto seed = [&](int id) {
        add()
            .appointment({.id = id,
                          .day = QDate(2026, 1, 7),
                          .start = QTime(9, 0),
                          .finish = QTime(10, 0),
                          .resources = {1},
                          .stamped = false})
            .saleLine({.appointment = id})
            .payment({.appointment = id, .custPaid = 0});
    };
    seed(701);
    seed(702);

    // The payments row cannot be deleted: the appointment stays whole.
    exec(QStringLiteral("CREATE TRIGGER keepSales BEFORE DELETE ON tblSales BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    glngSharedAppID = 701;
    w.DeleteAppointment(false);
    for (const QString &t : tables)
        EXPECT_EQ(count(t, 701), 1) << qPrintable(t);

    exec(QStringLiteral("DROP TRIGGER keepSales"));
    w.DeleteAppointment(true);
    for (const QString &t : tables) {
        EXPECT_EQ(count(t, 701), 0) << qPrintable(t);
        EXPECT_EQ(count(t, 702), 1) << qPrintable(t);
    }
    glngSharedAppID = 0;
}

TEST_F(AppointmentRowsTest, UpdateRewritesTheTimesAndDayOfTheCurrentAppointmentOnly)
{
    frmMain &w = open();
    for (int id : {710, 711})
        add().appointment({.id = id, .day = QDate(2026, 1, 7), .start = "09:00:00", .finish = "10:00:00"});
    glngSharedAppID = 710;
    // The id passed is not used: the current appointment is the one changed.
    w.UpdateAppointment(0, 711, 0, QString(), QStringLiteral("10:15 AM"), QStringLiteral("11:45 AM"),
                        CStr(VbDate::fromDate(QDate(2026, 1, 8))), QStringLiteral("10:00 AM"), 255);
    const QStringList cols{QStringLiteral("[TimeStamp]"), QStringLiteral("Duration"), QStringLiteral("RealDate"),
                           QStringLiteral("DateStamp")};
    EXPECT_EQ(row(710, cols), (QStringList{"10:15:00", "11:45:00", "2026-01-08", "2026-01-08"}));
    EXPECT_EQ(row(711, cols), (QStringList{"09:00:00", "10:00:00", "2026-01-07", "2026-01-07"}));
    glngSharedAppID = 0;
}

TEST_F(AppointmentRowsTest, DeletingRedrawsTheScheduleUnlessToldNotTo)
{
    frmMain &w = open();
    for (int id : {720, 721}) {
        add().appointment({.id = id,
                           .day = QDate(2026, 1, 7),
                           .start = "09:00:00",
                           .finish = "10:00:00",
                           .resources = {1},
                           .stamped = false});
    }
    w.Calendar->setSelectedDate(QDate(2026, 1, 7));
    w.ChangeView(false, false);
    auto tags = [&] {
        QStringList out;
        for (int i : w.PicSurface.indexes(QStringLiteral("lblApp")))
            if (i > 0)
                out << w.PicSurface.element(QStringLiteral("lblApp"), i)->Tag;
        return out;
    };
    ASSERT_EQ(tags(), (QStringList{"720", "721"}));
    glngSharedAppID = 720;
    w.DeleteAppointment(true);
    EXPECT_EQ(tags(), (QStringList{"720", "721"})); // not redrawn
    glngSharedAppID = 721;
    w.DeleteAppointment(false);
    EXPECT_TRUE(tags().isEmpty());
    glngSharedAppID = 0;
}
