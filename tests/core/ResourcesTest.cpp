#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/Customers.h"
#include "quillmark/core/GoodsServices.h"
#include "quillmark/core/Resources.h"

namespace {

class ResourcesTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_db.Open(TemplateDatabase::Create()));
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(m_db.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(m_db.LastError());
    }
    Connection m_db;
};

} // namespace

TEST_F(ResourcesTest, ActiveResourcesInDisplayOrder)
{
    exec("INSERT INTO tblEmployees (ID, FirstName, LastName, DisplayName, Email, Mobile, Active, OrderID) VALUES "
         "(2, 'Bea', 'Two', 'B2', 'b@x', '0412', 1, 0), (3, 'Cy', 'Three', 'C3', '', '', 0, 5)");
    const auto active = Resources::Active(m_db);
    ASSERT_TRUE(active);
    ASSERT_EQ(active->size(), 2);
    const Resources::Record &first = active->first();
    EXPECT_EQ(first.ID, 2); // OrderID 0 before the sample resource's 1
    EXPECT_EQ(QStringList({first.FirstName, first.LastName, first.DisplayName, first.Email, first.Mobile}),
              QStringList({"Bea", "Two", "B2", "b@x", "0412"}));
    EXPECT_EQ(active->at(1).DisplayName, "Resource 1");

    exec("UPDATE tblEmployees SET Active = 0");
    EXPECT_TRUE(Resources::Active(m_db)->isEmpty());
    ASSERT_TRUE(Resources::Activate(m_db, 3));
    EXPECT_EQ(Resources::Active(m_db)->first().ID, 3);
}

TEST_F(ResourcesTest, WorkingWeekAndLeaveOfAResource)
{
    const auto weeks = Resources::WeeksOf(m_db, 1);
    ASSERT_TRUE(weeks);
    ASSERT_EQ(weeks->size(), 1);
    EXPECT_EQ(weeks->first().Days.size(), 21);
    EXPECT_EQ(weeks->first().Days.value("Monday").toInt(), 1);
    EXPECT_EQ(weeks->first().Days.value("Sunday").toInt(), 0);
    EXPECT_EQ(weeks->first().Days.value("FridayEnd").toString(), "17:00:00");
    EXPECT_TRUE(Resources::WeeksOf(m_db, 9)->isEmpty());

    const auto named = Resources::NamedWeeksOf(m_db, 1);
    ASSERT_TRUE(named);
    ASSERT_EQ(named->size(), 1);
    EXPECT_EQ(named->first().FirstName + ' ' + named->first().LastName, "Sample Resource");
    EXPECT_EQ(named->first().Days, weeks->first().Days);

    const auto none = Resources::LeaveOf(m_db, 1);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Away);
    exec("UPDATE tblEmployees SET Away = 1, Leave = '2026-03-01', [Return] = '2026-03-09' WHERE ID = 1");
    const auto leave = Resources::LeaveOf(m_db, 1);
    EXPECT_TRUE(leave->Away);
    EXPECT_EQ(leave->From.toString(), "2026-03-01");
    EXPECT_EQ(leave->To.toString(), "2026-03-09");
    EXPECT_TRUE(Resources::LeaveOf(m_db, 9)->From.isNull()); // no such resource: no leave
    exec("UPDATE tblEmployees SET Away = 'sometimes' WHERE ID = 1");
    EXPECT_THROW(Resources::LeaveOf(m_db, 1), VbError);

    ASSERT_TRUE(m_db.Execute("DROP TABLE tblTimeTable"));
    EXPECT_FALSE(Resources::WeeksOf(m_db, 1).has_value());
    EXPECT_FALSE(Resources::NamedWeeksOf(m_db, 1).has_value());
}

TEST_F(ResourcesTest, ContactsOfResourcesAndCustomers)
{
    exec("INSERT INTO tblCustomers (ID, FirstName, LastName, Mobile) VALUES (10, 'Ann', 'Lee', '0400')");
    exec("UPDATE tblEmployees SET Mobile = '0411' WHERE ID = 1");
    const auto customer = Customers::ContactOf(m_db, 10);
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->FirstName + ' ' + customer->LastName + ' ' + customer->Mobile, "Ann Lee 0400");
    const auto resource = Resources::ContactOf(m_db, 1);
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->FirstName + ' ' + resource->LastName + ' ' + resource->Mobile, "Sample Resource 0411");
    for (const QVariant &missing : {QVariant(99), QVariant()}) {
        EXPECT_FALSE(Customers::ContactOf(m_db, missing).has_value());
        EXPECT_FALSE(Resources::ContactOf(m_db, missing).has_value());
    }
}

