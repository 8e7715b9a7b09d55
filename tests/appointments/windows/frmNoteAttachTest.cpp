#include "NoteFixture.h"

#include "platform/shell/Shell.h"
#include "quillmark/components/CommDlgOpen.h"

using NoteAttachTest = NoteTest;

TEST_F(NoteAttachTest, FilesAndLinksAreAddedOpenedAndRemoved)
{
    QStringList opened;
    SetShellLauncher([&](const ShellLaunch &launch) {
        opened << launch.target;
        return true;
    });
    QString startFolder;
    CommDlgOpen::setOpenDialogForTests([&](const QString &folder, const QStringList &) {
        startFolder = folder;
        return QStringLiteral("/home/ann/plan.doc");
    });
    frmNote &w = openNew();
    MsgBoxScript script;
    script.expectInput(QStringLiteral("Please paste or type in the web link."), QStringLiteral(" http://example.org"))
        .expectInputCancel(QStringLiteral("Please paste or type in the web link."));
    w.cmdFindAttach_Click();
    w.cmdAttachLink_Click();
    w.cmdAttachLink_Click(); // Cancel adds nothing
    EXPECT_EQ(startFolder, QStringLiteral("/"));
    EXPECT_EQ(items(w.lstAttach), (QStringList{"/home/ann/plan.doc", " http://example.org"}));

    // Only a selected entry opens, the file itself or the whole link, through the desktop.
    w.lstAttach_DblClick();
    w.lstAttach->setCurrentRow(0);
    w.lstAttach_DblClick();
    w.lstAttach->setCurrentRow(1);
    w.lstAttach_DblClick();
    EXPECT_EQ(opened, (QStringList{"/home/ann/plan.doc", " http://example.org"}));

    w.cmdDeleteAttach_Click();
    EXPECT_EQ(items(w.lstAttach), QStringList{"/home/ann/plan.doc"});
    w.lstAttach->clearSelection();
    script.expect(QStringLiteral("You must select an Attachment to delete."), vbOK);
    w.cmdDeleteAttach_Click();
    EXPECT_EQ(items(w.lstAttach), QStringList{"/home/ann/plan.doc"});
    EXPECT_EQ(script.pending(), 0);

    SetShellLauncher({});
    CommDlgOpen::setOpenDialogForTests({});
}
