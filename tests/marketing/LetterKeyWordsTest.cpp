#include <gtest/gtest.h>

#include "quillmark/marketing/LetterKeyWords.h"
#include "platform/richtext/RtfDocument.h"

#include <QDate>

namespace {

LetterRecord Ann()
{
    return LetterRecord({{"ID", 7},
                         {"title", 2}, // names are matched without regard to case
                         {"FirstName", "Ann"},
                         {"LastName", "Lee"},
                         {"Address1", "<<DOB>> Main St"},
                         {"Address2", QVariant()},
                         {"PostCode", "2000"},
                         {"Mobile", "0412 345 678"},
                         {"DOB", QDate(1970, 3, 5)}});
}

} // namespace

TEST(LetterKeyWordsTest, RecipientWordsFillFromTheRecord)
{
    struct Case
    {
        const char *letter;
        const char *filled;
    } cases[] = {
        {"Dear <<Title>> <<FirstName>>, <<FirstName>>", "Dear Mr Ann, Ann"},
        {"<<DOB>>", "5/3/1970"},
        {"<<Address1>>|<<Address2>>|<<PostCode>>",
         "5/3/1970 Main St||2000"}, // a later key word in a value is filled too
        {"<<Mobile>>", "0412 345 678"},
        {"<<firstname>> <<Suburb>>", "<<firstname>> <<Suburb>>"}, // case counts; no such column: kept
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceKeyWords(c.letter, Ann(), LetterOutput::PlainText), QString(c.filled)) << c.letter;

    const LetterRecord noDob({{"DOB", QVariant()}, {"FirstName", QVariant()}, {"Title", 12}});
    EXPECT_EQ(ReplaceKeyWords("[<<DOB>>][<<FirstName>>][<<Title>>]", noDob, LetterOutput::PlainText),
              "[][<<FirstName>>][]");
}

TEST(LetterKeyWordsTest, AppointmentWordsTakeTwelveHourTimesAndTheFullDate)
{
    AppointmentTimes times{true, "14:30:00", "15:00:00", QDate(2026, 3, 2)};
    EXPECT_EQ(
        FillAppointmentKeyWords("<<TimeStart>>-<<TimeEnd>> on <<AppointmentDate>>", times, LetterOutput::PlainText),
        "2:30 PM-3:00 PM on Monday, 2nd March 2026");
    times.date = QVariant();
    EXPECT_EQ(FillAppointmentKeyWords("[<<AppointmentDate>>]", times, LetterOutput::PlainText), "[]");
    EXPECT_EQ(FillAppointmentKeyWords("[<<TimeStart>><<TimeEnd>><<AppointmentDate>>]", AppointmentTimes{},
                                      LetterOutput::PlainText),
              "[]");
}

TEST(LetterKeyWordsTest, ValuesAreEscapedForTheOutput)
{
    const LetterRecord odd({{"FirstName", "{Ann}\\"}, {"LastName", "<b>&"}});
    const QString letter = "Dear <<FirstName>> <<LastName>>";
    EXPECT_EQ(ReplaceKeyWords(letter, odd, LetterOutput::Rtf), "Dear \\{Ann\\}\\\\ <b>&");
    EXPECT_EQ(ReplaceKeyWords(letter, odd, LetterOutput::Html), "Dear {Ann}\\ &lt;b&gt;&amp;");
    EXPECT_EQ(ReplaceKeyWords(letter, odd, LetterOutput::PlainText), "Dear {Ann}\\ <b>&");

    // the filled RTF still reads as one letter holding the name as typed
    const QString filled = ReplaceKeyWords(RtfDocument::FromPlainText(letter), odd, LetterOutput::Rtf);
    EXPECT_EQ(RtfDocument::PlainText(filled).trimmed(), "Dear {Ann}\\ <b>&");
}

TEST(LetterKeyWordsTest, StoredContentRestoresWhatWasTyped)
{
    for (const char *typed : {"Dear <<FirstName>>, welcome", "a || b '' c, d's", "\xc3\xa9'|,"}) {
        const QString stored = EncodeLetterContent(RtfDocument::FromPlainText(QString::fromUtf8(typed)));
        EXPECT_FALSE(stored.contains(',')) << typed;
        EXPECT_EQ(RtfDocument::PlainText(DecodeLetterContent(stored)).trimmed(), QString::fromUtf8(typed));
    }
    // rows of older versions: commas as "," or "||", apostrophes doubled
    EXPECT_EQ(RtfDocument::PlainText(DecodeLetterContent("{\\rtf1 Hi|| Mary''s, ok}")).trimmed(), "Hi, Mary's, ok");
}

TEST(LetterKeyWordsTest, EditorListsTheFixedKeyWords)
{
    EXPECT_EQ(LetterKeyWordNames(),
              QStringList({"Title", "FirstName", "LastName", "Address1", "Address2", "Suburb", "State", "PostCode",
                           "Email", "Phone", "Mobile", "DOB", "TimeStart", "TimeEnd", "AppointmentDate"}));
}
