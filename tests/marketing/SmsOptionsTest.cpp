#include "support/ProgramFolderTest.h"

#include "platform/registry/Settings.h"
#include "quillmark/marketing/SmsOptions.h"

namespace {

class SmsOptionsTest : public ProgramFolderTest
{
};

} // namespace

TEST_F(SmsOptionsTest, PrefixesReduceToTheirDigits)
{
    struct Case
    {
        const char *text;
        const char *digits;
    } cases[] = {
        {"+61", "61"},
        {" + 6 1 ", "61"},
        {"+44-20", "4420"},
        {"++679", "679"},
        {"Australia +61", "61"},
        {"Fiji +679", "679"},
        {"Hong Kong +852", "852"},
        {"61", "61"}, // typed into the list without "+"
        {"+ - +", ""},
        {"", ""},
        {"  ", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SmsOptions::CleanPrefix(SmsOptions::PrefixOf(c.text)), QString(c.digits)) << c.text;
}

TEST_F(SmsOptionsTest, AreaCodeListHasTheNonEmptyLinesInOrder)
{
    EXPECT_TRUE(SmsOptions::AreaCodeEntries().isEmpty()); // no file
    writeProgramFile("areacodes.txt", "Argentina +54\r\n\r\nAustria +43\r\nBelgium +32\nBrazil +55");
    EXPECT_EQ(SmsOptions::AreaCodeEntries(),
              QStringList({"Argentina +54", "Austria +43", "Belgium +32", "Brazil +55"}));
}

TEST_F(SmsOptionsTest, StoredPrefixAndListIndexDefaults)
{
    EXPECT_EQ(SmsOptions::StoredPrefix(), "");
    EXPECT_EQ(SmsOptions::StoredListIndex(), 13);
    SmsOptions::StorePrefix("+679", 7);
    EXPECT_EQ(GetSetting("Tovani", "areacode", "0"), "+679");
    EXPECT_EQ(GetSetting("Tovani", "areacodeDDL", "0"), "7");
    EXPECT_EQ(SmsOptions::StoredListIndex(), 7);
}

TEST_F(SmsOptionsTest, CountBoxesTakeWholeNumbersFromOneElseTheDefault)
{
    struct Case
    {
        const char *text;
        short count;
    } cases[] = {
        {"20", 20}, {" 45 ", 45}, {"32767", 32767}, {"0", 3}, {"-5", 3}, {"32768", 3}, {"2.5", 3}, {"ten", 3}, {"", 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SmsOptions::CountIn(c.text, 3), c.count) << c.text;
}
