#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/admin/ListExport.h"
#include "quillmark/core/SettingsRows.h"

class ListExportTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(cn.Open(TemplateDatabase::Create()));
    }
    Connection cn;
};

TEST_F(ListExportTest, AListIsItsHeaderAndRowsWithoutTheFirstColumn)
{
    ASSERT_TRUE(cn.Execute("CREATE TABLE tblList (Ident TEXT, Name TEXT, Amount INTEGER)"));
    // An empty table gives the header line and one CR LF.
    EXPECT_EQ(ListExport::ExchangeText(cn, "tblList"), "Name\tAmount\t\r\n");
    ASSERT_TRUE(cn.Execute("INSERT INTO tblList VALUES ('first', 'Ann', 3), ('second', NULL, NULL)"));
    EXPECT_EQ(ListExport::ExchangeText(cn, "tblList"), "Name\tAmount\t\r\nAnn\t3\t\r\n\t\t\r\n");
    EXPECT_EQ(ListExport::ExchangeText(cn, "tblMissing"), "");
}

TEST_F(ListExportTest, EveryListOfTheWindowReadsFromItsSource)
{
    EXPECT_EQ(ListExport::Entries(), QStringList({"Customers", "Goods & Services", "Resources", "Sales", "SMSs"}));
    for (int i = 0; i < 4; ++i) {
        const QString text = ListExport::ExchangeText(cn, ListExport::SourceOf(i));
        EXPECT_TRUE(text.endsWith("\r\n")) << i << qPrintable(ListExport::SourceOf(i));
        EXPECT_FALSE(text.startsWith("ID\t")) << i;
    }
    EXPECT_EQ(ListExport::SourceOf(4), "");
}

TEST_F(ListExportTest, TheLastExportedInvoiceNumberKeepsToItsOwnRow)
{
    const QVariant prompts = SettingsRows::ValueOf(cn, 18).value_or(QVariant());
    ASSERT_TRUE(cn.Execute("DELETE FROM tblAppTimes"));
    EXPECT_EQ(ListExport::HighestInvoice(cn), 1);
    ASSERT_TRUE(cn.Execute("INSERT INTO tblAppTimes (SharedAppID) VALUES (39), (52)"));
    EXPECT_EQ(ListExport::HighestInvoice(cn), 53);

    EXPECT_EQ(ListExport::LastExportedInvoice(cn, 1), 0);
    ASSERT_TRUE(ListExport::StoreLastExportedInvoice(cn, 1, "40"));
    ASSERT_TRUE(ListExport::StoreLastExportedInvoice(cn, 1, "41"));
    ASSERT_TRUE(ListExport::StoreLastExportedInvoice(cn, 0, "7"));
    EXPECT_EQ(ListExport::LastExportedInvoice(cn, 1), 41);
    EXPECT_EQ(ListExport::LastExportedInvoice(cn, 0), 7);
    EXPECT_EQ(SettingsRows::ValueOf(cn, 21).value_or(QVariant()).toString(), "41");
    EXPECT_EQ(SettingsRows::ValueOf(cn, 18).value_or(QVariant()), prompts) << "the prompts setting is untouched";
    ASSERT_TRUE(ListExport::StoreLastExportedInvoice(cn, 0, "x"));
    EXPECT_EQ(ListExport::LastExportedInvoice(cn, 0), 0);
}
