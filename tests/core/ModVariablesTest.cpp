#include "quillmark/core/ModVariables.h"

#include "support/ProgramFolderTest.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Vb.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(ModVariables, SqlDateTextUsesSlashesWhateverTheSeparator)
{
    EXPECT_EQ(ToSqlDateText(QStringLiteral("18.03.2004"), QString()), "18/03/2004");
    EXPECT_EQ(ToSqlDateText(QStringLiteral("2004-03-18"), QString()), "2004/03/18");
    const VbDate d = DateSerial(2004, 3, 18);
    EXPECT_EQ(ToSqlDateText(QVariant::fromValue(d), QStringLiteral("yyyy-mm-dd")), "2004/03/18");
    EXPECT_EQ(ToSqlDateText(QDate(2004, 3, 7), QStringLiteral("dd.mm.yyyy")), "07/03/2004");
}

TEST(ModVariables, CurrencyTextsAndFlags)
{
    EXPECT_TRUE(IsCurrencyNumeric("$1,234.50"));
    EXPECT_TRUE(IsCurrencyNumeric("12"));
    EXPECT_FALSE(IsCurrencyNumeric("abc"));
    EXPECT_FALSE(IsCurrencyNumeric(""));
    EXPECT_EQ(YesNoText(true), "Yes");
    EXPECT_EQ(YesNoText(false), "No");
    EXPECT_EQ(YesNoText(qlonglong(1)), "Yes"); // a flag as the database stores it
    EXPECT_EQ(YesNoText(QVariant()), "No");
}

TEST(ModVariables, CellsToSlotsFollowsTheSlotsPerHour)
{
    const struct { int perHour; float expected; } cases[] = {{4, 4}, {12, 12}, {1, 1}, {2, 2}};
    for (const auto &c : cases) {
        SlotsPerHour = c.perHour;
        EXPECT_FLOAT_EQ(CellsToSlots(12), c.expected) << c.perHour;
    }
}

TEST(ModVariables, FieldTextsAndSalutations)
{
    EXPECT_EQ(FieldToText(QVariant()), "");
    EXPECT_EQ(FieldToText(QDate(2004, 3, 7)), "7/3/2004");
    EXPECT_EQ(FieldToText(12), "12");
}

TEST(ModVariables, GridsShowStoredDatesAndTimesInTheirDisplayForm)
{
    LocaleOverride us(QStringLiteral("en_US"));
    EXPECT_EQ(DisplayText(QVariant()), "");
    EXPECT_EQ(DisplayText(QStringLiteral("2026-01-07")), "1/7/2026");
    EXPECT_EQ(DisplayText(QStringLiteral("09:00:00")), "9:00:00 AM");
    EXPECT_EQ(DisplayText(QStringLiteral("2026-01-07 13:05:00")), "1/7/2026 1:05:00 PM");
    EXPECT_EQ(DisplayText(true), "True");
    EXPECT_EQ(DisplayText(12), "12");
    // Texts that only look alike, or are no real day, stay as typed.
    EXPECT_EQ(DisplayText(QStringLiteral("2026-13-45")), "2026-13-45");
    EXPECT_EQ(DisplayText(QStringLiteral("Call 09:00:00 back")), "Call 09:00:00 back");
    LocaleOverride de(QStringLiteral("de_DE"));
    EXPECT_EQ(DisplayText(QStringLiteral("2026-01-07")), "07.01.2026");
    const QStringList names{"Miss", "Mr", "Mrs", "Ms", "Dr (f)", "Dr (M)", "Prof (f)", "Prof (M)"};
    for (int code = 1; code <= 8; ++code)
        EXPECT_EQ(SalutationName(code), names[code - 1]);
    EXPECT_EQ(SalutationName(0), "");
    EXPECT_EQ(SalutationName(9), "");
}
