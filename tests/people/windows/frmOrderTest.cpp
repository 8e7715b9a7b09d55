#include "PeopleWindowsFixture.h"

#include "quillmark/people/windows/frmOrder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

class frmOrderTest : public PeopleWindowsTest
{
protected:
    // Resources 1 to 5 with order numbers that have a gap and a duplicate; resource 4 inactive.
    void fiveResources()
    {
        exec("UPDATE tblEmployees SET DisplayName = 'A', OrderID = 2 WHERE ID = 1");
        addResource(2, "B", 5);
        addResource(3, "C", 5);
        addResource(4, "D", 9, false);
        addResource(5, "E", 12);
    }
    QList<int> order()
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        QList<int> ids;
        auto rs = c.OpenRecordset("SELECT ID FROM tblEmployees ORDER BY OrderID");
        for (; rs && !rs->Eof(); rs->MoveNext())
            ids << rs->value(0).toInt();
        return ids;
    }
    static QStringList names(const QListWidget &list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }
};

} // namespace

TEST_F(frmOrderTest, MovedUpTwiceTheThirdComesFirstAndTheMainWindowReloads)
{
    fiveResources();
    frmMain &main = open();
    EXPECT_EQ(main.strResourceNames, QStringList({"A", "B", "C", "E"}));
    MsgBoxScript script;
    script.onModal("frmOrder", [](Form &f) {
        auto &w = static_cast<frmOrder &>(f);
        EXPECT_EQ(names(*w.lst), QStringList({"A", "B", "C", "D", "E"}));
        EXPECT_EQ(names(*w.List1), QStringList({"1", "2", "3", "4", "5"}));
        w.lst->setCurrentRow(2);
        w.cmd(0)->click();
        w.cmd(0)->click();
        EXPECT_EQ(names(*w.lst), QStringList({"C", "A", "B", "D", "E"}));
        EXPECT_EQ(names(*w.List1), QStringList({"1", "2", "3", "4", "5"}));
        EXPECT_EQ(w.ResourceIDs(), QList<int>({3, 1, 2, 4, 5}));
        w.cmdOK->click();
    });
    main.mnuOrder_Click();
    EXPECT_EQ(order(), QList<int>({3, 1, 2, 4, 5}));
    EXPECT_EQ(scalar("SELECT group_concat(OrderID) FROM (SELECT OrderID FROM tblEmployees ORDER BY ID)").toString(),
              "2,3,1,4,5");
    EXPECT_EQ(main.strResourceNames, QStringList({"C", "A", "B", "E"}));
    EXPECT_FALSE(frmOrder::exists());
}

TEST_F(frmOrderTest, EndsSelectionAndCtrlIAndCancel)
{
    fiveResources();
    frmOrder &w = frmOrder::instance();
    w.Show();
    {
        MsgBoxScript script;
        script.expect("Please select a resource to move up or down the order.", vbOK);
        w.cmd(1)->click();
        EXPECT_EQ(script.shown().at(0).buttons, vbInformation);
    }
    w.lst->setCurrentRow(0);
    w.cmd(0)->click();
    w.lst->setCurrentRow(4);
    w.cmd(1)->click();
    EXPECT_EQ(names(*w.lst), QStringList({"A", "B", "C", "D", "E"}));
    QKeyEvent ctrlI(QEvent::KeyPress, Qt::Key_I, Qt::ControlModifier, QStringLiteral("\t"));
    QApplication::sendEvent(w.lst, &ctrlI);
    EXPECT_EQ(names(*w.lst), QStringList({"A", "B", "C", "E", "D"}));
    EXPECT_EQ(w.lst->currentRow(), 3);
    w.cmdCancel->click();
    EXPECT_EQ(order(), QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(scalar("SELECT OrderID FROM tblEmployees WHERE ID = 5").toInt(), 12);
}

TEST_F(frmOrderTest, OkSaveNumbersFromOneEvenWithoutAMove)
{
    fiveResources();
    frmOrder &w = frmOrder::instance();
    w.Show();
    w.cmdOK->click();
    EXPECT_EQ(
        scalar("SELECT group_concat(OrderID) FROM (SELECT OrderID FROM tblEmployees ORDER BY OrderID)").toString(),
        "1,2,3,4,5");
    EXPECT_EQ(scalar("SELECT OrderID FROM tblEmployees WHERE ID = 4").toInt(), 4);
}

TEST_F(frmOrderTest, ViewOnlyUserCannotStoreAnOrder)
{
    fiveResources();
    gintUserPermission = 4;
    frmOrder &w = frmOrder::instance();
    w.Show();
    w.lst->setCurrentRow(4);
    w.cmd(0)->click();
    MsgBoxScript script;
    script.expect("You only have permission view data.", vbOK);
    w.cmdOK->click();
    EXPECT_EQ(scalar("SELECT OrderID FROM tblEmployees WHERE ID = 5").toInt(), 12);
    EXPECT_TRUE(w.isVisible());
}
