#include "DayAtTheTillFixture.h"

#include "support/RecordingSpeaker.h"

#include "platform/forms/RegionalSettingsWindow.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/windows/frmLogin.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/sales/windows/frmGS.h"

#include <QApplication>
#include <QTest>

namespace {

using TB = RecordEditorToolbar;

// A salon's first day in each of many locales: the owner sets the regional values the login asks
// for in the Regional Settings window, then types a birthday, prices a service, books it at 14:30
// and pays it at the checkout, and looks at the day.
class LocalesDayTest : public DayAtTheTillTest
{
protected:
    void SetUp() override
    {
        DayAtTheTillTest::SetUp();
        frmLogin::ResetTipsForTests();
        frmClient::glngNewClientID = 0;
        frmClient::AddingNew = false;
    }
    void TearDown() override
    {
        frmClient::AddingNew = false;
        frmLogin::ResetTipsForTests();
        DayAtTheTillTest::TearDown();
    }

    // Replaces a box's text with typed keys.
    static void type(QWidget *box, const QString &text)
    {
        box->setFocus();
        QTest::keySequence(box, QKeySequence::SelectAll);
        for (QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(box, c.toLatin1());
            else // a character of another script, or a mark, as an input method sends it
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // What the instruction pictures ask for, typed where the locale differs: the locale's time
    // format on the 12-hour clock with "tt", AM and PM symbols, the dot as decimal symbol.
    static void setValuesTheLoginNeeds()
    {
        RegionalSettingsWindow window;
        window.Show();
        const QString timeFormat = window.txtTimeFormat->text();
        if (!timeFormat.toUpper().contains(QLatin1String("TT")))
            type(window.txtTimeFormat, QString(timeFormat).replace(QLatin1Char('H'), QLatin1Char('h')) + " tt");
        if (window.txtAMSymbol->text().isEmpty() || window.txtPMSymbol->text().isEmpty()) {
            type(window.txtAMSymbol, QStringLiteral("AM"));
            type(window.txtPMSymbol, QStringLiteral("PM"));
        }
        if (window.txtDecimalSymbol->text() != QLatin1String("."))
            type(window.txtDecimalSymbol, QStringLiteral("."));
        MsgBoxScript none;
        window.cmdOK->click();
        ASSERT_TRUE(window.Saved());
    }

    // A time as the time texts write it: the user's separator, and the user's designator without
    // dots, in upper case.
    static QString timeText(int hour, int minute)
    {
        const RegionalSettings &l = RegionalSettings::user();
        const QString designator = hour < 12 ? l.amDesignator : l.pmDesignator;
        return QString::number(hour > 12 ? hour - 12 : hour) + l.timeSeparator
               + QStringLiteral("%1 ").arg(minute, 2, 10, QLatin1Char('0'))
               + QString(designator).remove(QLatin1Char('.')).toUpper();
    }
    // How many designators a text holds: the user's own and the labels' "AM" and "PM".
    static qsizetype designatorsIn(const QString &text)
    {
        const RegionalSettings &l = RegionalSettings::user();
        qsizetype count = text.count(QLatin1String("AM")) + text.count(QLatin1String("PM"));
        for (const QString &symbol : {l.amDesignator, l.pmDesignator}) {
            const QString written = QString(symbol).remove(QLatin1Char('.')).toUpper();
            if (!written.isEmpty() && written != QLatin1String("AM") && written != QLatin1String("PM"))
                count += text.toUpper().count(written);
        }
        return count;
    }

    RecordingSpeaker m_speech;
};

} // namespace

TEST_P(LocalesDayTest, WhatIsTypedIsWhatIsStoredAndShown)
{
    setValuesTheLoginNeeds();

    // The login passes its check at once and opens the main window.
    MsgBoxScript login;
    frmLogin &l = frmLogin::loaded();
    EXPECT_TRUE(login.modalsShown().isEmpty());
    l.Show();
    l.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    ASSERT_TRUE(frmMain::exists() && frmMain::instance().Visible());

    // Cara's birthday, typed as the locale writes dates.
    {
        frmClient::glngNewClientID = 2;
        frmClient &c = frmClient::instance();
        c.Show();
        QApplication::setActiveWindow(&c);
        press(*c.Toolbar, TB::Edit);
        const QString birthday = Format(DateSerial(1990, 4, 3), QStringLiteral("Short Date"));
        type(c.DTDOB, birthday);
        QTest::keyClick(c.DTDOB, Qt::Key_Tab);
        MsgBoxScript none;
        press(*c.Toolbar, TB::Save);
        EXPECT_EQ(rows(QStringLiteral("SELECT DOB FROM tblCustomers WHERE ID = 2")), "1990-04-03")
            << qPrintable(birthday);
        c.Unload();
    }

    // The Colour at 49.90, typed in the goods and services window.
    {
        frmGS::glngNewGSID = 0;
        frmGS &g = frmGS::instance();
        g.Show();
        press(*g.Toolbar, TB::New);
        g.setBoxText(0, QStringLiteral("Colour"));
        g.setBoxText(1, QStringLiteral("A colour"));
        g.setBoxText(2, QStringLiteral("49.90"));
        g.setBoxText(4, QStringLiteral("1:00"));
        MsgBoxScript none;
        press(*g.Toolbar, TB::Save);
        EXPECT_EQ(rows(QStringLiteral("SELECT GSPrice FROM tblGS WHERE GSTitle = 'Colour'")), "49.9");
        g.Unload();
    }

    // Cara's Colour at 14:30 today, paid at the checkout.
    frmMain &w = frmMain::instance();
    const HalfPastTwo seen = bookAtHalfPastTwoAndPay(w, QStringLiteral("Colour"));
    EXPECT_EQ(seen.price, QStringLiteral("49.9"));
    EXPECT_EQ(seen.total, QStringLiteral("49.9"));
    EXPECT_EQ(rows(QStringLiteral("SELECT RealDate, TimeStamp FROM tblAppTimes")), "2026-01-07 14:30:00");
    EXPECT_EQ(rows(QStringLiteral("SELECT Price FROM tblAppSales")), "49.9");
    EXPECT_EQ(rows(QStringLiteral("SELECT Cash, Total FROM tblSales WHERE SharedAppID > 0")), "49.9 49.9");

    // The day shows the booking from 2:30 to 3:00, each time with one designator.
    const QStringList drawn = boxes(w);
    ASSERT_EQ(drawn.size(), 1);
    const QString times = timeText(14, 30) + QLatin1Char('-') + timeText(15, 0);
    EXPECT_TRUE(drawn.first().contains(times)) << qPrintable(drawn.first()) << " " << qPrintable(times);
    EXPECT_EQ(designatorsIn(drawn.first()), 2) << qPrintable(drawn.first());

    EXPECT_EQ(tillCash(w), QStringLiteral("49.9"));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocalesDayTest,
                         ::testing::Values("de_DE", "fr_FR", "fi_FI", "da_DK", "nb_NO", "sv_SE", "cs_CZ", "pl_PL",
                                           "ru_RU", "tr_TR", "ja_JP", "zh_CN", "ko_KR", "he_IL", "ar_EG", "hi_IN",
                                           "pt_BR", "en_GB", "en_AU", "en_US"),
                         [](const auto &locale) { return std::string(locale.param); });
