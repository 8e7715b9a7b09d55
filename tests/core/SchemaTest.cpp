#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"
#include "quillmark/core/DefaultAdmin.h"
#include "quillmark/core/Schema.h"

#include <QFile>
#include <QStringList>

namespace {

QStringList columnNames(Connection &c, const QString &name)
{
    QStringList names;
    auto rs = c.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {name});
    for (; rs && !rs->Eof(); rs->MoveNext())
        names << rs->text(0);
    return names;
}

QStringList split(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString week()
{
    QStringList cols;
    for (const char *d : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
        cols << QString::fromLatin1(d) << QString::fromLatin1(d) + "Start" << QString::fromLatin1(d) + "End";
    return cols.join(' ');
}

class SchemaTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        const QString conn = TemplateDatabase::Create();
        ASSERT_FALSE(conn.isEmpty());
        ASSERT_TRUE(m_db.Open(conn)) << m_db.LastError().toStdString();
    }
    Connection m_db;
};

} // namespace

// Every table with its columns in their order: the order of tblCustomers, tblEmployees and tblGS
// is what the import and the letter editor offer by position.
TEST_F(SchemaTest, TablesHaveTheirColumnsInOrder)
{
    const std::pair<const char *, QString> tables[] = {
        {"tblAppTimes", "SharedAppID RealDate DateStamp TimeStamp Duration Type ReminderTime ReminderColor ReminderSound ReminderVoice"},
        {"tblAppResources", "SharedAppID ResourceID"},
        {"tblAppCustomers", "SharedAppID CustomerID"},
        {"tblAppType", "SharedAppID Type"},
        {"tblAppTasks", "SharedAppID TaskID Tasks"},
        {"tblAttachments", "SharedAppID Attachments"},
        {"tblAppRepeats", "SharedAppID Repeats"},
        {"tblCancellations", "SharedAppID Cancelled CustID ResourceID TextDate"},
        {"tblAppSales", "ID SharedAppID ResourceID CustomerID ServiceID Price PriceSpecified"},
        {"tblSales", "ID SharedAppID Cash Cheque Card Total CustPaid"},
        {"tblCustomers", "ID Title FirstName LastName Address1 Suburb State PostCode Sex Phone Mobile Email Misc DOB Address2 NoMail Active Attachments"},
        {"tblEmployees", "ID Title FirstName LastName DisplayName Address1 Suburb State PostCode Phone Mobile Email Sex DOB Misc Leave Return Away Active OrderID Attachments"},
        {"tblTimeTable", "ID ResourceID " + week()},
        {"tblUsers", "ID Username Password Permission Question Answer"},
        {"tblSalutions", "ID Title"},
        {"tblGS", "ID GSTitle GSDescription GSItems GSTime GSPrice GSCode Active"},
        {"tblTypes", "ID Type"},
        {"tblTasks", "ID Tasks IsDeleted"},
        {"tblSounds", "ID Sound IsDeleted"},
        {"tblLetters", "ID Title Subject Content IsDeleted"},
        {"tblDailyNotes", "Note TextDate"},
        {"tblSettings", "ID Settings"},
        {"tblSMSBatchs", "ID BatchID LetterID DateTime RealDateTime DeliveryReports"},
        {"tblSMSDeliveries", "ID MsgID BatchID CustomerID ResourceID IsAppConfirmation SharedAppID ErrorCode"},
        {"tblSMSReplies", "ID MsgID ReportStatus Delay Reply"},
        {"tblMailMerge", "ID CustomerID LetterID"},
        {"tblPermissions", "ID Permission"},
    };
    QStringList custom = split("ID CustID");
    for (int i = 1; i <= 20; ++i)
        custom << QString::number(i);

    SchemaEditor editor(m_db);
    QStringList expectedTables;
    for (const auto &[name, cols] : tables) {
        expectedTables << QString::fromLatin1(name);
        EXPECT_EQ(columnNames(m_db, QString::fromLatin1(name)), cols.split(' ')) << name;
    }
    EXPECT_EQ(columnNames(m_db, "tblCustomerCustomInfo"), custom);
    expectedTables << "tblCustomerCustomInfo";

    QStringList actual = editor.Tables();
    actual.removeAll("sqlite_sequence");
    expectedTables.sort(Qt::CaseInsensitive);
    actual.sort(Qt::CaseInsensitive);
    EXPECT_EQ(actual, expectedTables);
}

