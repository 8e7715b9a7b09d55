#include "DemoData.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <QTime>
#include <QVariantList>

namespace {

struct Person
{
    int title;
    const char *first;
    const char *last;
};

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool MakeDemoDatabase(const QString &templatePath, const QString &target, const QDate &today, QString *error)
{
    QFile::remove(target);
    if (!QFile::copy(templatePath, target))
        return fail(error, QStringLiteral("cannot copy %1 to %2").arg(templatePath, target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    Connection db;
    if (!db.OpenFile(target))
        return fail(error, db.LastError());
    Transaction transaction(db);
    auto run = [&](const QString &sql, const QVariantList &values) {
        if (!db.Execute(sql, values))
            throw std::runtime_error(db.LastError().toStdString());
    };

    try {
        // Resources 2 and 3 beside the template's sample resource, with their working weeks.
        const Person resources[] = {{3, "Anna", "Walsh"}, {2, "Tom", "Nguyen"}};
        for (int i = 0; i < 2; ++i) {
            const int id = i + 2;
            const Person &r = resources[i];
            run(QStringLiteral("INSERT INTO tblEmployees (ID, Title, FirstName, LastName, DisplayName, Phone, Mobile, "
                               "Email, Sex, Leave, Return, Away, Active, OrderID) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?)"),
                {id, r.title, QString::fromLatin1(r.first), QString::fromLatin1(r.last), QString::fromLatin1(r.first),
                 QStringLiteral("9555 010%1").arg(id), QStringLiteral("0400 000 00%1").arg(id),
                 QStringLiteral("%1@example.com").arg(QString::fromLatin1(r.first).toLower()), i == 0 ? 1 : 0,
                 QDate(1980, 1, 1), QDate(1980, 1, 1), id});
            QString columns = QStringLiteral("ResourceID");
            QString marks = QStringLiteral("?");
            QVariantList values{id};
            for (const char *day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}) {
                const QString d = QString::fromLatin1(day);
                const bool works = d != QLatin1String("Sunday") && (d != QLatin1String("Saturday") || id == 3);
                columns += QStringLiteral(", %1, %1Start, %1End").arg(d);
                marks += QStringLiteral(", ?, ?, ?");
                values << (works ? 1 : 0) << QTime(id == 2 ? 9 : 8, 0) << QTime(id == 2 ? 17 : 16, 0);
            }
            run(QStringLiteral("INSERT INTO tblTimeTable (%1) VALUES (%2)").arg(columns, marks), values);
        }

        const Person customers[] = {{3, "Mary", "Jones"},   {2, "Peter", "Smith"}, {4, "Linda", "Brown"},
                                    {2, "David", "Taylor"}, {1, "Sarah", "Wilson"}, {3, "Karen", "Martin"}};
        const char *suburbs[] = {"Richmond", "Carlton", "Fitzroy", "Kew", "Hawthorn", "Brunswick"};
        for (int i = 0; i < 6; ++i) {
            const Person &c = customers[i];
            run(QStringLiteral("INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Address1, Suburb, State, "
                               "PostCode, Sex, Phone, Mobile, Email, Misc, NoMail, Active) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1)"),
                {i + 2, c.title, QString::fromLatin1(c.first), QString::fromLatin1(c.last),
                 QStringLiteral("%1 Demo Street").arg(10 + i * 7), QString::fromLatin1(suburbs[i]),
                 QStringLiteral("State"), QStringLiteral("30%1").arg(10 + i),
                 c.title == 2 ? QStringLiteral("M") : QStringLiteral("F"), QStringLiteral("9555 02%1").arg(10 + i),
                 QStringLiteral("0411 111 1%1").arg(10 + i),
                 QStringLiteral("%1.%2@example.com").arg(QString::fromLatin1(c.first).toLower(),
                                                         QString::fromLatin1(c.last).toLower()),
                 QStringLiteral("Demo customer")});
        }

        struct Item
        {
            const char *title;
            const char *description;
            const char *time;
            double price;
            const char *code;
        };
        const Item items[] = {{"Consultation", "First consultation", "0:30", 45.0, "C01"},
                              {"Standard Treatment", "Treatment of one hour", "1:00", 80.0, "T01"},
                              {"Long Treatment", "Treatment of ninety minutes", "1:30", 115.0, "T02"},
                              {"Follow-up", "Follow-up visit", "0:30", 35.0, "F01"},
                              {"Care Product", "Take-home care product", "0:00", 24.5, "P01"}};
        for (int i = 0; i < 5; ++i) {
            const Item &g = items[i];
            run(QStringLiteral("INSERT INTO tblGS (ID, GSTitle, GSDescription, GSItems, GSTime, GSPrice, GSCode, Active) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                {i + 2, QString::fromLatin1(g.title), QString::fromLatin1(g.description), i == 4 ? 1 : 0,
                 QString::fromLatin1(g.time), g.price, QString::fromLatin1(g.code)});
        }

        // Appointments on the working days from two weeks back to two weeks ahead; those of the
        // days gone by are paid.
        const int minutes[] = {30, 60, 90, 30};
        int shared = db.ScalarValue(QStringLiteral("SELECT COALESCE(MAX(SharedAppID), 0) FROM tblAppTimes")).toInt();
        int n = 0;
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        for (QDate day = monday.addDays(-14); day < monday.addDays(21); day = day.addDays(1)) {
            if (day.dayOfWeek() > 5)
                continue;
            for (int slot = 0; slot < 3; ++slot, ++n) {
                const int resource = 1 + (n % 3);
                const int customer = 2 + (n % 6);
                const int item = 2 + (n % 4);
                const QTime start(9 + slot * 2 + (n % 2), (n % 3) == 1 ? 30 : 0);
                const QTime finish = start.addSecs(minutes[item - 2] * 60);
                ++shared;
                run(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type, "
                                   "ReminderColor, ReminderSound, ReminderVoice) VALUES (?, ?, ?, ?, ?, 1, 0, 0, 0)"),
                    {shared, day, day, start, finish});
                run(QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (?, ?)"), {shared, resource});
                run(QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (?, ?)"), {shared, customer});
                run(QStringLiteral("INSERT INTO tblAppType (SharedAppID, Type) VALUES (?, 1)"), {shared});
                run(QStringLiteral("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (?, 0, ?)"),
                    {shared, QString::fromLatin1(items[item - 2].title)});
                run(QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price, "
                                   "PriceSpecified) VALUES (?, ?, ?, ?, ?, 0)"),
                    {shared, resource, customer, item, items[item - 2].price});
                if (day < today) {
                    const double price = items[item - 2].price;
                    run(QStringLiteral("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) "
                                       "VALUES (?, ?, 0, ?, ?, 1)"),
                        {shared, n % 2 ? price : 0.0, n % 2 ? 0.0 : price, price});
                }
            }
            // A product sold over the counter now and then.
            if (day < today && day.dayOfWeek() == 3) {
                ++shared;
                const int customer = 2 + (n % 6);
                run(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, Duration, Type, ReminderColor, "
                                   "ReminderSound, ReminderVoice) VALUES (?, ?, ?, ?, 2, 0, 0, 0)"),
                    {shared, day, day, QTime(15, 45)});
                run(QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (?, 1)"), {shared});
                run(QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (?, ?)"), {shared, customer});
                run(QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price, "
                                   "PriceSpecified) VALUES (?, 1, ?, 6, ?, 0)"),
                    {shared, customer, items[4].price});
                run(QStringLiteral("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) "
                                   "VALUES (?, ?, 0, 0, ?, 1)"),
                    {shared, items[4].price, items[4].price});
            }
        }
    } catch (const std::exception &e) {
        return fail(error, QString::fromStdString(e.what()));
    }
    if (!transaction.Commit())
        return fail(error, db.LastError());
    db.Close();
    return true;
}
