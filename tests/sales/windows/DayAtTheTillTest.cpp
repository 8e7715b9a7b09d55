#include "DayAtTheTillFixture.h"
#include "SalesFixture.h"

TEST_P(DayAtTheTillTest, ABookingWithGoodsIsPaidAtTheCheckoutAndDrawnOnTheSchedule)
{
    frmMain &w = openDay();
    Checkout seen;
    bookAndPay(w, seen);
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.items, QStringList{QStringLiteral("Cut")});
    EXPECT_EQ(seen.total, QStringLiteral("25"));
    EXPECT_EQ(seen.cash, seen.total);
    EXPECT_FALSE(frmNote::exists() && frmNote::instance().IsLoaded());

    const int id = value(QStringLiteral("SELECT SharedAppID FROM tblAppTimes")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT SharedAppID, Cash, Total FROM tblSales WHERE SharedAppID > 0")),
              QStringLiteral("%1 25 25").arg(id).toStdString());
    EXPECT_EQ(rows(QStringLiteral("SELECT SharedAppID, ResourceID, CustomerID, ServiceID, Price FROM tblAppSales")),
              QStringLiteral("%1 1 2 5 25").arg(id).toStdString());
    EXPECT_EQ(rows(QStringLiteral("SELECT RealDate, TimeStamp FROM tblAppTimes")),
              QStringLiteral("2026-01-07 09:00:00").toStdString());
    const QStringList drawn = boxes(w);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_TRUE(drawn.first().contains(QStringLiteral("Cara"))) << qPrintable(drawn.first());
}

TEST_P(DayAtTheTillTest, ABookingReopenedFromItsBoxMovesAndUpdatesItsOneSale)
{
    frmMain &w = openDay();
    Checkout first;
    bookAndPay(w, first);
    ASSERT_EQ(boxes(w).size(), 1);
    const int box = w.PicSurface.indexes(QStringLiteral("lblApp")).last();

    Checkout again;
    MsgBoxScript script;
    payAtCheckout(script, again);
    script.onModal(QStringLiteral("frmNote"), [this](Form &f) {
        auto &n = static_cast<frmNote &>(f);
        EXPECT_EQ(n.cmbSingleDate->date(), kDay);
        EXPECT_EQ(n.lstCust->count(), 1);
        EXPECT_EQ(n.lstGS->count(), 1);
        EXPECT_EQ(n.cmbStartTime->currentText().trimmed(), QStringLiteral("9:00 AM"));
        chooseTime(n.cmbFinishTime, QStringLiteral("12:00 PM"));
        chooseTime(n.cmbStartTime, QStringLiteral("11:00 AM"));
        n.cmdOK_Click();
    });
    w.lblApp_DblClick(box);
    EXPECT_EQ(again.shown, 1);
    EXPECT_EQ(again.items, QStringList{QStringLiteral("Cut")});
    EXPECT_EQ(again.cash.toStdString(), "25") << "the stored payment";
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), MAX(Total) FROM tblSales WHERE SharedAppID > 0")),
              QStringLiteral("1 25").toStdString());
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM tblAppSales")), QStringLiteral("1").toStdString());
    EXPECT_EQ(rows(QStringLiteral("SELECT RealDate, TimeStamp FROM tblAppTimes")),
              QStringLiteral("2026-01-07 11:00:00").toStdString());
    ASSERT_EQ(boxes(w).size(), 1);
    const int moved = w.PicSurface.indexes(QStringLiteral("lblApp")).last();
    EXPECT_EQ(w.PicSurface.element(QStringLiteral("lblApp"), moved)->Top / 240, 12) << "the box now stands at 11";
}