TEST_F(ResourcesTest, GoodsAndServicesOfAnAppointment)
{
    exec("INSERT INTO tblGS (ID, GSTitle) VALUES (2, 'Cut'), (3, 'Colour')");
    exec("INSERT INTO tblAppSales (SharedAppID, ServiceID) VALUES (1, 3), (1, 2), (2, 1)");
    QStringList titles = *GoodsServices::TitlesOf(m_db, 1);
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Colour", "Cut"}));
    EXPECT_TRUE(GoodsServices::TitlesOf(m_db, 5)->isEmpty());
    ASSERT_TRUE(m_db.Execute("DROP TABLE tblGS"));
    EXPECT_FALSE(GoodsServices::TitlesOf(m_db, 1).has_value());
}

TEST_F(ResourcesTest, WritesOfTheEditorAreAllOrNothing)
{
    // Without any OrderID the new resource comes first.
    exec("UPDATE tblEmployees SET OrderID = NULL");
    const Resources::WeekColumns week{{"Monday", 1}, {"MondayStart", "09:00:00"}, {"MondayEnd", "00:00:00"}};
    const auto id = Resources::Insert(m_db, {{"FirstName", "Al"}, {"DisplayName", "Al A"}}, week);
    ASSERT_TRUE(id);
    EXPECT_EQ(m_db.ScalarValue("SELECT OrderID || Active FROM tblEmployees WHERE ID = ?", {*id}).toString(), "11");
    EXPECT_EQ(Resources::WeekRowOf(m_db, *id)->value("MondayEnd").toString(), "00:00:00");
    // A week column that does not exist undoes the whole write.
    const int before = m_db.ScalarValue("SELECT Count(*) FROM tblEmployees").toInt();
    EXPECT_FALSE(Resources::Insert(m_db, {{"FirstName", "Bo"}}, {{"Funday", 1}}));
    EXPECT_EQ(m_db.ScalarValue("SELECT Count(*) FROM tblEmployees").toInt(), before);
    EXPECT_FALSE(Resources::Update(m_db, *id, {{"FirstName", "Changed"}}, {{"Funday", 1}}));
    EXPECT_EQ(m_db.ScalarValue("SELECT FirstName FROM tblEmployees WHERE ID = ?", {*id}).toString(), "Al");
    // An update of a resource without a week adds its week row.
    exec("DELETE FROM tblTimeTable WHERE ResourceID = ?", {*id});
    EXPECT_TRUE(Resources::Update(m_db, *id, {{"FirstName", "Al"}}, week));
    EXPECT_TRUE(Resources::WeekRowOf(m_db, *id));
    EXPECT_FALSE(Resources::Update(m_db, 999, {{"FirstName", "Nobody"}}, week));
}

TEST_F(ResourcesTest, CustomersGetTheSexOfTheirTitleOnlyWhereTheGivenOnesHaveNone)
{
    exec("INSERT INTO tblCustomers (ID, FirstName, Title, Sex) VALUES (50, 'a', 2, NULL), (51, 'b', 2, 'F'), "
         "(52, 'c', 3, ''), (53, 'd', NULL, NULL), (54, 'e', 6, NULL)");
    ASSERT_TRUE(Customers::SetSexFromTitle(m_db, {50, 51, 52, 53}));
    auto rs = m_db.OpenRecordset("SELECT Sex FROM tblCustomers WHERE ID >= 50 ORDER BY ID");
    QStringList sexes;
    for (; rs && !rs->Eof(); rs->MoveNext())
        sexes << (rs->IsNull("Sex") ? QStringLiteral("null") : rs->text("Sex"));
    EXPECT_EQ(sexes, (QStringList{"M", "F", "F", "F", "null"}));
}
