#include "ShopHistory.h"

#include "platform/db/Connection.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace ShopHistory {

namespace {

// The generated bookings: 100 + i for i from 1 to 240, one every 8th day around the three weeks,
// every tenth a customer sale and every tenth from the fifth a walk-in sale.
const QString kNumbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 240) ");
const QString kKind = QStringLiteral("CASE i % 10 WHEN 0 THEN 2 WHEN 5 THEN 3 ELSE 1 END");
const QString kDay = QStringLiteral("date('2026-03-01', '+' || ((i * 8) % 21) || ' days')");
const QString kStart = QStringLiteral("time('09:00:00', '+' || ((i * 3) % 16 * 30) || ' minutes')");

} // namespace

bool Fill(Connection &cn)
{
    const QStringList statements{
        QStringLiteral("INSERT INTO tblEmployees (ID, Title, FirstName, LastName, DisplayName, Email, Mobile, Active, "
                       "OrderID) VALUES "
                       "(2, 1, 'Alma', 'Reyes', 'Alma R', 'alma@shop', '0401', 1, 2), "
                       "(3, 2, 'Ben', 'Ng', 'Ben N', NULL, '0402', 1, 3), "
                       "(4, 3, 'Cleo', 'Ortiz', 'Cleo O', 'cleo@shop', NULL, 1, 4), "
                       "(5, 2, 'Dev', 'Patel', 'Dev P', 'dev@shop', '0404', 1, 5), "
                       "(6, 4, 'Ema', 'Quinn', 'Ema Q', '', '', 1, 6), "
                       "(7, 2, 'Finn', 'Roth', 'Finn R', 'finn@shop', '0407', 0, 7)"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 41) "
                       "INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Email, Mobile, NoMail, Active) "
                       "SELECT i, 1 + i % 8, substr('AnnBeaCalDeeEve', 1 + (i % 5) * 3, 3), "
                       "substr('SmithJonesBrownLeeXX', 1 + (i % 4) * 5, 5) || (i % 3), 'c' || i || '@mail', "
                       "'04' || (1000 + i), i % 7 = 0, 1 FROM n"),
        QStringLiteral("INSERT INTO tblGS (ID, GSTitle, GSPrice, Active) VALUES (2, 'Cut', 30, 1), "
                       "(3, 'Colour', 55.5, 1), (4, 'Wax', 12.25, 1)"),

        // The generated bookings: appointments timed on the half hour, sales with only a time of sale.
        kNumbers
            + QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type) "
                             "SELECT 100 + i, %1, %1, CASE WHEN %2 = 1 THEN %3 END, "
                             "CASE WHEN %2 = 1 THEN time(%3, '+' || (30 + (i % 3 = 0) * 30) || ' minutes') "
                             "ELSE time('12:00:00', '+' || i || ' minutes') END, %2 FROM n")
                  .arg(kDay, kKind, kStart),
        kNumbers
            + QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) SELECT 100 + i, 2 + i % 5 FROM n"),
        // Second resources: the inactive one, the sample resource, and one missing from tblEmployees.
        kNumbers
            + QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) "
                             "SELECT 100 + i, CASE WHEN i % 11 = 0 THEN 7 WHEN i % 13 = 0 THEN 1 ELSE 9 END "
                             "FROM n WHERE i % 11 = 0 OR i % 13 = 0 OR i % 17 = 0"),
        // Walk-in sales are the walk-in customer's; one booking's customer is missing.
        kNumbers
            + QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) "
                             "SELECT 100 + i, CASE WHEN %1 = 3 THEN 1 WHEN i = 77 THEN 99 ELSE 2 + (i * 13) % 40 END "
                             "FROM n")
                  .arg(kKind),
        kNumbers
            + QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) SELECT 100 + i, 2 + i % 40 "
                             "FROM n WHERE i % 9 = 0"),
        kNumbers
            + QStringLiteral("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) SELECT 100 + i, -1, 'Note ' || i "
                             "FROM n WHERE i % 4 = 1"),

        // Identical bookings, each pair or group at one resource, day, start and finish.
        QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type) VALUES "
                       "(501, '2026-03-04', '2026-03-04', '10:00:00', '11:00:00', 1), "
                       "(502, '2026-03-04', '2026-03-04', '10:00:00', '11:00:00', 1), "
                       "(503, '2026-03-05', '2026-03-05', '14:00:00', '14:30:00', 1), "
                       "(504, '2026-03-05', '2026-03-05', '14:00:00', '14:30:00', 1), "
                       "(505, '2026-03-05', '2026-03-05', '14:00:00', '14:30:00', 1), "
                       "(506, '2026-03-06', '2026-03-06', '11:00:00', '12:00:00', 1), "
                       "(507, '2026-03-06', '2026-03-06', '11:00:00', '12:00:00', 1), "
                       "(508, '2026-03-06', '2026-03-06', '11:00:00', '12:30:00', 1), "
                       "(509, '2026-03-06', '2026-03-06', '11:00:00', '12:00:00', 1), "
                       "(510, '2026-03-06', '2026-03-06', '15:00:00', '16:00:00', 1), "
                       "(511, '2026-03-06', '2026-03-06', '15:00:00', '16:00:00', 1), "
                       "(512, '2026-03-07', '2026-03-07', '09:00:00', '09:30:00', 1), "
                       "(513, '2026-03-07', '2026-03-07', '09:00:30', '09:30:00', 1), "
                       "(514, '2026-03-07', '2026-03-07', '13:00:00', '13:30:00', 1), "
                       "(515, '2026-03-07', '2026-03-07', '13:00:00', '13:30:00', 1), "
                       "(516, '2026-03-08', '2026-03-08', '10:00:00', '10:30:00', 1), "
                       "(516, '2026-03-09', '2026-03-09', '10:00:00', '10:30:00', 1), "
                       "(517, '2026-03-09', '2026-03-09', '10:00:00', '10:30:00', 1), "
                       "(518, '2026-03-10', '2026-03-10', NULL, '10:00:00', 2), "
                       "(519, '2026-03-10', '2026-03-10', '09:00:00', '10:00:00', 1), "
                       "(520, '2026-03-11', '2026-03-11', '16:00:00', '17:00:00', 1), "
                       "(521, '2026-03-11', '2026-03-11', '16:00:00', '17:00:00', 1), "
                       "(521, '2026-03-11', '2026-03-11', '16:00:00', '17:00:00', 1), "
                       "(522, '2026-03-11', '2026-03-11', '16:00:00', '17:00:00', 1)"),
        QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES "
                       "(501, 3), (502, 3), (503, 4), (504, 4), (505, 4), (506, 2), (506, 5), (507, 2), (507, 5), "
                       "(508, 2), (509, 2), (510, 6), (511, 7), (512, 6), (513, 6), (514, 9), (515, 9), (516, 3), "
                       "(517, 3), (518, 4), (519, 4), (520, 5), (521, 5), (522, 5)"),
        QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) "
                       "SELECT DISTINCT SharedAppID, 2 + SharedAppID % 40 FROM tblAppTimes WHERE SharedAppID > 500"),

        // Sale lines: every third booking and every sale, some with a second resource's line, a
        // missing goods item or a missing customer.
        QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price) "
                       "SELECT r.SharedAppID, r.ResourceID, c.CustomerID, "
                       "CASE WHEN r.SharedAppID % 15 = 0 THEN 77 ELSE 2 + r.SharedAppID % 3 END, "
                       "20 + (r.SharedAppID % 4) * 12.5 "
                       "FROM tblAppResources r JOIN (SELECT SharedAppID, min(CustomerID) AS CustomerID "
                       "FROM tblAppCustomers GROUP BY SharedAppID) c ON c.SharedAppID = r.SharedAppID "
                       "JOIN tblAppTimes t ON t.SharedAppID = r.SharedAppID "
                       "WHERE (r.SharedAppID % 3 = 0 OR t.Type > 1 OR r.SharedAppID IN (506, 503)) "
                       "AND r.ResourceID BETWEEN 2 AND 6 ORDER BY r.SharedAppID, r.ResourceID"),
        QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price) "
                       "SELECT SharedAppID, 2 + (SharedAppID + 1) % 5, "
                       "CASE WHEN SharedAppID % 21 = 0 THEN 98 ELSE 2 + SharedAppID % 40 END, 4, 12.25 "
                       "FROM tblAppTimes WHERE SharedAppID % 6 = 0 GROUP BY SharedAppID ORDER BY SharedAppID"),
        // Payments: one per sale with its lines' total, a second one for every twelfth, every
        // fourth unpaid; sales of a resource without a line of its own.
        QStringLiteral("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) "
                       "SELECT SharedAppID, CASE SharedAppID % 3 WHEN 0 THEN s ELSE 0 END, "
                       "CASE SharedAppID % 3 WHEN 1 THEN s ELSE 0 END, CASE SharedAppID % 3 WHEN 2 THEN s ELSE 0 END, "
                       "s, SharedAppID % 4 <> 0 "
                       "FROM (SELECT SharedAppID, sum(Price) AS s FROM tblAppSales GROUP BY SharedAppID) "
                       "ORDER BY SharedAppID"),
        QStringLiteral("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) "
                       "SELECT SharedAppID, 5, 0, 0, 5, 1 FROM tblSales WHERE SharedAppID % 12 = 0 ORDER BY ID"),
        QStringLiteral("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) "
                       "SELECT SharedAppID, 10, 0, 0, 10, 0 FROM tblAppTimes WHERE SharedAppID % 7 = 1 "
                       "AND SharedAppID NOT IN (SELECT SharedAppID FROM tblAppSales) "
                       "GROUP BY SharedAppID ORDER BY SharedAppID"),
    };
    for (const QString &sql : statements) {
        if (!cn.Execute(sql)) {
            ADD_FAILURE() << "shop history: " << cn.LastError().toStdString() << "\n" << sql.toStdString();
            return false;
        }
    }
    return true;
}

} // namespace ShopHistory
