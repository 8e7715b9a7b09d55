#include "platform/locale/LocaleInfo.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/locale/UserRegionalValues.h"
#include "platform/registry/RegistryStore.h"

#include "support/ProgramFolderTest.h"

#include <gtest/gtest.h>

namespace {

class UserRegionalValuesTest : public ProgramFolderTest
{
protected:
    std::optional<QString> storedText(const char *name) const
    {
        const auto v = RegistryStore::instance().value(UserRegionalValues::key(), QString::fromLatin1(name));
        if (!v)
            return std::nullopt;
        return v->text;
    }

    // What a German user types to get the 12-hour clock and the dot.
    static UserRegionalValues germanChanges()
    {
        UserRegionalValues v = UserRegionalValues::of(RegionalSettings::forName("de_DE"));
        v.timeFormat = QStringLiteral("h:mm:ss tt");
        v.amSymbol = QStringLiteral("AM");
        v.pmSymbol = QStringLiteral("PM");
        v.decimalSymbol = QStringLiteral(".");
        v.groupingSymbol = QStringLiteral(",");
        return v;
    }
};

} // namespace

TEST_F(UserRegionalValuesTest, StoredValuesLieOverTheLocaleAndFollowItOtherwise)
{
    LocaleOverride locale("de_DE");
    ASSERT_TRUE(UserRegionalValues::save(germanChanges()));

    // Only what differs from the locale is stored, under the Windows names.
    EXPECT_EQ(storedText("sTimeFormat"), QStringLiteral("h:mm:ss tt"));
    EXPECT_EQ(storedText("s1159"), QStringLiteral("AM"));
    EXPECT_EQ(storedText("sDecimal"), QStringLiteral("."));
    EXPECT_EQ(storedText("sThousand"), QStringLiteral(","));
    EXPECT_EQ(storedText("sShortDate"), std::nullopt);

    const RegionalSettings &s = RegionalSettings::user();
    EXPECT_EQ(s.name, "de_DE");
    EXPECT_TRUE(s.uses12HourClock());
    EXPECT_EQ(s.decimalSeparator, ".");
    EXPECT_EQ(s.thousandSeparator, ",");
    EXPECT_EQ(s.shortDatePattern, "dd.MM.yyyy");
    EXPECT_EQ(GetLocaleInfo(GetUserDefaultLCID(), LOCALE_STIMEFORMAT), "h:mm:ss tt");
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_S2359), "PM");
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ITIME), "0");
    // Another locale's items are its own.
    EXPECT_EQ(GetLocaleInfo(0x0809, LOCALE_SDECIMAL), ".");
    EXPECT_EQ(GetLocaleInfo(0x0809, LOCALE_STIMEFORMAT), "HH:mm:ss");

    // A short date of the user's own brings its separator and order; putting a value back to the
    // locale's removes it from the store.
    UserRegionalValues again = germanChanges();
    again.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    again.timeFormat = QStringLiteral("HH:mm:ss");
    ASSERT_TRUE(UserRegionalValues::save(again));
    EXPECT_EQ(RegionalSettings::user().dateSeparator, "-");
    EXPECT_EQ(RegionalSettings::user().dateOrder, 2);
    EXPECT_FALSE(RegionalSettings::user().uses12HourClock());
    EXPECT_EQ(storedText("sTimeFormat"), std::nullopt);
}

TEST_F(UserRegionalValuesTest, AStoredEmptyDesignatorMeansNone)
{
    LocaleOverride locale("en_US");
    UserRegionalValues v = UserRegionalValues::of(RegionalSettings::forName("en_US"));
    v.amSymbol = QString();
    ASSERT_TRUE(UserRegionalValues::save(v));
    EXPECT_EQ(storedText("s1159"), QString());
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_S1159), "");
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_S2359), "PM");
}

TEST_F(UserRegionalValuesTest, AValueOfAnotherKindThanTextIsNotTheUsers)
{
    LocaleOverride locale("en_GB");
    RegistryStore::instance().setValue(UserRegionalValues::key(), QStringLiteral("sThousand"), RegValue::fromDword(7));
    RegionalSettings::userValuesChanged();
    EXPECT_EQ(RegionalSettings::user().thousandSeparator, ",");
}

namespace {
struct StoreOfItsOwn : ProgramFolderTest
{
    void TestBody() override {}
    using ProgramFolderTest::SetUp;
    using ProgramFolderTest::TearDown;
};
} // namespace

TEST(UserRegionalValues, AnotherUsersStoreHasNoneOfTheFirstOnesValues)
{
    LocaleOverride locale("en_US");
    quint64 generation = 0;
    {
        StoreOfItsOwn first;
        first.SetUp();
        UserRegionalValues v = UserRegionalValues::of(RegionalSettings::forName("en_US"));
        v.decimalSymbol = QStringLiteral(",");
        v.groupingSymbol = QStringLiteral(".");
        ASSERT_TRUE(UserRegionalValues::save(v));
        EXPECT_EQ(RegionalSettings::user().decimalSeparator, ",");
        generation = RegionalSettings::generation();
        first.TearDown();
    }
    StoreOfItsOwn second;
    second.SetUp();
    // Texts kept from the first store's settings are made again.
    EXPECT_GT(RegionalSettings::generation(), generation);
    EXPECT_EQ(RegionalSettings::user().decimalSeparator, ".");
    second.TearDown();
}