TEST_P(DayAtTheTillTest, TheSalesListOpensTheSaleWhosePriceAndPaymentAreChanged)
{
    frmMain *main = nullptr;
    const int id = bookedDay(main);
    struct
    {
        QStringList items;
        QString price, cash;
        bool redBefore = false, redAfter = true;
    } seen;
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmSalesEdit"), [&seen](Form &f) {
        auto &e = static_cast<frmSalesEdit &>(f);
        seen.items = column(e.Grid, 2);
        seen.price = e.Grid->TextMatrix(1, 3);
        seen.cash = e.Payments->txtCash->text();
        e.Grid->setRow(1);
        e.Grid->setCol(3);
        e.ShowCellEditor();
        e.txtCellEditor->setText(QStringLiteral("30"));
        bool cancel = false;
        e.HideCellEditor(cancel);
        e.Payments->SetTexts(
            {QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("0"), e.Payments->txtTotal->text()});
        if (!e.Payments->chkCustPaid->isChecked())
            e.Payments->chkCustPaid->click();
        e.cmdOK->click();
    });
    // The list of that day, from the toolbar.
    const auto unpaid = [id](frmSales &list) {
        const int row = rowOf(list.Grid, id);
        EXPECT_GT(row, 0) << "the day's sale is listed";
        list.Grid->setRow(row);
        list.Grid->setCol(6);
        return list.Grid->CellBackColor() == 0x000000FFu;
    };
    script.onModal(QStringLiteral("frmSales"), [&](Form &f) {
        auto &list = static_cast<frmSales &>(f);
        list.DT(0)->setDate(kDay);
        list.DT(1)->setDate(kDay.addDays(1));
        seen.redBefore = unpaid(list);
        list.Grid->setRow(rowOf(list.Grid, id));
        list.Grid_DblClick();
        seen.redAfter = unpaid(list);
        list.Hide();
    });
    main->ImaMenu_MouseDown(4, 1, 0, 100, 100);
    EXPECT_EQ(script.modalsShown(), QStringList({QStringLiteral("frmSales"), QStringLiteral("frmSalesEdit")}));
    EXPECT_EQ(seen.items, QStringList{QStringLiteral("Cut")});
    EXPECT_EQ(seen.price.toStdString(), "25.00");
    EXPECT_EQ(seen.cash.toStdString(), "25");
    EXPECT_TRUE(seen.redBefore) << "not yet paid";
    EXPECT_FALSE(seen.redAfter) << "listed as paid";
    EXPECT_EQ(rows(QStringLiteral("SELECT Cash, Total, CustPaid FROM tblSales WHERE SharedAppID > 0")), "30 30 1");
    EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM tblAppSales")), "30");

    // A booking paid later that day is listed when the list is opened again.
    Checkout later;
    bookAndPay(*main, later, 16, QStringLiteral("Cara Lee already has an appointment"));
    ASSERT_EQ(later.shown, 1);
    const int second = value(QStringLiteral("SELECT MAX(SharedAppID) FROM tblAppTimes")).toInt();
    ASSERT_NE(second, id);
    QStringList listed;
    MsgBoxScript again;
    again.onModal(QStringLiteral("frmSales"), [&](Form &f) {
        auto &list = static_cast<frmSales &>(f);
        for (int r = 1; r < list.Grid->Rows(); ++r)
            listed << list.Grid->TextMatrix(r, 0);
        list.Hide();
    });
    main->ImaMenu_MouseDown(4, 1, 0, 100, 100);
    EXPECT_TRUE(listed.contains(QString::number(second))) << qPrintable(listed.join(QLatin1Char(' ')));
    EXPECT_TRUE(listed.contains(QString::number(id)));
}

