#include "quillmark/core/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"

#include <QFile>

#include <sqlite3.h>

namespace {

using K = Schema::Kind;
using Col = Schema::Column;

Col c(const char *name, K kind, const char *defaultSql = "", Schema::Origin addedBy = Schema::Base,
      bool notNull = false)
{
    return Col{QString::fromLatin1(name), kind, QString::fromLatin1(defaultSql), notNull, addedBy};
}

// A column that the fixed (required) attribute marks.
Col fixed(const char *name, K kind, Schema::Origin addedBy)
{
    return c(name, kind, "", addedBy, true);
}

QList<Col> weekColumns()
{
    QList<Col> cols;
    for (const char *day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}) {
        const QString d = QString::fromLatin1(day);
        cols << Col{d, K::Flag, QStringLiteral("0"), false, Schema::Base}
             << Col{d + QStringLiteral("Start"), K::Time, QString(), false, Schema::Base}
             << Col{d + QStringLiteral("End"), K::Time, QString(), false, Schema::Base};
    }
    return cols;
}

QList<Schema::Table> makeTables()
{
    using S = Schema;
    QList<Schema::Table> t;

    // Appointment tables.
    t << Schema::Table{QStringLiteral("tblAppTimes"),
                       {c("SharedAppID", K::Identifier), c("RealDate", K::Date), c("DateStamp", K::Date),
                        c("TimeStamp", K::Time), c("Duration", K::Time), c("Type", K::Number),
                        c("ReminderTime", K::Time), c("ReminderColor", K::Number),
                        c("ReminderSound", K::Identifier), c("ReminderVoice", K::Number, "0")},
                       S::Base,
                       {QStringLiteral("SharedAppID"), QStringLiteral("RealDate")}};
    t << Schema::Table{QStringLiteral("tblAppResources"),
                       {c("SharedAppID", K::Identifier), c("ResourceID", K::Identifier)},
                       S::Base,
                       {QStringLiteral("SharedAppID"), QStringLiteral("ResourceID")}};
    t << Schema::Table{QStringLiteral("tblAppCustomers"),
                       {c("SharedAppID", K::Identifier), c("CustomerID", K::Identifier)},
                       S::Base,
                       {QStringLiteral("SharedAppID"), QStringLiteral("CustomerID")}};
    t << Schema::Table{QStringLiteral("tblAppType"),
                       {c("SharedAppID", K::Identifier), c("Type", K::Number)},
                       S::Base,
                       {QStringLiteral("SharedAppID")}};
    t << Schema::Table{QStringLiteral("tblAppTasks"),
                       {c("SharedAppID", K::Identifier), c("TaskID", K::Number), c("Tasks", K::Text)},
                       S::Base,
                       {QStringLiteral("SharedAppID")}};
    t << Schema::Table{QStringLiteral("tblAttachments"),
                       {c("SharedAppID", K::Identifier, "0", S::Step1),
                        c("Attachments", K::Memo, "''", S::Step1)},
                       S::Step1,
                       {QStringLiteral("SharedAppID")}};
    t << Schema::Table{QStringLiteral("tblAppRepeats"),
                       {c("SharedAppID", K::Identifier), c("Repeats", K::Text)},
                       S::Base,
                       {QStringLiteral("SharedAppID")}};
    t << Schema::Table{QStringLiteral("tblCancellations"),
                       {c("SharedAppID", K::Identifier), c("Cancelled", K::Flag, "0"),
                        c("CustID", K::Identifier, "0", S::Step1),
                        c("ResourceID", K::Identifier, "0", S::Step1),
                        c("TextDate", K::Text, "'01/01/1980'", S::Step1)},
                       S::Base,
                       {QStringLiteral("SharedAppID")}};

    // Sales.
    t << Schema::Table{QStringLiteral("tblAppSales"),
                       {c("ID", K::AutoNumber), c("SharedAppID", K::Identifier), c("ResourceID", K::Identifier),
                        c("CustomerID", K::Identifier), c("ServiceID", K::Identifier), c("Price", K::Money),
                        c("PriceSpecified", K::Flag, "0", S::Step2)},
                       S::Base,
                       {QStringLiteral("SharedAppID"), QStringLiteral("CustomerID")}};
    t << Schema::Table{QStringLiteral("tblSales"),
                       {c("ID", K::AutoNumber), c("SharedAppID", K::Identifier), c("Cash", K::Money, "0"),
                        c("Cheque", K::Money, "0"), c("Card", K::Money, "0"), c("Total", K::Money, "0"),
                        c("CustPaid", K::Flag, "0", S::Step1)},
                       S::Base,
                       {QStringLiteral("SharedAppID")}};

    // People and catalogue. The customer columns at positions 1 to 13 are those the import offers;
    // the letter editor offers the same positions except 8 and 12 as key words.
    t << Schema::Table{QStringLiteral("tblCustomers"),
                       {c("ID", K::AutoNumber), c("Title", K::Number), c("FirstName", K::Text),
                        c("LastName", K::Text), c("Address1", K::Text), c("Suburb", K::Text),
                        c("State", K::Text), c("PostCode", K::Text), c("Sex", K::Text), c("Phone", K::Text),
                        c("Mobile", K::Text), c("Email", K::Text), c("Misc", K::Memo), c("DOB", K::Date),
                        c("Address2", K::Text), c("NoMail", K::Flag, "0"), c("Active", K::Flag, "1"),
                        c("Attachments", K::Memo, "''", S::Step1)},
                       S::Base,
                       {QStringLiteral("LastName"), QStringLiteral("FirstName")}};
    {
        Schema::Table custom{QStringLiteral("tblCustomerCustomInfo"),
                             {c("ID", K::AutoNumber, "", S::Step5), fixed("CustID", K::Identifier, S::Step5)},
                             S::Step5,
                             {QStringLiteral("CustID")}};
        for (int i = 1; i <= 20; ++i)
            custom.columns << Col{QString::number(i), K::Memo, QString(), false, S::Step5};
        t << custom;
    }
    t << Schema::Table{QStringLiteral("tblEmployees"),
                       {c("ID", K::AutoNumber), c("Title", K::Number), c("FirstName", K::Text),
                        c("LastName", K::Text), c("DisplayName", K::Text), c("Address1", K::Text),
                        c("Suburb", K::Text), c("State", K::Text), c("PostCode", K::Text), c("Phone", K::Text),
                        c("Mobile", K::Text), c("Email", K::Text), c("Sex", K::Flag, "0"), c("DOB", K::Date),
                        c("Misc", K::Text), c("Leave", K::Date), c("Return", K::Date), c("Away", K::Flag, "0"),
                        c("Active", K::Flag, "1"), c("OrderID", K::Number),
                        c("Attachments", K::Memo, "''", S::Step1)},
                       S::Base,
                       {}};
    {
        Schema::Table week{QStringLiteral("tblTimeTable"),
                           {c("ID", K::AutoNumber), c("ResourceID", K::Identifier)},
                           S::Base,
                           {QStringLiteral("ResourceID")}};
        week.columns << weekColumns();
        t << week;
    }
    t << Schema::Table{QStringLiteral("tblUsers"),
                       {c("ID", K::AutoNumber), c("Username", K::Text), c("Password", K::SecretHash),
                        c("Permission", K::Number), c("Question", K::Number), c("Answer", K::SecretHash)},
                       S::Base,
                       {}};
    t << Schema::Table{QStringLiteral("tblSalutions"),
                       {c("ID", K::Key), c("Title", K::Text)}, S::Base, {}};
    t << Schema::Table{QStringLiteral("tblGS"),
                       {c("ID", K::AutoNumber), c("GSTitle", K::Text), c("GSDescription", K::Memo),
                        c("GSItems", K::Number, "0"), c("GSTime", K::Text, "'0:00'"), c("GSPrice", K::Money, "0"),
                        c("GSCode", K::Text, "'0'"), c("Active", K::Flag, "1")},
                       S::Base,
                       {}};
    t << Schema::Table{QStringLiteral("tblTypes"),
                       {c("ID", K::Key), c("Type", K::Text)}, S::Base, {}};

    // Lists and texts.
    t << Schema::Table{QStringLiteral("tblTasks"),
                       {c("ID", K::AutoNumber), c("Tasks", K::Text), c("IsDeleted", K::Flag, "0")}, S::Base, {}};
    t << Schema::Table{QStringLiteral("tblSounds"),
                       {c("ID", K::AutoNumber), c("Sound", K::Text), c("IsDeleted", K::Flag, "0")}, S::Base, {}};
    t << Schema::Table{QStringLiteral("tblLetters"),
                       {c("ID", K::AutoNumber), c("Title", K::Text), c("Subject", K::Text), c("Content", K::Memo),
                        c("IsDeleted", K::Flag, "0", S::Step3)},
                       S::Base,
                       {}};
    t << Schema::Table{QStringLiteral("tblDailyNotes"),
                       {c("Note", K::Memo, "''", S::Step1), c("TextDate", K::Text, "'01/01/1980'", S::Step1)},
                       S::Step1,
                       {QStringLiteral("TextDate")}};
    t << Schema::Table{QStringLiteral("tblSettings"),
                       {c("ID", K::Key), c("Settings", K::Text)}, S::Base, {}};

    // SMS log.
    t << Schema::Table{QStringLiteral("tblSMSReplies"),
                       {c("ID", K::AutoNumber, "", S::Step3), fixed("MsgID", K::Number, S::Step3),
                        fixed("ReportStatus", K::Number, S::Step3), fixed("Delay", K::Number, S::Step3),
                        c("Reply", K::Text, "", S::Step3)},
                       S::Step3,
                       {QStringLiteral("MsgID")}};
    t << Schema::Table{QStringLiteral("tblSMSDeliveries"),
                       {c("ID", K::AutoNumber, "", S::Step3), fixed("MsgID", K::Number, S::Step3),
                        fixed("BatchID", K::Number, S::Step3), fixed("CustomerID", K::Identifier, S::Step3),
                        fixed("ResourceID", K::Identifier, S::Step3), fixed("IsAppConfirmation", K::Flag, S::Step3),
                        fixed("SharedAppID", K::Identifier, S::Step3), fixed("ErrorCode", K::Number, S::Step3)},
                       S::Step3,
                       {QStringLiteral("SharedAppID"), QStringLiteral("MsgID")}};
    t << Schema::Table{QStringLiteral("tblSMSBatchs"),
                       {c("ID", K::AutoNumber, "", S::Step3), fixed("BatchID", K::Number, S::Step3),
                        fixed("LetterID", K::Number, S::Step3), c("DateTime", K::Text, "", S::Step3),
                        c("RealDateTime", K::DateTime, "", S::Version218),
                        c("DeliveryReports", K::Flag, "0", S::Step4)},
                       S::Step3,
                       {}};

    // Named by the program, neither read nor written.
    t << Schema::Table{QStringLiteral("tblMailMerge"),
                       {c("ID", K::AutoNumber), c("CustomerID", K::Identifier), c("LetterID", K::Identifier)},
                       S::Base,
                       {}};
    t << Schema::Table{QStringLiteral("tblPermissions"),
                       {c("ID", K::Key), c("Permission", K::Text)}, S::Base, {}};
    return t;
}

