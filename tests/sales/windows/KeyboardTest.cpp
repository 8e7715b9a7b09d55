#include "DayAtTheTillFixture.h"

#include "platform/reportview/ReportPreview.h"
#include "quillmark/admin/windows/frmExport.h"
#include "quillmark/appointments/windows/frmWaitList.h"
#include "quillmark/core/DailyNotes.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/sales/windows/frmCustSelect.h"

#include "platform/forms/RichTextBox.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

// The day at the till with key events only: every key goes to the control that has the focus.
class KeyboardTest : public DayAtTheTillTest
{
protected:
    static QWidget *focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), k, modifiers);
    }
    static void typeText(const QString &text) { QTest::keyClicks(focused(), text); }
    // Presses Tab until target has the focus; false when a whole round never reaches it.
    static bool tabTo(QWidget *target)
    {
        for (int i = 0; i < 150 && focused() && focused() != target; ++i)
            key(Qt::Key_Tab);
        return focused() == target;
    }
    // The window comes to the front with the keyboard, as when it is shown on a desktop.
    static void activate(QWidget &window)
    {
        QApplication::setActiveWindow(&window);
        if (!window.focusWidget())
            key(Qt::Key_Tab);
    }
    // Opens Customers from the main window's toolbar with the keys, where steps work the window.
    static void inCustomers(frmMain &w, MsgBoxScript &script, std::function<void(frmClient &)> steps)
    {
        script.onModal(QStringLiteral("frmClient"), [steps](Form &f) {
            auto &c = static_cast<frmClient &>(f);
            activate(c);
            steps(c);
            if (c.isVisible())
                c.Hide();
        });
        activate(w);
        ASSERT_TRUE(tabTo(w.ImaMenu(0)));
        key(Qt::Key_Space);
    }
    // Esc in the shown window closes it.
    static void escapeCloses(Form &window)
    {
        activate(window);
        key(Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << qPrintable(window.objectName());
    }
};

using TB = RecordEditorToolbar;

} // namespace

TEST_P(KeyboardTest, ACustomerIsMadeFromNewToSaveFromTheToolbar)
{
    frmMain &w = openDay();
    MsgBoxScript script;
    inCustomers(w, script, [](frmClient &c) {
        ASSERT_TRUE(tabTo(c.Toolbar->ImaMenu(TB::New)));
        key(Qt::Key_Space);
        EXPECT_EQ(focused(), c.txtClientDet(1)) << "New puts the focus on the first name";
        typeText(QStringLiteral("Kim"));
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), c.txtClientDet(2));
        typeText(QStringLiteral("Park"));
        // The Misc box is left with Tab, and a typed birth date keeps its four-digit year.
        ASSERT_TRUE(tabTo(c.txtMisc));
        typeText(QStringLiteral("Likes tea"));
        key(Qt::Key_Tab);
        EXPECT_NE(focused(), c.txtMisc);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), c.txtMisc);
        key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_NE(focused(), c.txtMisc);
        EXPECT_EQ(c.txtMisc->toPlainText(), QStringLiteral("Likes tea"));
        ASSERT_TRUE(tabTo(c.DTDOB));
        typeText(QStringLiteral("3/10/1985"));
        ASSERT_TRUE(tabTo(c.Toolbar->ImaMenu(TB::Save)));
        key(Qt::Key_Return);
        EXPECT_EQ(flags(*c.Toolbar), "NE-4-") << "saved: browsing the new customer";
        escapeCloses(c);
    });
    EXPECT_EQ(script.modalsShown(), QStringList{QStringLiteral("frmClient")});
    EXPECT_EQ(rows(QStringLiteral("SELECT FirstName, LastName, DOB, Misc FROM tblCustomers WHERE FirstName = 'Kim'")),
              "Kim Park 1985-03-10 Likes tea");
}

