#include "DayAtTheTillFixture.h"

#include "support/RecordingSpeaker.h"

#include "platform/forms/RegionalSettingsWindow.h"
#include "platform/interaction/EndProgram.h"
#include "quillmark/admin/windows/frmRegionalOptions.h"
#include "quillmark/core/windows/frmLogin.h"

#include <QTest>

namespace {

// A salon in Germany: the locale has a 24-hour clock without AM and PM and the decimal comma, and
// the owner sets the regional values the program needs once.
class RegionalValuesDayTest : public DayAtTheTillTest
{
protected:
    void SetUp() override
    {
        DayAtTheTillTest::SetUp();
        frmLogin::ResetTipsForTests();
        addItem(6, QStringLiteral("Colour"), QStringLiteral("0"), true, 49.9);
    }
    void TearDown() override
    {
        frmLogin::ResetTipsForTests();
        DayAtTheTillTest::TearDown();
    }

    // Replaces a box's text with typed keys.
    static void type(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    RecordingSpeaker m_speech;
};

} // namespace

TEST_P(RegionalValuesDayTest, TheOwnerSetsTheValuesOnceAndBooksAndPaysInTwelveHourTimeAndDots)
{
    // Without them the instructions come back until Cancel ends the program.
    {
        int shows = 0;
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmRegionalOptions"), [&shows](Form &f) {
            auto &w = static_cast<frmRegionalOptions &>(f);
            if (++shows < 3)
                w.Command1->click();
            else
                w.Command2->click();
        });
        script.expect(QStringLiteral("You must change these settings before starting the program."), vbCancel);
        EndProgramCatcher end;
        frmLogin::loaded();
        EXPECT_TRUE(end.called());
        EXPECT_EQ(shows, 3);
        Form::DiscardAll();
        flushDeletedWindows();
        frmLogin::ResetTipsForTests(); // the next start of the program
    }

    // The Regional Settings window: the 12-hour clock with AM and PM, and the dot.
    {
        RegionalSettingsWindow window;
        window.Show();
        type(window.txtTimeFormat, QStringLiteral("h:mm:ss tt"));
        type(window.txtAMSymbol, QStringLiteral("AM"));
        type(window.txtPMSymbol, QStringLiteral("PM"));
        type(window.txtDecimalSymbol, QStringLiteral("."));
        window.cmdOK->click();
        ASSERT_TRUE(window.Saved());
    }

    // The login passes the check and opens the main window.
    MsgBoxScript login;
    frmLogin &l = frmLogin::loaded();
    EXPECT_TRUE(login.modalsShown().isEmpty());
    l.Show();
    l.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    ASSERT_TRUE(frmMain::exists() && frmMain::instance().Visible());
    frmMain &w = frmMain::instance();

    // Cara's Colour at 14:30, paid at the checkout.
    const HalfPastTwo seen = bookAtHalfPastTwoAndPay(w, QStringLiteral("Colour"));
    EXPECT_EQ(seen.start, QStringLiteral("2:30 PM"));
    EXPECT_EQ(seen.price, QStringLiteral("49.9"));
    EXPECT_EQ(seen.total, QStringLiteral("49.9"));
    EXPECT_EQ(rows(QStringLiteral("SELECT RealDate, TimeStamp FROM tblAppTimes")), "2026-01-07 14:30:00");
    EXPECT_EQ(rows(QStringLiteral("SELECT CustomerID, ServiceID, Price FROM tblAppSales")), "2 6 49.9");
    EXPECT_EQ(rows(QStringLiteral("SELECT Cash, Total FROM tblSales WHERE SharedAppID > 0")), "49.9 49.9");
    const QStringList drawn = boxes(w);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_TRUE(drawn.first().contains(QStringLiteral("2:30 PM"))) << qPrintable(drawn.first());

    // The till of the day shows the cash with the dot, as an English locale shows it.
    EXPECT_EQ(tillCash(w), QStringLiteral("49.9"));
}

INSTANTIATE_TEST_SUITE_P(Germany, RegionalValuesDayTest, ::testing::Values("de_DE"),
                         [](const auto &locale) { return std::string(locale.param); });