QString weekSelect(const QString &table)
{
    QStringList cols;
    for (const char *day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}) {
        const QString d = QString::fromLatin1(day);
        for (const QString &suffix : {QString(), QStringLiteral("Start"), QStringLiteral("End")})
            cols << QStringLiteral("%1.%2%3 AS %2%3").arg(table, d, suffix);
    }
    return cols.join(QStringLiteral(", "));
}

QList<Schema::View> makeViews()
{
    QList<Schema::View> v;
    auto add = [&v](const char *name, const QString &sql) { v << Schema::View{QString::fromLatin1(name), sql}; };

    // Timed bookings per resource, for the double-booking check.
    add("qryAppConflicts", QStringLiteral(
        "SELECT tblAppTimes.SharedAppID AS SharedAppID, tblAppTimes.RealDate AS RealDate, "
        "tblEmployees.ID AS EmployeeID, tblAppTimes.TimeStamp AS mTimeStamp, "
        "tblAppTimes.Duration AS mDuration, tblEmployees.FirstName AS EmployF, tblEmployees.LastName AS EmployL "
        "FROM tblAppTimes INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID "
        "WHERE tblAppTimes.TimeStamp IS NOT NULL AND tblAppTimes.Duration IS NOT NULL"));

    // Resources with their working week.
    add("qryAppConflictTimeOff", QStringLiteral(
        "SELECT tblTimeTable.ResourceID AS \"tblTimeTable.ResourceID\", tblTimeTable.ResourceID AS ResourceID, "
        "tblEmployees.FirstName AS EmployF, tblEmployees.LastName AS EmployL, %1 "
        "FROM tblTimeTable INNER JOIN tblEmployees ON tblEmployees.ID = tblTimeTable.ResourceID")
        .arg(weekSelect(QStringLiteral("tblTimeTable"))));

    // Customers' appointments and sales (sales have no start time).
    add("qryAppConflictCust", QStringLiteral(
        "SELECT tblAppTimes.SharedAppID AS SharedAppID, tblAppCustomers.CustomerID AS CustomerID, "
        "tblAppTimes.RealDate AS RealDate, tblAppTimes.DateStamp AS DateStamp, tblAppTimes.TimeStamp AS TimeStamp, "
        "tblAppTimes.Duration AS Duration, tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName "
        "FROM tblAppTimes INNER JOIN tblAppCustomers ON tblAppCustomers.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID"));

    // A resource's bookings per day.
    add("qryAppConflictSickDay", QStringLiteral(
        "SELECT tblAppTimes.SharedAppID AS SharedAppID, tblAppResources.ResourceID AS ResourceID, "
        "tblAppTimes.RealDate AS RealDate, tblAppTimes.TimeStamp AS TimeStamp, tblAppTimes.Duration AS Duration "
        "FROM tblAppTimes INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID"));

    // An appointment's customers and resources with its times: one row per customer and resource.
    add("qryRepeatAppsCustResources", QStringLiteral(
        "SELECT tblAppTimes.SharedAppID AS SharedAppID, tblAppCustomers.CustomerID AS CustomerID, "
        "tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName, "
        "CASE WHEN tblCustomers.Mobile IS NULL OR tblCustomers.Mobile = '' THEN tblCustomers.Phone "
        "ELSE tblCustomers.Mobile END AS mPhone, "
        "tblAppTimes.TimeStamp AS TimeStamp, tblAppTimes.Duration AS Duration, tblAppTimes.DateStamp AS DateStamp, "
        "tblAppResources.ResourceID AS ResourceID, tblEmployees.DisplayName AS DisplayName "
        "FROM tblAppTimes INNER JOIN tblAppCustomers ON tblAppCustomers.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID "
        "INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID"));

    // An appointment's resources.
    add("qryEmployeeApps", QStringLiteral(
        "SELECT tblAppResources.SharedAppID AS SharedAppID, tblAppResources.ResourceID AS ResourceID, "
        "tblEmployees.DisplayName AS DisplayName "
        "FROM tblAppResources INNER JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID"));

    // An appointment's goods and services.
    add("qryGS", QStringLiteral(
        "SELECT tblAppSales.SharedAppID AS SharedAppID, tblAppSales.ServiceID AS ServiceID, "
        "tblGS.GSTitle AS GSTitle, tblAppSales.Price AS Price "
        "FROM tblAppSales INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID"));

    // A resource's working week.
    add("qryTimeTable", QStringLiteral(
        "SELECT tblEmployees.ID AS \"tblEmployees.ID\", tblTimeTable.ResourceID AS ResourceID, %1 "
        "FROM tblEmployees INNER JOIN tblTimeTable ON tblTimeTable.ResourceID = tblEmployees.ID")
        .arg(weekSelect(QStringLiteral("tblTimeTable"))));

    // An appointment's customers.
    add("qryCustomerAppointment", QStringLiteral(
        "SELECT tblAppCustomers.SharedAppID AS SharedAppID, tblAppCustomers.CustomerID AS CustomerID, "
        "tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS Lastname "
        "FROM tblAppCustomers INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID"));

    // An appointment's sale lines.
    add("qryListProducts", QStringLiteral(
        "SELECT tblAppSales.SharedAppID AS \"tblAppSales.SharedAppID\", tblAppSales.SharedAppID AS SharedAppID, "
        "tblAppSales.ServiceID AS ServiceID, tblGS.GSTitle AS GSTitle, tblAppSales.ID AS SaleID, "
        "tblAppSales.Price AS Price "
        "FROM tblAppSales LEFT JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID"));

    // Stored repeat series with the customers of their appointment.
    add("qryRepeatAppsCust", QStringLiteral(
        "SELECT tblAppRepeats.SharedAppID AS SharedAppID, tblAppCustomers.CustomerID AS CustomerID, "
        "tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName "
        "FROM tblAppRepeats INNER JOIN tblAppCustomers ON tblAppCustomers.SharedAppID = tblAppRepeats.SharedAppID "
        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID "
        "ORDER BY tblCustomers.FirstName, tblCustomers.LastName"));

    // Active resources with their time off.
    add("qryResourcesUnavilable", QStringLiteral(
        "SELECT tblEmployees.ID AS ID, tblEmployees.DisplayName AS DisplayName, tblEmployees.Away AS Away, "
        "tblEmployees.Leave AS Leave, tblEmployees.Return AS Return, tblEmployees.OrderID AS OrderID "
        "FROM tblEmployees WHERE tblEmployees.Active <> 0"));

    // A resource's appointments and sales of a day with their customers.
    add("qrySickDay", QStringLiteral(
        "SELECT tblEmployees.ID AS ID, tblAppTimes.SharedAppID AS SharedAppID, "
        "tblAppTimes.RealDate AS RealDate, tblAppTimes.TimeStamp AS TimeStamp, tblAppTimes.Duration AS Duration, "
        "tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName, "
        "tblEmployees.DisplayName AS DisplayName "
        "FROM tblAppTimes INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID "
        "LEFT JOIN tblAppCustomers ON tblAppCustomers.SharedAppID = tblAppTimes.SharedAppID "
        "LEFT JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID"));

    // Appointments of a day with resource and customer.
    add("qryWaitingList", QStringLiteral(
        "SELECT tblAppTimes.SharedAppID AS SharedAppID, tblEmployees.DisplayName AS DisplayName, "
        "tblAppTimes.RealDate AS mRealDate, tblAppTimes.TimeStamp AS mTimeStamp, tblAppTimes.Duration AS mDuration, "
        "tblSalutions.Title AS TheTitle, tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName "
        "FROM tblAppTimes INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID "
        "INNER JOIN tblAppCustomers ON tblAppCustomers.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID "
        "LEFT JOIN tblSalutions ON tblSalutions.ID = tblCustomers.Title "
        "WHERE tblAppTimes.TimeStamp IS NOT NULL "
        "ORDER BY tblAppTimes.TimeStamp, tblEmployees.OrderID"));

    // Appointments with customer and resource; the first nine columns are the search list's.
    add("qryFutureApps", QStringLiteral(
        "SELECT tblAppTimes.SharedAppID AS SharedAppID, tblEmployees.DisplayName AS DisplayName, "
        "tblTypes.Type AS Type, tblAppCustomers.CustomerID AS CustomerID, tblCustomers.FirstName AS Firstname, "
        "tblCustomers.LastName AS Lastname, tblCustomers.Mobile AS Mobile, tblAppTimes.TimeStamp AS Start, "
        "tblAppTimes.RealDate AS \"Date\", tblAppTimes.Duration AS Finish, tblAppTimes.RealDate AS RealDate, "
        "tblAppTimes.Duration AS Duration, tblAppResources.ResourceID AS ResourceID "
        "FROM tblAppTimes INNER JOIN tblAppCustomers ON tblAppCustomers.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID "
        "INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID "
        "LEFT JOIN tblTypes ON tblTypes.ID = tblAppTimes.Type "
        "WHERE tblAppTimes.Type = 1 "
        "ORDER BY tblAppTimes.RealDate, tblAppTimes.Duration DESC"));

    // Walk-in sales with the resource credited.
    add("qryWalkins", QStringLiteral(
        "SELECT tblAppTimes.SharedAppID AS SharedAppID, tblEmployees.DisplayName AS DisplayName, "
        "tblTypes.Type AS Type, tblAppTimes.Duration AS Duration, tblAppTimes.RealDate AS RealDate "
        "FROM tblAppTimes LEFT JOIN tblAppResources ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID "
        "LEFT JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID "
        "LEFT JOIN tblTypes ON tblTypes.ID = tblAppTimes.Type "
        "WHERE tblAppTimes.Type = 3"));

    // Customers with the salutation text; read and exported whole.
    add("qryCustomers", QStringLiteral(
        "SELECT tblCustomers.ID AS ID, tblSalutions.Title AS Title, tblCustomers.FirstName AS FirstName, "
        "tblCustomers.LastName AS LastName, tblCustomers.Sex AS Sex, tblCustomers.Phone AS Phone, "
        "tblCustomers.Mobile AS Mobile, tblCustomers.Email AS Email, tblCustomers.Address1 AS Address1, "
        "tblCustomers.Address2 AS Address2, tblCustomers.Suburb AS Suburb, tblCustomers.State AS State, "
        "tblCustomers.PostCode AS PostCode, tblCustomers.DOB AS DOB, tblCustomers.Active AS Active, "
        "tblCustomers.NoMail AS NoMail, tblCustomers.Misc AS Misc "
        "FROM tblCustomers LEFT JOIN tblSalutions ON tblSalutions.ID = tblCustomers.Title"));

    // Resources with the salutation text.
    add("qryEmployees", QStringLiteral(
        "SELECT tblEmployees.ID AS ID, tblSalutions.Title AS Title, tblEmployees.FirstName AS FirstName, "
        "tblEmployees.LastName AS LastName, tblEmployees.DisplayName AS DisplayName, tblEmployees.Sex AS Sex, "
        "tblEmployees.Phone AS Phone, tblEmployees.Mobile AS Mobile, tblEmployees.Email AS Email, "
        "tblEmployees.Address1 AS Address1, tblEmployees.Suburb AS Suburb, tblEmployees.State AS State, "
        "tblEmployees.PostCode AS PostCode, tblEmployees.DOB AS DOB, tblEmployees.Active AS Active, "
        "tblEmployees.Away AS Away, tblEmployees.Leave AS Leave, tblEmployees.Return AS Return, "
        "tblEmployees.OrderID AS OrderID, tblEmployees.Misc AS Misc "
        "FROM tblEmployees LEFT JOIN tblSalutions ON tblSalutions.ID = tblEmployees.Title"));

    // A customer's past sale lines with the resource, the item and the appointment's description.
    add("qryCustHistory", QStringLiteral(
        "SELECT tblAppSales.CustomerID AS CustomerID, tblAppSales.SharedAppID AS SharedAppID, "
        "tblAppTimes.DateStamp AS DateStamp, tblEmployees.DisplayName AS DisplayName, tblGS.GSTitle AS GSTitle, "
        "tblAppSales.Price AS Price, tblAppTasks.TaskID AS TaskID, tblAppTasks.Tasks AS Tasks "
        "FROM tblAppSales INNER JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblAppSales.SharedAppID "
        "LEFT JOIN tblEmployees ON tblEmployees.ID = tblAppSales.ResourceID "
        "LEFT JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
        "LEFT JOIN tblAppTasks ON tblAppTasks.SharedAppID = tblAppSales.SharedAppID "
        "WHERE tblAppTimes.RealDate <= date('now', 'localtime') "
        "ORDER BY tblAppTimes.RealDate DESC, tblAppSales.ID"));

    // Customers with their appointments and sales, by day.
    add("qryMarketingCustPeriod", QStringLiteral(
        "SELECT tblAppTimes.RealDate AS \"Date\", tblAppTimes.SharedAppID AS SharedAppID, "
        "tblAppCustomers.CustomerID AS CustomerID, tblCustomers.FirstName AS FirstName, "
        "tblCustomers.LastName AS LastName, tblCustomers.Email AS Email, tblCustomers.Mobile AS Mobile, "
        "tblCustomers.NoMail AS NoMail "
        "FROM tblAppTimes INNER JOIN tblAppCustomers ON tblAppCustomers.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID"));

    // Customers with the sum of their sale prices.
    add("qryTopCustomers", QStringLiteral(
        "SELECT tblAppSales.CustomerID AS CustomerID, Sum(tblAppSales.Price) AS SumOfPrice, "
        "tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName, tblCustomers.Email AS Email, "
        "tblCustomers.Mobile AS Mobile, tblCustomers.NoMail AS NoMail "
        "FROM tblAppSales INNER JOIN tblCustomers ON tblCustomers.ID = tblAppSales.CustomerID "
        "GROUP BY tblAppSales.CustomerID"));

    // Appointments with their resources.
    add("qryAll", QStringLiteral(
        "SELECT tblAppTimes.SharedAppID AS SharedAppID, tblAppTimes.RealDate AS RealDate, "
        "tblEmployees.ID AS \"tblEmployees.ID\", tblEmployees.FirstName AS \"tblEmployees.FirstName\", "
        "tblEmployees.LastName AS \"tblEmployees.LastName\", tblEmployees.Email AS \"tblEmployees.Email\", "
        "tblEmployees.Mobile AS \"tblEmployees.Mobile\", tblEmployees.ID AS ResourceID, "
        "tblEmployees.FirstName AS FirstName, tblEmployees.LastName AS LastName, tblEmployees.Email AS Email, "
        "tblEmployees.Mobile AS Mobile "
        "FROM tblAppTimes INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID "
        "INNER JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID"));

    // The sales list for export: one row per payment with the appointment's day and first customer.
    add("qrySalesExport", QStringLiteral(
        "SELECT tblSales.ID AS ID, tblSales.SharedAppID AS SharedAppID, tblAppTimes.RealDate AS \"Date\", "
        "tblTypes.Type AS Type, tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName, "
        "tblSales.Cash AS Cash, tblSales.Cheque AS Cheque, tblSales.Card AS Card, tblSales.Total AS Total "
        "FROM tblSales LEFT JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblSales.SharedAppID "
        "LEFT JOIN tblTypes ON tblTypes.ID = tblAppTimes.Type "
        "LEFT JOIN (SELECT SharedAppID, Min(CustomerID) AS CustomerID FROM tblAppCustomers GROUP BY SharedAppID) "
        "AS FirstCustomer ON FirstCustomer.SharedAppID = tblSales.SharedAppID "
        "LEFT JOIN tblCustomers ON tblCustomers.ID = FirstCustomer.CustomerID "
        "WHERE tblSales.SharedAppID > 0 "
        "ORDER BY tblSales.ID"));
    return v;
}