// Each saved query offers the columns its readers take, under exactly those names.
TEST_F(SchemaTest, SavedQueriesOfferTheColumnsTheirReadersTake)
{
    const std::pair<const char *, QString> views[] = {
        {"qryAppConflicts", "SharedAppID RealDate EmployeeID mTimeStamp mDuration EmployF EmployL"},
        {"qryAppConflictTimeOff", "tblTimeTable.ResourceID EmployF EmployL " + week()},
        {"qryAppConflictCust", "CustomerID RealDate DateStamp TimeStamp Duration FirstName LastName"},
        {"qryAppConflictSickDay", "SharedAppID ResourceID RealDate TimeStamp Duration"},
        {"qryRepeatAppsCustResources", "SharedAppID FirstName LastName mPhone TimeStamp Duration DateStamp DisplayName"},
        {"qryEmployeeApps", "SharedAppID DisplayName"},
        {"qryGS", "SharedAppID GSTitle"},
        {"qryTimeTable", "tblEmployees.ID " + week()},
        {"qryCustomerAppointment", "SharedAppID CustomerID FirstName Lastname"},
        {"qryListProducts", "tblAppSales.SharedAppID ServiceID GSTitle SaleID"},
        {"qryRepeatAppsCust", "SharedAppID CustomerID FirstName LastName"},
        {"qryResourcesUnavilable", "ID DisplayName Away Leave Return OrderID"},
        {"qrySickDay", "ID RealDate SharedAppID TimeStamp Duration FirstName LastName DisplayName"},
        {"qryWaitingList", "SharedAppID DisplayName mRealDate mTimeStamp mDuration TheTitle FirstName LastName"},
        {"qryFutureApps", "SharedAppID DisplayName Type CustomerID Firstname Lastname Duration RealDate Date Start Finish"},
        {"qryWalkins", "SharedAppID DisplayName Type Duration RealDate"},
        {"qryCustomers", "ID Title Sex Lastname Firstname Active"},
        {"qryEmployees", "ID Title Sex LastName Firstname Active"},
        {"qryCustHistory", "CustomerID DateStamp DisplayName GSTitle Price TaskID Tasks"},
        {"qryMarketingCustPeriod", "Date SharedAppID CustomerID FirstName LastName Email Mobile NoMail"},
        {"qryTopCustomers", "CustomerID SumOfPrice FirstName LastName Email Mobile NoMail"},
        {"qryAll", "SharedAppID RealDate tblEmployees.ID tblEmployees.FirstName tblEmployees.LastName tblEmployees.Email tblEmployees.Mobile FirstName LastName Email Mobile"},
        {"qrySalesExport", "ID"},
    };
    SchemaEditor editor(m_db);
    EXPECT_EQ(editor.Views().size(), int(std::size(views)));
    for (const auto &[name, cols] : views) {
        ASSERT_TRUE(editor.HasView(QString::fromLatin1(name))) << name;
        const QStringList actual = columnNames(m_db, QString::fromLatin1(name));
        for (const QString &col : cols.split(' '))
            EXPECT_TRUE(actual.contains(col, Qt::CaseInsensitive)) << name << " lacks " << col.toStdString();
        // Every view can be read.
        EXPECT_TRUE(m_db.OpenRecordset(QStringLiteral("SELECT * FROM \"%1\"").arg(name)) != nullptr)
            << name << ": " << m_db.LastError().toStdString();
    }
    // Positional readers: the search list's first nine fields, the lists' identifier first.
    EXPECT_EQ(columnNames(m_db, "qryFutureApps").mid(0, 3), split("SharedAppID DisplayName Type"));
    EXPECT_EQ(columnNames(m_db, "qryFutureApps").at(8), "Date");
    EXPECT_EQ(columnNames(m_db, "qryCustomers").first(), "ID");
    EXPECT_EQ(columnNames(m_db, "qryEmployees").first(), "ID");
}

