#pragma once

#include "SalesWindowsFixture.h"

#include "platform/grid/FlexGrid.h"
#include "platform/locale/RegionalSettings.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/sales/windows/PaymentPanel.h"
#include "quillmark/sales/windows/frmCloseApp.h"
#include "quillmark/appointments/windows/frmApps.h"
#include "quillmark/appointments/windows/frmChooseApp.h"
#include "quillmark/sales/windows/frmGSList.h"
#include "quillmark/sales/windows/frmResourceSummary.h"
#include "quillmark/sales/windows/frmSales.h"
#include "quillmark/sales/windows/frmSalesEdit.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

// A working day of the business owner, with the program's own windows as the program ties them
// together: Ann is the only resource, Cara Lee a customer and a Cut costs 25. Run under a
// month-first and a day-first regional setting.
class DayAtTheTillTest : public SalesWindowsTest, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        m_locale.emplace(QString::fromLatin1(GetParam()));
        SalesWindowsTest::SetUp();
        gblnNoHelpfulPrompts = true;
        gintAppDuration = 60; // the login's setting
        exec(QStringLiteral("DELETE FROM tblEmployees"));
        addResource(1, QStringLiteral("Ann"), 1);
        exec(QStringLiteral("INSERT INTO tblCustomers (ID, FirstName, LastName) VALUES (2, 'Cara', 'Lee')"));
        addItem(5, QStringLiteral("Cut"), QStringLiteral("0"), true, 25);
        gblnShowAppointments = true;
    }
    void TearDown() override
    {
        SalesWindowsTest::TearDown();
        m_locale.reset();
    }

    frmMain &openDay()
    {
        frmMain &w = open();
        w.Calendar->setSelectedDate(kDay);
        w.ChangeView(true, false);
        return w;
    }
    std::string rows(const QString &sql)
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        QStringList out;
        for (auto rs = c.OpenRecordset(sql); rs && !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int f = 0; f < rs->FieldCount(); ++f)
                fields << rs->value(f).toString();
            out << fields.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral("; ")).toStdString();
    }
    static QStringList column(const FlexGrid *grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, col);
        return out;
    }
    static void chooseTime(QComboBox *box, const QString &label)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).trimmed() == label) {
                box->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no time " << qPrintable(label);
    }
    // The searches of the editor's lists pick Cara and the goods of that title (the Cut unless named).
    static void pickCustomerAndGoods(MsgBoxScript &script, const QString &goods = QStringLiteral("Cut"))
    {
        script.onModal(QStringLiteral("frmClientList"), [](Form &f) {
            auto &d = static_cast<frmClientList &>(f);
            d.txtFirstName->setText(QStringLiteral("Cara"));
            d.cmdSearch->click();
            d.Grid->setRow(1);
        });
        script.onModal(QStringLiteral("frmGSList"), [goods](Form &f) {
            auto &d = static_cast<frmGSList &>(f);
            d.txtTitle->setText(goods);
            d.cmdSearch->click();
            d.Grid->setRow(1);
        });
    }
    // The checkout as the user sees it, then its OK.
    struct Checkout
    {
        QStringList items, prices;
        QString cash, total;
        int shown = 0;
    };
    static void payAtCheckout(MsgBoxScript &script, Checkout &seen)
    {
        script.onModal(QStringLiteral("frmCloseApp"), [&seen](Form &f) {
            auto &c = static_cast<frmCloseApp &>(f);
            ++seen.shown;
            seen.items = column(c.Grid, 2);
            seen.prices = column(c.Grid, 3);
            seen.cash = c.Payments->txtCash->text();
            seen.total = c.Payments->txtTotal->text();
            c.cmdOK->click();
        });
    }
    // Books Cara's Cut at 9 o'clock (or another row of quarter hours) through the grid and pays it at the checkout.
    void bookAndPay(frmMain &w, Checkout &seen, int row = 4, const QString &question = QString())
    {
        MsgBoxScript script;
        if (!question.isEmpty())
            script.expect(question, vbYes);
        pickCustomerAndGoods(script);
        payAtCheckout(script, seen);
        script.onModal(QStringLiteral("frmNote"), [](Form &f) {
            auto &n = static_cast<frmNote &>(f);
            n.cmdCust_Click();
            n.cmdService_Click();
            EXPECT_EQ(n.lstCust->count(), 1);
            EXPECT_EQ(n.lstGS->count(), 1);
            n.cmdOK_Click();
        });
        w.Pic_MouseDown(1, 0, 100, row * 240 + 1);
    }
    // What the owner saw while booking at 14:30: the editor's start time, the checkout's price of
    // the goods and its total.
    struct HalfPastTwo
    {
        QString start, price, total;
    };
    // Books Cara's goods of that title at 14:30 today through the grid, saved as the editor says,
    // and pays them at the checkout.
    HalfPastTwo bookAtHalfPastTwoAndPay(frmMain &w, const QString &goods)
    {
        HalfPastTwo seen;
        w.Calendar->setSelectedDate(kDay);
        w.ChangeView(true, false);
        MsgBoxScript script;
        script.expect(QStringLiteral("Save successful."), vbOK);
        pickCustomerAndGoods(script, goods);
        script.onModal(QStringLiteral("frmCloseApp"), [&seen](Form &f) {
            auto &c = static_cast<frmCloseApp &>(f);
            seen.price = c.Grid->TextMatrix(1, 3);
            seen.total = c.Payments->txtTotal->text();
            c.cmdOK->click();
        });
        script.onModal(QStringLiteral("frmNote"), [&seen](Form &f) {
            auto &n = static_cast<frmNote &>(f);
            seen.start = n.cmbStartTime->currentText().trimmed();
            n.cmdCust_Click();
            n.cmdService_Click();
            n.cmdOK_Click();
        });
        const int row = int((14.5 - DayStartHour) * SlotsPerHour);
        w.Pic_MouseDown(1, 0, 100, float(row * CellHeight + 1));
        EXPECT_EQ(script.pending(), 0);
        return seen;
    }
    // The cash the till of the day shows for the first resource.
    static QString tillCash(frmMain &w)
    {
        QString cash;
        MsgBoxScript till;
        till.onModal(QStringLiteral("frmResourceSummary"), [&cash](Form &f) {
            cash = static_cast<frmResourceSummary &>(f).txtCash->text();
            f.Hide();
        });
        w.lblHeader_Click(0);
        return cash;
    }
    // The captions of the appointment boxes drawn on the schedule.
    static QStringList boxes(frmMain &w)
    {
        QStringList out;
        for (int i : w.PicSurface.indexes(QStringLiteral("lblApp"))) {
            const SceneElement *e = w.PicSurface.element(QStringLiteral("lblApp"), i);
            if (e->Visible)
                out << e->Caption;
        }
        return out;
    }

    // The main window on the day with Cara's paid Cut at 9; the booking's id.
    int bookedDay(frmMain *&main)
    {
        main = &openDay();
        Checkout seen;
        bookAndPay(*main, seen);
        EXPECT_EQ(boxes(*main).size(), 1);
        return value(QStringLiteral("SELECT SharedAppID FROM tblAppTimes")).toInt();
    }
    static int rowOf(const FlexGrid *grid, int id)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 0).toInt() == id)
                return r;
        return -1;
    }

    const QDate kDay{2026, 1, 7};
    std::optional<LocaleOverride> m_locale;
};