QList<Schema::Letter> makeLetters()
{
    return {
        {QStringLiteral(R"(SMS Appointment Confirmation 1)"), QStringLiteral(R"(SMS Appointment confirmation 1)"),
         QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 MS Sans Serif;}}\viewkind4\uc1\pard\lang1033\f0\fs17 Hi <<FirstName>>, (your company name) confirming your appointment on <<AppointmentDate>> at <<TimeStart>>. Reply with YES to Confirm, NO to Cancel or call (your phone number).\par })")},
        {QStringLiteral(R"(SMS Appointment Confirmation 2)"), QStringLiteral(R"(SMS Appointment confirmation 2)"),
         QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 MS Sans Serif;}}\viewkind4\uc1\pard\lang1033\f0\fs17 Hi <<FirstName>>, (your company name) confirming your <<AppointmentDate>> appointment at <<TimeStart>>. Reply with YES to Confirm, NO to Cancel or call (your phone number).\par })")},
        {QStringLiteral(R"(Appointment confirmation)"), QStringLiteral(R"(Appointment confirmation)"),
         QStringLiteral(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 MS Sans Serif;}}\viewkind4\uc1\pard\lang1033\f0\fs17 Dear <<Title>> <<FirstName>> <<LastName>>, \par \par This a friendly reminder to confirm your appointment at <<TimeStart>> till <<TimeEnd>> on <<AppointmentDate>>.\par \par Yours sincerely, \par \par YOUR STORE.\par })")},
        {QStringLiteral(R"(SMS Advertisement)"), QStringLiteral(R"(SMS Advertisement)"),
         QStringLiteral(R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fnil\fcharset0 MS Sans Serif;}}\viewkind4\uc1\pard\f0\fs17 Hi <<FirstName>>|| COMPANY are offering 25% discounts on PRODUCT until end of MONTH. Keep this SMS to receive discount!\par })")},
        {QStringLiteral(R"(SMS Marketing / Promotion Message)"), QStringLiteral(R"(SMS Marketing / Promotion Message)"),
         QStringLiteral(R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fnil\fcharset0 MS Sans Serif;}}\viewkind4\uc1\pard\f0\fs17 Hi <<FirstName>>, (your company name) is offering 30% off all Product for this week only! Keep this msg to redeem offer.\par })")},
        {QStringLiteral(R"(SMS Staff Meeting Reminder)"), QStringLiteral(R"(SMS Staff Meeting Reminder)"),
         QStringLiteral(R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fnil\fcharset0 MS Sans Serif;}}\viewkind4\uc1\pard\f0\fs17 Hi <<FirstName>>, this is reminder that we have a staff meeting on <<AppointmentDate>> at <<TimeStart>>. See you there!\par \par })")},
        {QStringLiteral(R"(Birthday Message And Offer 1)"), QStringLiteral(R"(SMS Birthday Message And Offer)"),
         QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 MS Sans Serif;}}\viewkind4\uc1\pard\lang1033\f0\fs17 Hi <<FirstName>>, Happy Bday from (your company name) . As a gift we are offering you 40% off all treatments this week. Keep this msg to redeem offer. Have a Great Day!\par })")},
        {QStringLiteral(R"(Birthday Message And Offer 2)"), QStringLiteral(R"(Birthday Message And Offer 2)"),
         QStringLiteral(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 MS Sans Serif;}}\viewkind4\uc1\pard\lang1033\f0\fs17 Hi <<FirstName>>, (your company name) wishes you a Happy Bday. As a gift we would like to offer you 40% off all treatments for this week only.  Have a Great Day!\par })")},
    };
}

