#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/RegionalSettingsWindow.h"
#include "platform/interaction/MsgBox.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/locale/UserRegionalValues.h"
#include "platform/registry/RegistryStore.h"
#include "support/ProgramFolderTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class RegionalSettingsWindowTest : public ProgramFolderTest
{
protected:
    // Replaces a box's text as a user does: select all, type.
    static void type(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

    bool anythingStored() const
    {
        return !RegistryStore::instance().valueNames(UserRegionalValues::key()).isEmpty();
    }
};

} // namespace

TEST_F(RegionalSettingsWindowTest, AGermanUserTypesTheTwelveHourClockAndTheDotOnce)
{
    LocaleOverride locale("de_DE");
    RegionalSettingsWindow window;
    window.Show();
    EXPECT_EQ(window.txtTimeFormat->text(), "HH:mm:ss");
    EXPECT_EQ(window.txtDecimalSymbol->text(), ",");
    EXPECT_EQ(window.txtGroupingSymbol->text(), ".");
    EXPECT_EQ(window.txtShortDate->text(), "dd.MM.yyyy");

    type(window.txtTimeFormat, "h:mm:ss tt");
    type(window.txtAMSymbol, "AM");
    type(window.txtPMSymbol, "PM");
    type(window.txtDecimalSymbol, ".");
    // The dot grouped digits: the comma takes its place.
    EXPECT_EQ(window.txtGroupingSymbol->text(), ",");
    window.cmdOK->click();

    EXPECT_TRUE(window.Saved());
    EXPECT_FALSE(window.isVisible());
    const RegionalSettings &s = RegionalSettings::user();
    EXPECT_EQ(s.timePattern, "h:mm:ss tt");
    EXPECT_EQ(s.amDesignator, "AM");
    EXPECT_EQ(s.pmDesignator, "PM");
    EXPECT_EQ(s.decimalSeparator, ".");
    EXPECT_EQ(s.thousandSeparator, ",");
    EXPECT_EQ(s.shortDatePattern, "dd.MM.yyyy");
}

TEST_F(RegionalSettingsWindowTest, ValuesThatCannotServeAreRefusedAndNothingIsStored)
{
    LocaleOverride locale("en_US");
    struct Case
    {
        const char *box;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"txtDecimalSymbol", "", "The decimal symbol must be one to three characters other than digits."},
        {"txtDecimalSymbol", "5", "The decimal symbol must be one to three characters other than digits."},
        {"txtGroupingSymbol", ".", "The decimal symbol and the digit grouping symbol must differ."},
        {"txtGroupingSymbol", "0", "The digit grouping symbol must not hold digits."},
        {"txtTimeFormat", "tt", "The time format must hold the hour (h or H) and the minutes (mm)."},
        {"txtTimeFormat", "'h' ss", "The time format must hold the hour (h or H) and the minutes (mm)."},
        {"txtShortDate", "M/d", "The short date format must hold the day (d), the month (M) and the year (y)."},
    };
    for (const Case &c : cases) {
        RegionalSettingsWindow window;
        window.Show();
        type(window.findChild<QLineEdit *>(c.box), QString::fromUtf8(c.text));
        MsgBoxScript script;
        script.expect(c.message, vbOK);
        window.cmdOK->click();
        EXPECT_EQ(script.pending(), 0) << c.box << " " << c.text;
        EXPECT_TRUE(window.isVisible()) << c.box << " " << c.text;
        EXPECT_FALSE(window.Saved());
        EXPECT_FALSE(anythingStored()) << c.box << " " << c.text;
    }
}

TEST_F(RegionalSettingsWindowTest, CancelAndEscStoreNothing)
{
    LocaleOverride locale("en_GB");
    for (bool esc : {false, true}) {
        RegionalSettingsWindow window;
        window.Show();
        type(window.txtTimeFormat, "h:mm tt");
        if (esc)
            QTest::keyClick(window.txtTimeFormat, Qt::Key_Escape);
        else
            window.cmdCancel->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(anythingStored());
        EXPECT_EQ(RegionalSettings::user().timePattern, "HH:mm:ss");
    }
}

TEST_F(RegionalSettingsWindowTest, AGroupingSymbolThatShowsAsNothingIsNamed)
{
    LocaleOverride locale("fr_FR");
    RegionalSettingsWindow window;
    window.Show();
    EXPECT_EQ(window.txtGroupingSymbol->text(), QString(QChar(0x202F)));
    EXPECT_EQ(window.lblGroupingSymbolName->text(), "(narrow no-break space)");
    type(window.txtGroupingSymbol, " ");
    EXPECT_EQ(window.lblGroupingSymbolName->text(), "(space)");
    type(window.txtGroupingSymbol, "'");
    EXPECT_EQ(window.lblGroupingSymbolName->text(), "");
}
