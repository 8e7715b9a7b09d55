#include "chronal/sync/Utilities.h"
#include "platform/vb/VbError.h"

#include <QHeaderView>
#include "platform/locale/RegionalSettings.h"
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(FormatDuration, LongAndShortStyles)
{
    LocaleOverride us(QStringLiteral("en_US"));
    const qint64 day = 86400000;
    const qint64 dhms = day + 2 * 3600000 + 3 * 60000 + 4000;
    struct Case { QVariant ms; int style; const char *expected; };
    const Case cases[] = {
        {0, 3, "0s"},
        {0, 0, "0 secs"},
        {QStringLiteral("none"), 0, ""},
        {1000, 0, "1.000 sec"},
        {1500, 0, "1.500 secs"},
        {1500, 3, "1.500s"},
        {61000, 0, "1 min, 1.000 sec"},
        {61000, 2, "1 min 1 sec"},
        {500, 3, ""},
        {500, 0, "0.500 secs"},
        {dhms, 0, "1 day, 2 hours, 3 mins, 4.000 secs"},
        {dhms, 2, "1 day 2 hrs 3 mins 4 secs"},
        {dhms, 3, "1d 2h 3m 4s"},
        {3600000, 0, "1 hour, 0 mins, 0.000 secs"},
        {3600000, 2, "1 hr"},
        {QStringLiteral("61000"), 2, "1 min 1 sec"},
        {1234 * day, 2, "1234 days"},       // grouping commas go in the short styles
        {1234 * day, 0, "1,234 days, 0 hours, 0 mins, 0.000 secs"},
        {2 * 3600000 + 1, 2, "2 hrs"},          // short styles show seconds only when there are any
        {2 * 3600000 + 1001, 3, "2h 1.001s"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDuration(c.ms, c.style), QString::fromUtf8(c.expected))
            << c.ms.toString().toStdString() << " style " << c.style;
}

TEST(FormatDuration, DecimalCommaSurvivesTheShortStyles)
{
    LocaleOverride de(QStringLiteral("de_DE"));
    EXPECT_EQ(FormatDuration(1500, 3), QStringLiteral("1,500s"));
    EXPECT_EQ(FormatDuration(61500, 2), QStringLiteral("1 min 1,500 secs"));
    EXPECT_EQ(FormatDuration(61500, 0), QStringLiteral("1 min, 1,500 secs"));
}

TEST(DecimalArithmetic, FlooredQuotientAndRemainder)
{
    struct Case { qint64 a, b, quotient, remainder; };
    const Case cases[] = {{7, 3, 2, 1}, {-7, 3, -3, 2}, {7, -3, -3, -2}, {-7, -3, 2, -1}, {6, 3, 2, 0}, {-6, 3, -2, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(DecimalIntDiv(c.a, c.b), c.quotient) << c.a << "/" << c.b;
        EXPECT_EQ(DecimalMod(c.a, c.b), c.remainder) << c.a << " mod " << c.b;
        EXPECT_EQ(DecimalMod(double(c.a), double(c.b)), double(c.remainder));
    }
    try {
        DecimalMod(qint64(1), qint64(0));
        FAIL() << "no error for a zero divisor";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 11);
    }
    EXPECT_THROW(DecimalIntDiv(1.0, 0.0), VbError);
}

TEST(UnsignedValues, ReadAsUnsigned)
{
    EXPECT_EQ(UnsignedToDecimal(-1), 4294967295LL);
    EXPECT_EQ(UnsignedToDecimal(5), 5);
    EXPECT_EQ(Unsigned64ToDecimal(-1, 0), 4294967295ULL);
    EXPECT_EQ(Unsigned64ToDecimal(0, 1), 4294967296ULL);
    EXPECT_EQ(Unsigned64ToDecimal(-1, -1), 18446744073709551615ULL);
}

TEST(TextFromBuffers, TrimAtNulAndStringFromPointer)
{
    EXPECT_EQ(TrimAtNul(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(TrimAtNul(QString(QChar(0)) + QStringLiteral("abc")), QString());
    EXPECT_EQ(TrimAtNul(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), QStringLiteral("ab"));

    EXPECT_EQ(StringFromPointer(QByteArray("10.0.0.1\0junk", 13), 1), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(StringFromPointer(QByteArray("caf\xE9", 4), 1), QStringLiteral("caf\u00E9")); // no NUL: stops at the end
    EXPECT_EQ(StringFromPointer(QByteArray("h\0i\0\0\0x\0", 8), 2), QStringLiteral("hi"));
    EXPECT_EQ(StringFromPointer(QByteArray(), 1), QString());
}

TEST(SafeCopies, CopyOnlyWithinBothBuffers)
{
    unsigned char record[44];
    for (int i = 0; i < 44; ++i)
        record[i] = static_cast<unsigned char>(i * 5 + 1);
    const QByteArray bytes = BytesFromPointer(record, sizeof record, 44);
    ASSERT_EQ(bytes.size(), 44);
    EXPECT_EQ(quint8(bytes[43]), record[43]);

    unsigned char back[44] = {};
    BytesToPointer(back, sizeof back, bytes);
    EXPECT_EQ(0, memcmp(back, record, 44));

    // Refused copies leave the destination as it was.
    unsigned char small[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    BytesToPointer(small, sizeof small, bytes);
    EXPECT_EQ(small[0], 9);
    SafeCopyMemory(small, sizeof small, record, 4, 8); // source too short
    EXPECT_EQ(small[0], 9);
    SafeCopyMemory(nullptr, 8, record, 44, 8);
    SafeCopyMemory(small, sizeof small, record, 44, 0);
    EXPECT_EQ(small[0], 9);
    SafeCopyMemory(small, sizeof small, record, 44, 8);
    EXPECT_EQ(small[7], record[7]);

    EXPECT_EQ(BytesFromPointer(record, 4, 8), QByteArray(8, '\0')); // refused: zero bytes
    EXPECT_TRUE(BytesFromPointer(record, 44, 0).isEmpty());
}

TEST(ProcedureExists, LooksIntoSharedLibraries)
{
    EXPECT_TRUE(ProcedureExists(QStringLiteral("libc.so.6"), QStringLiteral("strlen")));
    EXPECT_FALSE(ProcedureExists(QStringLiteral("libc.so.6"), QStringLiteral("NoSuchProcedureHere")));
    EXPECT_FALSE(ProcedureExists(QStringLiteral("comctl32.dll"), QStringLiteral("InitCommonControls")));
}

TEST(AutoSizeListColumns, HidesTaggedColumnsAndFitsTheOthers)
{
    QTreeWidget list;
    list.setColumnCount(4);
    list.setHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Key"), QStringLiteral("Details")});
    list.headerItem()->setData(2, ListColumnTagRole, QStringLiteral("SortKey"));
    list.header()->setStretchLastSection(false);
    for (int c = 0; c < 4; ++c)
        list.setColumnWidth(c, 10);
    auto *row = new QTreeWidgetItem(&list);
    row->setText(1, QStringLiteral("a rather long entry that needs room"));
    row->setText(2, QStringLiteral("k"));
    list.setColumnHidden(3, true); // a column of width 0 stays hidden

    AutoSizeListColumns(&list);
    EXPECT_TRUE(list.isColumnHidden(2));
    EXPECT_GT(list.columnWidth(1), 100);
    EXPECT_TRUE(list.isColumnHidden(3));
    EXPECT_EQ(list.columnWidth(3), 0);
}

TEST(AutoSizeListColumns, EmptyCheckBoxColumnGetsTheBoxWidth)
{
    QTreeWidget list;
    list.setColumnCount(2);
    auto *row = new QTreeWidgetItem(&list);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Checked);
    row->setText(1, QStringLiteral("x"));
    AutoSizeListColumns(&list);
    EXPECT_EQ(list.columnWidth(0), 22); // 329 twips
}