bool setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QString Schema::declaredType(Kind kind)
{
    switch (kind) {
    case Kind::Identifier:
    case Kind::Number:
    case Kind::Flag:
        return QStringLiteral("INTEGER");
    case Kind::AutoNumber:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case Kind::Key:
        return QStringLiteral("INTEGER PRIMARY KEY");
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime:
    case Kind::SecretHash:
        return QStringLiteral("TEXT");
    case Kind::Money:
        return QStringLiteral("REAL");
    case Kind::Text:
    case Kind::Memo:
        return QStringLiteral("TEXT COLLATE NOCASE");
    }
    return QStringLiteral("TEXT");
}

const QList<Schema::Table> &Schema::tables()
{
    static const QList<Table> all = makeTables();
    return all;
}

const Schema::Table *Schema::table(const QString &name)
{
    for (const Table &t : tables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const Schema::Column *Schema::column(const QString &tableName, const QString &columnName)
{
    const Table *t = table(tableName);
    if (!t)
        return nullptr;
    for (const Column &col : t->columns) {
        if (col.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &col;
    }
    return nullptr;
}

const QList<Schema::View> &Schema::views()
{
    static const QList<View> all = makeViews();
    return all;
}

const QList<Schema::Letter> &Schema::letterTemplates()
{
    static const QList<Letter> all = makeLetters();
    return all;
}

QString Schema::columnsDdl(const Table &t, Origins parts)
{
    QStringList cols;
    for (const Column &col : t.columns) {
        if (!(parts & origin(col.addedBy)))
            continue;
        QString def = SchemaEditor::QuoteIdentifier(col.name) + QLatin1Char(' ') + declaredType(col.kind);
        if (col.notNull)
            def += QStringLiteral(" NOT NULL");
        if (!col.defaultSql.isEmpty())
            def += QStringLiteral(" DEFAULT ") + col.defaultSql;
        cols << def;
    }
    return cols.join(QStringLiteral(", "));
}

const QList<Schema::CoveringIndex> &Schema::coveringIndexes()
{
    auto cols = [](std::initializer_list<const char *> names) {
        QStringList list;
        for (const char *n : names)
            list << QString::fromLatin1(n);
        return list;
    };
    static const QList<CoveringIndex> all{
        {QStringLiteral("idx_tblAppTimes_day"), QStringLiteral("tblAppTimes"),
         cols({"RealDate", "TimeStamp", "Duration", "SharedAppID"}), QString()},
        // The rows the DateStamp refresh changes: none while every writer keeps the copy.
        {QStringLiteral("idx_tblAppTimes_stale"), QStringLiteral("tblAppTimes"), cols({"RealDate"}),
         QStringLiteral("[DateStamp] IS NOT [RealDate]")},
        // The walk-in sales the find window lists from a day on, without reading the day's
        // appointments.
        {QStringLiteral("idx_tblAppTimes_walkins"), QStringLiteral("tblAppTimes"), cols({"RealDate"}),
         QStringLiteral("[Type] = 3")},
        {QStringLiteral("idx_tblAppResources_app"), QStringLiteral("tblAppResources"),
         cols({"SharedAppID", "ResourceID"}), QString()},
        {QStringLiteral("idx_tblAppResources_resource"), QStringLiteral("tblAppResources"),
         cols({"ResourceID", "SharedAppID"}), QString()},
        {QStringLiteral("idx_tblAppCustomers_app"), QStringLiteral("tblAppCustomers"),
         cols({"SharedAppID", "CustomerID"}), QString()},
        {QStringLiteral("idx_tblAppCustomers_customer"), QStringLiteral("tblAppCustomers"),
         cols({"CustomerID", "SharedAppID"}), QString()},
    };
    return all;
}

QStringList Schema::indexStatements(const Table &t)
{
    QStringList statements;
    for (const CoveringIndex &index : coveringIndexes()) {
        if (index.table.compare(t.name, Qt::CaseInsensitive) != 0)
            continue;
        QStringList quoted;
        for (const QString &col : index.columns)
            quoted << SchemaEditor::QuoteIdentifier(col);
        statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                              .arg(SchemaEditor::QuoteIdentifier(index.name), SchemaEditor::QuoteIdentifier(t.name),
                                   quoted.join(QStringLiteral(", ")))
                          + (index.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + index.where);
    }
    for (const QString &col : t.indexedColumns) {
        statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                          .arg(SchemaEditor::QuoteIdentifier(QStringLiteral("idx_%1_%2").arg(t.name, col)),
                               SchemaEditor::QuoteIdentifier(t.name), SchemaEditor::QuoteIdentifier(col));
    }
    return statements;
}

QList<Schema::Row> Schema::builtInRows(const QString &adminUserName, const QString &adminPasswordHash)
{
    QList<Row> rows;
    auto row = [&rows](const char *table, QStringList columns, QVariantList values, Origin addedBy = Base) {
        rows << Row{QString::fromLatin1(table), std::move(columns), std::move(values), addedBy};
    };

    // The walk-in customer: left out of marketing.
    row("tblCustomers",
        {QStringLiteral("ID"), QStringLiteral("Title"), QStringLiteral("FirstName"), QStringLiteral("LastName"),
         QStringLiteral("NoMail"), QStringLiteral("Active")},
        {1, 1, QStringLiteral("Walk-in"), QStringLiteral("Customer"), 1, 1});

    // The sample resource with its working week.
    row("tblEmployees",
        {QStringLiteral("ID"), QStringLiteral("Title"), QStringLiteral("FirstName"), QStringLiteral("LastName"),
         QStringLiteral("DisplayName"), QStringLiteral("Sex"), QStringLiteral("Leave"), QStringLiteral("Return"),
         QStringLiteral("Away"), QStringLiteral("Active"), QStringLiteral("OrderID")},
        {1, 2, QStringLiteral("Sample"), QStringLiteral("Resource"), QStringLiteral("Resource 1"), 0,
         QStringLiteral("1980-01-01"), QStringLiteral("1980-01-01"), 0, 1, 1});
    {
        QStringList cols{QStringLiteral("ID"), QStringLiteral("ResourceID")};
        QVariantList vals{1, 1};
        for (const char *day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}) {
            const QString d = QString::fromLatin1(day);
            const bool works = d != QLatin1String("Saturday") && d != QLatin1String("Sunday");
            cols << d << d + QStringLiteral("Start") << d + QStringLiteral("End");
            vals << (works ? 1 : 0) << QStringLiteral("08:00:00") << QStringLiteral("17:00:00");
        }
        rows << Row{QStringLiteral("tblTimeTable"), cols, vals, Base};
    }

    row("tblGS",
        {QStringLiteral("ID"), QStringLiteral("GSTitle"), QStringLiteral("GSDescription"), QStringLiteral("GSItems"),
         QStringLiteral("GSTime"), QStringLiteral("GSPrice"), QStringLiteral("GSCode"), QStringLiteral("Active")},
        {1, QStringLiteral("Unspecified"), QString(), 0, QStringLiteral("0:00"), 0.0, QStringLiteral("0"), 1});

    // The primary administrator: the password is stored only as its hash.
    row("tblUsers",
        {QStringLiteral("ID"), QStringLiteral("Username"), QStringLiteral("Password"), QStringLiteral("Permission"),
         QStringLiteral("Question")},
        {1, adminUserName, adminPasswordHash, 1, 1});

    const char *salutations[] = {"Miss", "Mr", "Mrs", "Ms", "Dr (f)", "Dr (M)", "Prof (f)", "Prof (M)"};
    for (int i = 0; i < 8; ++i)
        row("tblSalutions", {QStringLiteral("ID"), QStringLiteral("Title")}, {i + 1, QString::fromLatin1(salutations[i])});

    row("tblTypes", {QStringLiteral("ID"), QStringLiteral("Type")}, {1, QStringLiteral("Appointment")});
    row("tblTypes", {QStringLiteral("ID"), QStringLiteral("Type")}, {2, QStringLiteral("Customer Sale")});
    row("tblTypes", {QStringLiteral("ID"), QStringLiteral("Type")}, {3, QStringLiteral("Walk-in Sale")});

    const char *permissions[] = {"Administrator", "Edit & View Reports", "Edit", "View"};
    for (int i = 0; i < 4; ++i)
        row("tblPermissions", {QStringLiteral("ID"), QStringLiteral("Permission")}, {i + 1, QString::fromLatin1(permissions[i])});

    // The blank sound: no sound in the reminder lists.
    row("tblSounds", {QStringLiteral("ID"), QStringLiteral("Sound"), QStringLiteral("IsDeleted")}, {1, QString(""), 0});

    // The placeholder payment that keeps tblSales from being empty.
    row("tblSales",
        {QStringLiteral("SharedAppID"), QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Card"),
         QStringLiteral("Total"), QStringLiteral("CustPaid")},
        {-1, 0.0, 0.0, 0.0, 0.0, 1});

    // The positional settings, in ID order (rows 1 to 3 below 5, rows 4 to 19 at 5 to 20).
    const std::pair<int, const char *> settings[] = {
        {1, "8"},           // DayStartHour
        {2, "18"},          // DayFinishHour
        {3, "4"},           // SlotsPerHour: 15-minute slots
        {5, "300"},         // CellHeight, twips
        {6, "1800"},        // CellWidth, twips
        {7, "yyyy-mm-dd"},  // SQL date format
        {8, "1"},           // Show Login On Start Up
        {9, "1"},           // Scroll To Time Of Day On Date Change
        {10, "0"},          // Skip Weekends When Navigating
        {11, "60"},         // Default Waiting List Duration
        {12, "0"},          // Reports need re-authorisation
        {13, "30"},         // Default Appointment Duration
        {14, "0"},          // carried through unchanged
        {15, "1"},          // New Appointment Times Snap To Grid
        {16, "a"},          // skin: Blue
        {17, "0"},          // last exported invoice number
        {18, "0"},          // No Helpful Message Prompts
        {19, "1"},          // Show Sales
        {20, "1"},          // Show Appointments
    };
    for (const auto &[id, value] : settings)
        row("tblSettings", {QStringLiteral("ID"), QStringLiteral("Settings")}, {id, QString::fromLatin1(value)});

    for (const Letter &l : letterTemplates()) {
        row("tblLetters", {QStringLiteral("Title"), QStringLiteral("Subject"), QStringLiteral("Content")},
            {l.title, l.subject, l.content}, Step3);
    }
    return rows;
}

bool Schema::populate(Connection &connection, const CreateOptions &options, QString *error)
{
    Transaction transaction(connection);
    if (!transaction.Active())
        return setError(error, connection.LastError());

    SchemaEditor editor(connection);
    for (const Table &t : tables()) {
        if (!(options.parts & origin(t.addedBy)))
            continue;
        if (!editor.CreateTable(t.name, columnsDdl(t, options.parts)))
            return setError(error, t.name + QStringLiteral(": ") + editor.LastError());
        for (const QString &statement : indexStatements(t)) {
            if (!connection.Execute(statement))
                return setError(error, t.name + QStringLiteral(": ") + connection.LastError());
        }
    }
    for (const View &v : views()) {
        if (!connection.Execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(SchemaEditor::QuoteIdentifier(v.name), v.selectSql)))
            return setError(error, v.name + QStringLiteral(": ") + connection.LastError());
    }
    for (const Row &r : builtInRows(options.adminUserName, options.adminPasswordHash)) {
        const Table *t = table(r.table);
        if (!t || !(options.parts & origin(t->addedBy)) || !(options.parts & origin(r.addedBy)))
            continue;
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < r.columns.size(); ++i) {
            const Column *col = column(r.table, r.columns.at(i));
            if (!col || !(options.parts & origin(col->addedBy)))
                continue;
            names << SchemaEditor::QuoteIdentifier(col->name);
            marks << QStringLiteral("?");
            values << r.values.at(i);
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(SchemaEditor::QuoteIdentifier(t->name), names.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", ")));
        if (!connection.Execute(sql, values))
            return setError(error, r.table + QStringLiteral(": ") + connection.LastError());
    }
    if (!transaction.Commit())
        return setError(error, connection.LastError());
    return true;
}

bool Schema::createDatabase(const QString &path, const CreateOptions &options, QString *error)
{
    if (QFile::exists(path) && !QFile::remove(path))
        return setError(error, QStringLiteral("Cannot replace %1").arg(path));

    // The connection layer never creates a file, so the empty database is made here.
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "CREATE TABLE qm_new (x); DROP TABLE qm_new;", nullptr, nullptr, nullptr); // writes the header
    const QString openError = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        return setError(error, openError);

    Connection connection;
    if (!connection.OpenFile(path))
        return setError(error, connection.LastError());
    const bool ok = populate(connection, options, error);
    connection.Close();
    if (!ok)
        QFile::remove(path);
    return ok;
}