TEST_P(DayAtTheTillTest, TheSlotChooserTheTillAndTheInvoiceShowTheSale)
{
    frmMain *main = nullptr;
    const int id = bookedDay(main);
    frmMain &w = *main;

    // The till of Ann's column for the day.
    {
        QString cash, total;
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmResourceSummary"), [&](Form &f) {
            auto &t = static_cast<frmResourceSummary &>(f);
            cash = t.txtCash->text();
            total = t.txtTotal->text();
            t.Hide();
        });
        w.lblHeader_Click(0);
        EXPECT_EQ(script.modalsShown(), QStringList{QStringLiteral("frmResourceSummary")});
        EXPECT_EQ(cash.toStdString(), "25.00");
        EXPECT_EQ(total, CurrencySymbol() + QStringLiteral(" 25"));
    }

    // The invoice from the reopened booking.
    {
        QList<std::shared_ptr<DataReport>> shown;
        MsgBoxScript script;
        CaptureReports(script, shown);
        script.onModal(QStringLiteral("frmNote"), [](Form &f) {
            auto &n = static_cast<frmNote &>(f);
            n.lstCust->setCurrentRow(0);
            n.cmdInvoice_Click();
            n.cmdCancel_Click();
        });
        w.lblApp_DblClick(w.PicSurface.indexes(QStringLiteral("lblApp")).last());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first()->Name(), QStringLiteral("DataReport4"));
        const auto placed = [&shown](const char *control) {
            QStringList texts;
            for (const PlacedItem &item : shown.first()->Layout().pages.first().itemsOf(QString::fromLatin1(control)))
                texts << item.text;
            return texts;
        };
        EXPECT_EQ(placed("lblCust"), QStringList{QStringLiteral("Cara Lee")});
        EXPECT_EQ(placed("txtGSTitle"), QStringList{QStringLiteral("Cut")});
        EXPECT_EQ(placed("lblTotal"), QStringList{CurrencySymbol() + QStringLiteral(" 25")});
        EXPECT_EQ(placed("LabelDate"), QStringList{QStringLiteral("Wednesday, 7th January 2026")});
    }

    // A walk-in sale rung up at 10 by Ann; with the sales shown, a press where its marker meets
    // the box offers both in the chooser, and the booking opens from it.
    add()
        .appointment(
            {.id = 50, .day = QDate(2026, 1, 7), .finish = "10:00:00", .type = 3, .resources = {1}, .customers = {1}})
        .payment({.appointment = 50, .cash = 25, .total = 25, .custPaid = 1});
    addLine(50, 1, 1, 5, 25);
    gblnShowSales = true;
    w.bolShowSales = true;
    w.ChangeView(false, false);
    const QList<int> markers = w.PicSurface.indexes(QStringLiteral("shaSale"));
    ASSERT_EQ(markers.size(), 2) << "the sale's marker";
    const SceneElement *marker = w.PicSurface.element(QStringLiteral("shaSale"), markers.last());
    QStringList ids, types;
    qint64 editing = 0;
    {
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmChooseApp"), [&](Form &f) {
            auto &c = static_cast<frmChooseApp &>(f);
            ids = column(c.Grid, 0);
            types = column(c.Grid, 2);
            c.Grid->setRow(ids.indexOf(QString::number(id)) + 1);
            c.Grid_DblClick();
            if (c.isVisible())
                c.Hide();
        });
        script.onModal(QStringLiteral("frmNote"), [&](Form &f) {
            auto &n = static_cast<frmNote &>(f);
            editing = n.lngShareAppID;
            n.cmdCancel_Click();
        });
        w.Pic_MouseDown(1, 0, 300, marker->Top + 2);
        EXPECT_EQ(script.modalsShown(), QStringList({QStringLiteral("frmChooseApp"), QStringLiteral("frmNote")}));
    }
    EXPECT_EQ(ids, QStringList({QString::number(id), QStringLiteral("50")}));
    EXPECT_EQ(types, QStringList({QStringLiteral("Appointment"), QStringLiteral("WalkIn Sale")}));
    EXPECT_EQ(editing, id);

    // The sale's row opens the sale editor on its line.
    QStringList saleItems;
    QString saleDay;
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmChooseApp"), [](Form &f) {
        auto &c = static_cast<frmChooseApp &>(f);
        c.Grid->setRow(2);
        c.Grid_DblClick();
        if (c.isVisible())
            c.Hide();
    });
    script.onModal(QStringLiteral("frmSalesEdit"), [&](Form &f) {
        auto &e = static_cast<frmSalesEdit &>(f);
        saleItems = column(e.Grid, 2);
        saleDay = e.SaleDate;
        e.cmdCancel->click();
    });
    w.Pic_MouseDown(1, 0, 300, marker->Top + 2);
    EXPECT_EQ(script.modalsShown(), QStringList({QStringLiteral("frmChooseApp"), QStringLiteral("frmSalesEdit")}));
    EXPECT_EQ(saleItems, QStringList{QStringLiteral("Cut")});
    EXPECT_EQ(CDate(saleDay).date(), kDay) << qPrintable(saleDay);
}

TEST_P(DayAtTheTillTest, FindAppointmentFindsTheBookingBySurnameAndOpensIt)
{
    frmMain *main = nullptr;
    const int id = bookedDay(main);
    qint64 editing = 0;
    QStringList customers;
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmApps"), [&](Form &f) {
        auto &find = static_cast<frmApps &>(f);
        find.DT->setDate(kDay);
        find.txtSurname->setText(QStringLiteral("Lee"));
        find.cmdSearch->click();
        const int row = rowOf(find.Grid, id);
        EXPECT_GT(row, 0) << "found";
        find.Grid->setRow(row);
        find.Grid_DblClick();
        find.Hide();
    });
    script.onModal(QStringLiteral("frmNote"), [&](Form &f) {
        auto &n = static_cast<frmNote &>(f);
        editing = n.lngShareAppID;
        for (int i = 0; i < n.lstCust->count(); ++i)
            customers << n.lstCust->item(i)->text();
        n.cmdCancel_Click();
    });
    main->ImaMenu_MouseDown(3, 1, 0, 100, 100);
    EXPECT_EQ(script.modalsShown(), QStringList({QStringLiteral("frmApps"), QStringLiteral("frmNote")}));
    EXPECT_EQ(editing, id);
    EXPECT_EQ(customers, QStringList{QStringLiteral("Cara Lee")});
}

INSTANTIATE_TEST_SUITE_P(Regions, DayAtTheTillTest, ::testing::Values("en_US", "en_AU"),
                         [](const auto &locale) { return std::string(locale.param).substr(3); });
