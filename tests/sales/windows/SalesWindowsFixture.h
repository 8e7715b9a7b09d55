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
    // An item of the catalogue.
    void addItem(int id, const QString &title, const QString &code = QStringLiteral("0"), bool active = true,
                 double price = 10)
    {
        exec("INSERT INTO tblGS (ID, GSTitle, GSDescription, GSPrice, GSCode, Active) VALUES (?, ?, 'd', ?, ?, ?)",
             {id, title, price, code, active ? 1 : 0});
    }
};