TEST_P(KeyboardTest, ABookingIsPickedAndSavedWithTheKeys)
{
    frmMain &w = openDay();
    Checkout seen;
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmClientList"), [](Form &f) {
        auto &d = static_cast<frmClientList &>(f);
        activate(d);
        ASSERT_TRUE(tabTo(d.txtFirstName));
        typeText(QStringLiteral("Car"));
        key(Qt::Key_Return); // Look Up, the default button
        ASSERT_EQ(d.Grid->Rows(), 2);
        ASSERT_TRUE(tabTo(d.Grid));
        EXPECT_TRUE(d.isVisible()) << "the focus entering the list picks nobody";
        key(Qt::Key_Down);
        EXPECT_FALSE(d.isVisible()) << "the arrow key picks Cara";
    });
    script.onModal(QStringLiteral("frmGSList"), [](Form &f) {
        auto &d = static_cast<frmGSList &>(f);
        activate(d);
        ASSERT_TRUE(tabTo(d.txtTitle));
        typeText(QStringLiteral("Cu"));
        key(Qt::Key_Return);
        ASSERT_TRUE(tabTo(d.Grid));
        key(Qt::Key_Space); // the current row is the header: Space picks nothing
        EXPECT_TRUE(d.isVisible());
        key(Qt::Key_Down);
        EXPECT_FALSE(d.isVisible());
    });
    script.onModal(QStringLiteral("frmCloseApp"), [&seen](Form &f) {
        auto &c = static_cast<frmCloseApp &>(f);
        ++seen.shown;
        seen.total = c.Payments->txtTotal->text();
        activate(c);
        ASSERT_TRUE(tabTo(c.cmdOK));
        key(Qt::Key_Return);
    });
    script.onModal(QStringLiteral("frmNote"), [](Form &f) {
        auto &n = static_cast<frmNote &>(f);
        activate(n);
        ASSERT_TRUE(tabTo(n.cmdCust));
        key(Qt::Key_Return);
        activate(n); // back from the search, as the desktop gives the editor the keyboard again
        ASSERT_TRUE(tabTo(n.cmdService));
        key(Qt::Key_Space);
        activate(n);
        EXPECT_EQ(n.lstCust->count(), 1);
        EXPECT_EQ(n.lstGS->count(), 1);
        ASSERT_TRUE(tabTo(n.cmdOK));
        key(Qt::Key_Return);
    });
    w.Pic_MouseDown(1, 0, 100, 4 * 240 + 1);
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.total, QStringLiteral("25"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CustomerID, ServiceID, Price FROM tblAppSales")), "2 5 25");
}

TEST_P(KeyboardTest, EscClosesTheWindowsWithoutAnEscapeOfTheirOwn)
{
    frmMain *main = nullptr;
    const int id = bookedDay(main);
    frmMain &w = *main;
    MsgBoxScript script;
    for (const char *name :
         {"frmClient", "frmApps", "frmSales", "frmClientList", "frmWaitList", "frmExport", "ReportPreview"})
        script.onModal(QString::fromLatin1(name), [](Form &f) { escapeCloses(f); });
    script.onModal(QStringLiteral("frmCustSelect"), [](Form &f) {
        auto &wizard = static_cast<frmCustSelect &>(f);
        activate(wizard);
        ASSERT_TRUE(tabTo(wizard.cmdOK));
        key(Qt::Key_Return); // the invoice preview, closed by Esc
        escapeCloses(wizard);
    });

    // Customers, Find Appointment and the sales list from the toolbar.
    for (int button : {0, 3, 4}) {
        activate(w);
        ASSERT_TRUE(tabTo(w.ImaMenu(button)));
        key(Qt::Key_Return);
    }
    frmClient::glngNewClientID = 0;
    RunSearch(frmClientList::instance(), QStringLiteral("frmClient"), &w);
    EXPECT_EQ(frmClient::glngNewClientID, 0) << "Esc picks nobody";
    frmWaitList::instance().ShowModal(&w);
    frmExport::instance().ShowModal(&w);
    frmCustSelect &wizard = frmCustSelect::loaded();
    wizard.MyFormInitialise({2}, QStringLiteral("frmSalesEdit"), false, id, kDay);
    wizard.ShowModal(&w);
    EXPECT_EQ(script.modalsShown(),
              QStringList({"frmClient", "frmApps", "frmSales", "frmClientList", "frmWaitList", "frmExport",
                           "frmCustSelect", "ReportPreview"}));
}

TEST_P(KeyboardTest, TabLeavesTheDailyNotesAndNoTabIsStored)
{
    frmMain &w = openDay();
    activate(w);
    ASSERT_TRUE(tabTo(w.rtfNotes));
    typeText(QStringLiteral("Ring Al"));
    key(Qt::Key_Tab);
    EXPECT_NE(focused(), w.rtfNotes);
    ASSERT_TRUE(tabTo(w.rtfNotes));
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(focused(), w.rtfNotes);
    ASSERT_TRUE(tabTo(w.rtfNotes));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(focused(), w.rtfNotes);
    EXPECT_EQ(rows(QStringLiteral("SELECT Note FROM tblDailyNotes")), "Ring Al");
}

