#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/RichTextBox.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/LetterKeyWords.h"
#include "quillmark/marketing/windows/frmMarketing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

class frmMarketingTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gstrConnString = TemplateDatabase::Create();
        ASSERT_TRUE(m_db.Open(gstrConnString));
        exec("DELETE FROM tblCustomers");
        exec(
            "INSERT INTO tblCustomers (ID, FirstName, LastName, Email, Mobile, NoMail) VALUES "
            "(1, 'Ann', 'Zed', 'ann@x', NULL, 0), (2, 'Bob', 'Young', NULL, '0411', 0), (3, 'Cy', 'Xu', NULL, NULL, 1)");
    }
    void TearDown() override
    {
        if (frmMarketing::isLoaded())
            frmMarketing::instance().Unload();
        m_db.Close();
        gstrConnString.clear();
        ProgramFolderTest::TearDown();
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(m_db.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(m_db.LastError());
    }
    static QStringList Rows(QListWidget *list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? " +" : " -");
        return rows;
    }
    Connection m_db;
};

} // namespace

TEST_F(frmMarketingTest, AudienceOptionsFillTheThreeListsTicked)
{
    frmMarketing &w = frmMarketing::instance();
    w.Show();
    w.Opt(1)->click();
    EXPECT_EQ(Rows(w.lstTo), QStringList({"Ann Zed +", "Bob Young +"}));
    EXPECT_EQ(Rows(w.lstEmail), QStringList({" +", " -"}));
    EXPECT_EQ(Rows(w.lstMb), QStringList({" -", " +"}));
    EXPECT_EQ(w.lngRecipientIDs, QList<int>({1, 2}));
    for (int k : {0, 1, 4, 5})
        EXPECT_FALSE(w.DT(k)->isEnabled()) << k;

    w.chkSortSurname->click(); // re-runs the last audience by surname
    EXPECT_EQ(Rows(w.lstTo), QStringList({"Bob Young +", "Ann Zed +"}));

    w.Opt(7)->click();
    EXPECT_EQ(w.lstTo->count(), 0);
    EXPECT_EQ(w.lstMb->count(), 0);
}

TEST_F(frmMarketingTest, PickingATemplateRestoresItsCommas)
{
    exec("DELETE FROM tblLetters");
    exec("INSERT INTO tblLetters (Title, Subject, Content, IsDeleted) VALUES ('Gone', 'Gone', 'x', 1), "
         "('Hello', 'Hello', ?, 0)",
         {EncodeLetterContent("{\\rtf1 Dear <<FirstName>>, welcome\\par }")});
    frmMarketing &w = frmMarketing::instance();
    w.Load();
    ASSERT_EQ(w.cmbType->count(), 1);
    EXPECT_EQ(w.cmbType->itemText(0), "Hello");
    EXPECT_EQ(w.txt->Text().trimmed(), "Dear <<FirstName>>, welcome");
    EXPECT_EQ(w.lblChars->text(), QString::number(w.txt->Text().size()) + " Chars");
    EXPECT_EQ(w.cmbTopPerc->count(), 9);
    EXPECT_EQ(w.cmbTopPerc->currentText(), "50");
}