TEST_F(SchemaTest, TemplateHoldsTheBuiltInRows)
{
    const std::pair<const char *, const char *> checks[] = {
        {"SELECT count(*) FROM tblCustomers WHERE ID = 1", "1"},
        {"SELECT count(*) FROM tblEmployees WHERE ID = 1 AND Active <> 0", "1"},
        {"SELECT count(*) FROM tblTimeTable WHERE ID = 1 AND ResourceID = 1 AND Monday = 1 AND MondayStart = '08:00:00'", "1"},
        {"SELECT count(*) FROM tblGS WHERE ID = 1", "1"},
        {"SELECT Permission FROM tblUsers WHERE ID = 1", "1"},
        {"SELECT count(*) FROM tblSounds WHERE Sound = ''", "1"},
        {"SELECT count(*) FROM tblSales WHERE SharedAppID = -1", "1"},
        {"SELECT Type FROM tblTypes WHERE ID = 1", "Appointment"},
        {"SELECT group_concat(Title, '|') FROM (SELECT Title FROM tblSalutions ORDER BY ID)",
         "Miss|Mr|Mrs|Ms|Dr (f)|Dr (M)|Prof (f)|Prof (M)"},
        {"SELECT count(*) FROM tblSettings", "19"},
        {"SELECT group_concat(ID, ',') FROM (SELECT ID FROM tblSettings ORDER BY ID)",
         "1,2,3,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"},
        {"SELECT Settings FROM tblSettings WHERE ID = 16", "a"},
        {"SELECT Settings FROM tblSettings WHERE ID = 7", "yyyy-mm-dd"},
        {"SELECT count(*) FROM tblLetters WHERE IsDeleted = 0", "8"},
        {"SELECT count(*) FROM tblAppTimes", "0"},
    };
    for (const auto &[sql, expected] : checks)
        EXPECT_EQ(m_db.ScalarValue(QString::fromLatin1(sql)).toString(), QString::fromLatin1(expected)) << sql;

    // Text compares without regard to case, as Jet did.
    EXPECT_EQ(m_db.ScalarValue("SELECT ID FROM tblSalutions WHERE Title = ?", {"DR (F)"}).toInt(), 5);
}

// The administrator's password is stored only as a salted hash of the configured value.
TEST_F(SchemaTest, AdministratorPasswordIsStoredHashed)
{
    auto rs = m_db.OpenRecordset("SELECT Username, Password FROM tblUsers WHERE ID = 1");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->text("Username"), DefaultAdmin::ShippedUserName());
    const QString stored = rs->text("Password");
    EXPECT_NE(stored, DefaultAdmin::ShippedPassword());
    EXPECT_TRUE(VerifyPassword(stored, DefaultAdmin::ShippedPassword()));
    EXPECT_FALSE(VerifyPassword(stored, DefaultAdmin::ShippedPassword().toLower()));
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblUsers WHERE Username = ?", {"bravo"}).toInt(), 1);
}

// The eight letter templates, byte for byte.
TEST_F(SchemaTest, LetterTemplatesAreStoredExactly)
{
    QFile golden(QStringLiteral(QM_SOURCE_DIR "/tests/core/golden/LetterTemplates.tsv"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(golden.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8);
    auto rs = m_db.OpenRecordset("SELECT Title, Subject, Content FROM tblLetters ORDER BY ID");
    ASSERT_TRUE(rs);
    for (const QString &line : lines) {
        ASSERT_FALSE(rs->Eof());
        const QStringList f = line.split('\t');
        EXPECT_EQ(rs->text("Title"), f.at(0));
        EXPECT_EQ(rs->text("Subject"), f.at(1));
        EXPECT_EQ(rs->text("Content").toUtf8(), f.at(2).toUtf8()) << f.at(0).toStdString();
        rs->MoveNext();
    }
}

TEST(PasswordHashTest, HashesAreSaltedAndVerifyExactly)
{
    SetPasswordHashCost(PasswordHashCost::FastForTests);
    const QString a = HashPassword("Secret pass");
    const QString b = HashPassword("Secret pass");
    SetPasswordHashCost(PasswordHashCost::Interactive);
    EXPECT_NE(a, b);
    EXPECT_TRUE(IsPasswordHash(a));
    EXPECT_TRUE(VerifyPassword(a, "Secret pass"));
    EXPECT_TRUE(VerifyPassword(b, "Secret pass"));
    EXPECT_FALSE(VerifyPassword(a, "secret pass"));
    EXPECT_FALSE(VerifyPassword(a, ""));
    EXPECT_FALSE(VerifyPassword("Secret pass", "Secret pass")); // a password kept in clear never matches
}
