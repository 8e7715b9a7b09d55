#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "platform/shell/Shell.h"
#include "quillmark/admin/windows/frmExport.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/SettingsRows.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

class frmExportTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        gstrConnString = TemplateDatabase::Create();
        gstrDBPath = Connection::DataSourceOf(gstrConnString);
        ASSERT_TRUE(cn.Open(gstrConnString));
        m_previous = SetShellLauncher([](const ShellLaunch &) { return true; });
    }
    void TearDown() override
    {
        SetShellLauncher(m_previous);
        cn.Close();
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }
    Connection cn;
    ShellLauncher m_previous;
};

} // namespace

TEST_F(frmExportTest, AButtonWithoutAListAsksForOneAndTheTextFileHoldsTheList)
{
    ASSERT_TRUE(cn.Execute("DELETE FROM tblGS"));
    frmExport &w = frmExport::loaded();
    MsgBoxScript script;
    script.expect("Please select an item to export.", vbOK).expect("Please select a item to export.", vbOK);
    w.cmdTxt->click();
    w.cmdExportToWord->click();
    EXPECT_FALSE(QFile::exists(inProgramFolder("export.txt")));

    w.lstExport->setCurrentRow(1); // Goods & Services, now empty: its header line only
    w.cmdTxt->click();
    const QByteArray text = readProgramFile("export.txt");
    EXPECT_TRUE(text.endsWith("\t\r\n\r\n")) << text.constData();
    EXPECT_EQ(text.count("\r\n"), 2);
    EXPECT_FALSE(text.startsWith("ID\t"));
    w.Unload();
}

TEST_F(frmExportTest, ChoosingAPackageOffersItsLastExportedInvoiceAndExportStoresTheEnd)
{
    ASSERT_TRUE(cn.Execute("DELETE FROM tblAppTimes"));
    ASSERT_TRUE(cn.Execute("INSERT INTO tblAppTimes (SharedAppID) VALUES (44)"));
    const QVariant prompts = SettingsRows::ValueOf(cn, 18).value_or(QVariant());
    frmExport &w = frmExport::loaded();
    EXPECT_EQ(w.HighestInvoice, 45);
    EXPECT_FALSE(w.cmdExport->isEnabled());

    w.lstAccounting->setCurrentRow(1);
    w.lstAccounting_Click();
    EXPECT_TRUE(w.cmdExport->isEnabled());
    EXPECT_EQ(w.cmbStartInv->currentIndex(), -1) << "nothing exported yet";
    w.cmbEndInv->setCurrentText("40");
    w.cmdExport->click();

    w.lstAccounting_Click();
    EXPECT_EQ(w.cmbStartInv->currentText(), "40");
    EXPECT_EQ(w.cmbEndInv->currentText(), "45");
    EXPECT_EQ(SettingsRows::ValueOf(cn, 18).value_or(QVariant()), prompts);
    w.Unload();
}
