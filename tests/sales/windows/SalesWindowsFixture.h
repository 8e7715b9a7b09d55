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
        add().appointment({.id = id,
                           .day = QDate::fromString(QString::fromLatin1(day), Qt::ISODate),
                           .start = "08:00:00",
                           .finish = finish,
                           .type = type,
                           .stamped = false});
        if (paid >= 0)
            add().payment({.appointment = id, .cash = 0, .total = 0, .custPaid = paid});
    }
    void addLine(int sale, int resource, int customer, int item, double price, bool priceSpecified = false)
    {
        add().saleLine({.appointment = sale,
                        .resource = resource,
                        .customer = customer,
                        .service = item,
                        .price = price,
                        .priceSpecified = priceSpecified ? 1 : 0});
    }
    // An item of the catalogue.
    void addItem(int id, const QString &title, const QString &code = QStringLiteral("0"), bool active = true,
                 double price = 10)
    {
        exec("INSERT INTO tblGS (ID, GSTitle, GSDescription, GSPrice, GSCode, Active) VALUES (?, ?, 'd', ?, ?, ?)",
             {id, title, price, code, active ? 1 : 0});
    }
};
