#include "support/ProgramFolderTest.h"
#include "support/ShopHistory.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/core/AppointmentLists.h"
#include "quillmark/core/LikePattern.h"

#include <QStringList>

namespace {

class FutureAppsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_cn.Open(TemplateDatabase::Create()));
        ASSERT_TRUE(ShopHistory::Fill(m_cn));
        // Bookings made later for days already booked, written in the opposite order of their
        // ids and starts: of one day and finish, the day index holds them in the order they were
        // written. One has two customers and two resources.
        ASSERT_TRUE(m_cn.Execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
            "INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type) "
            "SELECT 900 - i, date('2026-03-10', '+' || (i % 3) || ' days'), date('2026-03-10', '+' || (i % 3) || ' days'), "
            "time('09:00:00', '+' || ((i * 7) % 5 * 15) || ' minutes'), '11:00:00', 1 FROM n ORDER BY i")))
            << m_cn.LastError().toStdString();
        ASSERT_TRUE(m_cn.Execute(QStringLiteral(
            "INSERT INTO tblAppResources (SharedAppID, ResourceID) SELECT SharedAppID, 2 + SharedAppID % 3 "
            "FROM tblAppTimes WHERE SharedAppID BETWEEN 870 AND 899;"
            "INSERT INTO tblAppCustomers (SharedAppID, CustomerID) SELECT SharedAppID, 2 + SharedAppID % 40 "
            "FROM tblAppTimes WHERE SharedAppID BETWEEN 870 AND 899 ORDER BY SharedAppID DESC;"
            "INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (880, 6);"
            "INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (880, 3)")))
            << m_cn.LastError().toStdString();
    }

    // Every row and field of a query, a line each.
    QStringList rows(const QString &sql, const QVariantList &params)
    {
        QStringList lines;
        auto rs = m_cn.OpenRecordset(sql, params);
        EXPECT_TRUE(rs) << m_cn.LastError().toStdString();
        if (!rs)
            return lines;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int f = 0; f < rs->FieldCount(); ++f)
                fields << rs->text(f);
            lines << fields.join(QLatin1Char('|'));
        }
        return lines;
    }

    Connection m_cn;
};

} // namespace

// A search by name gives the rows the find window has always listed, in the same order: the
// rows of the view read by day, with no ORDER BY of their own.
TEST_F(FutureAppsTest, ASearchByNameGivesTheRowsOfTheDayByDayReadInTheirOrder)
{
    struct Case
    {
        const char *what;
        const char *resource;
        const char *surname;
        const char *firstName;
        QDate from;
        int atLeast; // rows expected, so that the comparison is not of two empty lists
    };
    const Case cases[] = {
        {"a surname", "", "smith", "", QDate(2026, 3, 8), 20},
        {"a whole surname", "", "Jones1", "", QDate(2026, 3, 1), 5},
        {"a first name", "", "", "Bea", QDate(2026, 3, 8), 10},
        {"both names", "", "Brown", "Cal", QDate(2026, 3, 1), 1},
        {"a resource and a surname", "Alma R", "Lee", "", QDate(2026, 3, 1), 1},
        {"one letter", "", "s", "", QDate(2026, 3, 10), 10},
        {"from the last day", "", "Smith", "", ShopHistory::Last, 1},
        {"after every booking", "", "Smith", "", QDate(2026, 4, 1), 0},
        {"a name nobody has", "", "Zed", "", QDate(2026, 3, 1), 0},
        {"the escape sign", "", "Smi\\", "", QDate(2026, 3, 1), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString resource = QString::fromLatin1(c.resource), surname = QString::fromLatin1(c.surname),
                      firstName = QString::fromLatin1(c.firstName);
        const AppointmentLists::Query q = AppointmentLists::FutureApps(resource, surname, firstName, c.from);
        const QStringList found = rows(q.sql, q.params);

        // The same conditions read by day.
        QStringList where;
        QVariantList params;
        if (!resource.isEmpty()) {
            where << "+DisplayName = ?";
            params << resource;
        }
        if (!surname.isEmpty()) {
            where << "+Lastname LIKE ? ESCAPE '\\'";
            params << LikePrefix(surname);
        }
        if (!firstName.isEmpty()) {
            where << "+Firstname LIKE ? ESCAPE '\\'";
            params << LikePrefix(firstName);
        }
        where << "\"Date\" >= ?";
        params << c.from;
        const QStringList byDay = rows("SELECT * FROM qryFutureApps WHERE " + where.join(" AND "), params);
        EXPECT_GE(byDay.size(), c.atLeast);
        EXPECT_EQ(found, byDay);
    }
}