TEST_P(KeyboardTest, TabOverABlankCustomerPassesTheToolbarsDisabledPicturesBy)
{
    frmMain &w = openDay();
    MsgBoxScript script;
    inCustomers(w, script, [](frmClient &c) {
        // A blank record: only Find and New may be used, and Tab stops on nothing else of the bar.
        ASSERT_TRUE(tabTo(c.Toolbar->ImaMenu(TB::Find)));
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), c.Toolbar->ImaMenu(TB::New));
        QList<QWidget *> round;
        for (int i = 0; i < 40 && (round.isEmpty() || focused() != round.first()); ++i) {
            round << focused();
            key(Qt::Key_Tab);
        }
        for (int b : {TB::Edit, TB::Save, TB::Fourth, TB::Cancel})
            EXPECT_FALSE(round.contains(c.Toolbar->ImaMenu(b))) << "button " << b;
        // New makes Save and Cancel usable, and Tab reaches them; Edit stays passed by.
        ASSERT_TRUE(tabTo(c.Toolbar->ImaMenu(TB::New)));
        key(Qt::Key_Space);
        EXPECT_TRUE(tabTo(c.Toolbar->ImaMenu(TB::Save)));
        EXPECT_TRUE(tabTo(c.Toolbar->ImaMenu(TB::Cancel)));
        EXPECT_FALSE(tabTo(c.Toolbar->ImaMenu(TB::Edit)));
    });
    EXPECT_EQ(script.modalsShown(), QStringList{QStringLiteral("frmClient")});
}

TEST_P(KeyboardTest, TheCustomerFieldsTakeTabInTheOrderTheyAreLaidOut)
{
    frmMain &w = openDay();
    MsgBoxScript script;
    inCustomers(w, script, [](frmClient &c) {
        ASSERT_TRUE(tabTo(c.Toolbar->ImaMenu(TB::New)));
        key(Qt::Key_Space);
        ASSERT_EQ(focused(), c.txtClientDet(1));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        // The Name frame, the Contact frame beside it, then Address and Details below them.
        const QList<QWidget *> expected = {c.cmbSalut,        c.txtClientDet(1),  c.txtClientDet(2), c.txtClientDet(8),
                                           c.txtClientDet(9), c.txtClientDet(10), c.txtClientDet(3), c.txtClientDet(4),
                                           c.txtClientDet(5), c.txtClientDet(6),  c.txtClientDet(7), c.DTDOB,
                                           c.txtMisc,         c.chkJunkMail,      c.lstAttach};
        QList<QWidget *> seen;
        for (int i = 0; i < expected.size(); ++i) {
            seen << focused();
            key(Qt::Key_Tab);
        }
        auto names = [](const QList<QWidget *> &widgets) {
            QStringList out;
            for (QWidget *widget : widgets)
                out << (widget ? widget->objectName() : QStringLiteral("-"));
            return out.join(QLatin1Char(' ')).toStdString();
        };
        EXPECT_EQ(names(seen), names(expected));
    });
    EXPECT_EQ(script.modalsShown(), QStringList{QStringLiteral("frmClient")});
}

TEST_P(KeyboardTest, DownInTheFindGridMarksTheAppointmentsRow)
{
    frmMain *main = nullptr;
    const int id = bookedDay(main);
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmApps"), [id](Form &f) {
        auto &find = static_cast<frmApps &>(f);
        activate(find);
        find.DT->setDate(QDate(2026, 1, 1));
        find.cmdSearch->click();
        ASSERT_EQ(rowOf(find.Grid, id), 1);
        ASSERT_TRUE(tabTo(find.Grid));
        key(Qt::Key_Down);
        EXPECT_EQ(find.Grid->Row(), 1);
        // The row's upper edge carries the black dashes of the mark, across the columns.
        const QImage shot = find.Grid->viewport()->grab().toImage();
        const int y = find.Grid->rowViewportPosition(0);
        int black = 0;
        for (int x = 0; x < shot.width(); ++x)
            black += shot.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
        EXPECT_GT(black, shot.width() / 4);
        find.Hide();
    });
    activate(*main);
    ASSERT_TRUE(tabTo(main->ImaMenu(3)));
    key(Qt::Key_Space);
    EXPECT_EQ(script.modalsShown(), QStringList{QStringLiteral("frmApps")});
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardTest, ::testing::Values("en_US"),
                         [](const auto &locale) { return std::string(locale.param); });
