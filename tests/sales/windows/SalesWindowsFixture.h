#pragma once

#include "people/windows/PeopleWindowsFixture.h"

#include "quillmark/app.h"
#include "quillmark/sales/windows/frmGS.h"

// The record windows' test setting, with the program's windows tied together and the catalogue's
// hand-over values back at their start.
class SalesWindowsTest : public PeopleWindowsTest
{
protected:
    void SetUp() override
    {
        PeopleWindowsTest::SetUp();
        frmGS::glngNewGSID = 0;
        frmGS::AddingNew = false;
        frmGS::ClientForm.clear();
        RegisterScheduleWindows();
    }
    void TearDown() override
    {
        frmGS::AddingNew = false;
        PeopleWindowsTest::TearDown();
    }

    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        return c.ScalarValue(sql, params);
    }
    // A booking of that type; paid 1 or 0 writes its tblSales row, -1 leaves it without one.
    void addSale(int id, const char *day, int type, const char *finish, int paid)
    {
        exec(
            "INSERT INTO tblAppTimes (SharedAppID, RealDate, TimeStamp, Duration, Type) VALUES (?, ?, '08:00:00', ?, ?)",
            {id, QString::fromLatin1(day), QString::fromLatin1(finish), type});
        if (paid >= 0)
            exec("INSERT INTO tblSales (SharedAppID, Cash, Total, CustPaid) VALUES (?, 0, 0, ?)", {id, paid});
    }
    void addLine(int sale, int resource, int customer, int item, double price, bool priceSpecified = false)
    {
        exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price, PriceSpecified) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {sale, resource, customer, item, price, priceSpecified ? 1 : 0});
    }
    // An item of the catalogue.
    void addItem(int id, const QString &title, const QString &code = QStringLiteral("0"), bool active = true,
                 double price = 10)
    {
        exec("INSERT INTO tblGS (ID, GSTitle, GSDescription, GSPrice, GSCode, Active) VALUES (?, ?, 'd', ?, ?, ?)",
             {id, title, price, code, active ? 1 : 0});
    }
};
