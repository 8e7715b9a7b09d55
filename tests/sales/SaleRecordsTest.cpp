#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/sales/SaleRecords.h"

namespace {

class SaleRecordsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_db.Open(TemplateDatabase::Create()));
        exec("DELETE FROM tblAppSales; DELETE FROM tblSales; DELETE FROM tblGS;"
             "INSERT INTO tblGS (ID, GSTitle, GSPrice) VALUES (1, 'Unspecified', 0), (5, 'Cut', 25), (6, 'Dye', 40);"
             // Two lines of sale 7 written out of item order, one line of another sale.
             "INSERT INTO tblAppSales (ID, SharedAppID, ResourceID, CustomerID, ServiceID, Price, PriceSpecified) "
             "VALUES (11, 7, 2, 0, 6, NULL, 0), (10, 7, 3, 4, 5, 30, 0), (12, 8, 2, 4, 5, 1, 1)");
    }
    void TearDown() override
    {
        m_db.Close();
        ProgramFolderTest::TearDown();
    }
    void exec(const char *sql)
    {
        ASSERT_TRUE(m_db.Execute(QString::fromUtf8(sql))) << sql << ": " << qPrintable(m_db.LastError());
    }
    QString rows(const char *sql)
    {
        auto rs = m_db.OpenRecordset(QString::fromUtf8(sql));
        QStringList out;
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int f = 0; f < rs->FieldCount(); ++f)
                fields << rs->value(f).toString();
            out << fields.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral("; "));
    }
    static SaleRecords::Payments pay(int cash, int total, bool paid)
    {
        return {Currency(cash), Currency(0), Currency(0), Currency(total), paid};
    }

    Connection m_db;
};

} // namespace

TEST_F(SaleRecordsTest, LinesComeInIdOrderWithTheirItems)
{
    const auto lines = SaleRecords::LinesOf(m_db, 7);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ(lines->at(0).ID, 10);
    EXPECT_EQ(lines->at(0).GSTitle, QStringLiteral("Cut"));
    EXPECT_EQ(lines->at(0).Price, QStringLiteral("30"));
    EXPECT_EQ(lines->at(1).GSPrice, QStringLiteral("40"));
    EXPECT_TRUE(lines->at(1).Price.isEmpty());
}

TEST_F(SaleRecordsTest, ShownPriceFollowsTheStoredFlag)
{
    struct Case
    {
        const char *stored;
        bool specified;
        const char *catalogue;
        const char *shown;
    };
    const Case cases[] = {
        {"30", false, "25", "30"}, {"0", false, "25", "25"},   {"0", true, "25", "0"},
        {"", false, "25", "25"},   {"abc", false, "25", "25"}, {"12", true, "", "12"},
    };
    for (const Case &c : cases) {
        SaleRecords::Line line;
        line.Price = QString::fromLatin1(c.stored);
        line.PriceSpecified = c.specified;
        line.GSPrice = QString::fromLatin1(c.catalogue);
        EXPECT_EQ(SaleRecords::ShownPrice(line), QString::fromLatin1(c.shown)) << c.stored << " " << c.specified;
    }
}

TEST_F(SaleRecordsTest, CheckoutInsertsTheSaleOnceThenUpdatesIt)
{
    EXPECT_FALSE(*SaleRecords::PaymentsOf(m_db, 7));
    QList<SaleRecords::CheckoutLine> lines(2);
    lines[0].CustomerID = 0; // resolves to no customer: the walk-in customer
    lines[0].Price = Currency(45);
    lines[1].ResourceID = 9;
    ASSERT_TRUE(SaleRecords::SaveCheckout(m_db, 7, lines, pay(70, 70, false)));
    EXPECT_EQ(rows("SELECT ID, ResourceID, CustomerID, Price, PriceSpecified FROM tblAppSales ORDER BY ID"),
              QStringLiteral("10 3 1 45 1; 11 9 1 0 1; 12 2 4 1 1"));
    EXPECT_EQ(rows("SELECT SharedAppID, Cash, Total, CustPaid FROM tblSales"), QStringLiteral("7 70 70 0"));

    ASSERT_TRUE(SaleRecords::SaveCheckout(m_db, 7, lines, pay(60, 60, true)));
    EXPECT_EQ(rows("SELECT SharedAppID, Cash, Total, CustPaid FROM tblSales"), QStringLiteral("7 60 60 1"));
    const auto stored = SaleRecords::PaymentsOf(m_db, 7);
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->Cash, Currency(60));
    EXPECT_TRUE((*stored)->CustPaid);
}

TEST_F(SaleRecordsTest, AFailedSaveWritesNothing)
{
    exec("CREATE TRIGGER refuse BEFORE INSERT ON tblSales BEGIN SELECT RAISE(ABORT, 'locked'); END");
    QList<SaleRecords::CheckoutLine> lines(2);
    lines[0].Price = Currency(45);
    EXPECT_FALSE(SaleRecords::SaveCheckout(m_db, 7, lines, pay(45, 45, false)));
    EXPECT_EQ(rows("SELECT ID, CustomerID, Price, PriceSpecified FROM tblAppSales WHERE SharedAppID = 7 ORDER BY ID"),
              QStringLiteral("10 4 30 0; 11 0  0"));
    EXPECT_FALSE(SaleRecords::SaveFailedText(m_db).isEmpty());
}

TEST_F(SaleRecordsTest, SaleEditorWritesPricesDeletesMarkedLinesAndOnlyUpdates)
{
    QList<SaleRecords::EditedLine> lines(2);
    lines[0].Price = Currency(33);
    lines[1].Delete = true;
    ASSERT_TRUE(SaleRecords::SaveSaleEdit(m_db, 7, lines, pay(33, 33, false)));
    EXPECT_EQ(rows("SELECT ID, Price FROM tblAppSales WHERE SharedAppID = 7"), QStringLiteral("10 33"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblSales"), QStringLiteral("0"));

    exec("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) VALUES (7, 1, 0, 0, 1, 0)");
    lines.removeLast();
    ASSERT_TRUE(SaleRecords::SaveSaleEdit(m_db, 7, lines, pay(33, 33, true)));
    EXPECT_EQ(rows("SELECT Cash, Total, CustPaid FROM tblSales"), QStringLiteral("33 33 1"));
}

TEST_F(SaleRecordsTest, AStoredPaymentWithAMissingAmountCannotBeRead)
{
    exec("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total) VALUES (7, 5, NULL, 0, 5)");
    EXPECT_FALSE(SaleRecords::PaymentsOf(m_db, 7));
    exec("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) VALUES (8, 5, 0, 0, 5, NULL)");
    EXPECT_FALSE(SaleRecords::PaymentsOf(m_db, 8)) << "nor one without its paid mark";
}
