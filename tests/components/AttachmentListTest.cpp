#include "quillmark/components/AttachmentList.h"

#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "platform/shell/Shell.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/ModVariables.h"

#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class AttachmentListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetShellLauncher([this](const ShellLaunch &launch) {
            opened << launch.target;
            return true;
        });
        CommDlgOpen::setOpenDialogForTests([this](const QString &folder, const QStringList &) {
            startFolder = folder;
            return chosen;
        });
    }
    void TearDown() override
    {
        SetShellLauncher({});
        CommDlgOpen::setOpenDialogForTests({});
        gblnWebLinkDialog = false;
    }
    QStringList opened;
    QString startFolder;
    QString chosen;
    QListWidget list;
};

} // namespace

TEST_F(AttachmentListTest, FilesOpenTheirFolderLinksTheirHandler)
{
    OpenAttachment("/home/ann/letters/2024/a b.txt");
    OpenAttachment("C:\\Data\\sub\\file.doc");
    OpenAttachment("mailto:ann@example.com");
    OpenAttachment("http://example.com/a/b");
    EXPECT_EQ(opened, QStringList({"/home/ann/letters/2024", "C:\\Data\\sub", "mailto:ann@example.com",
                                   "http://example.com/a/b"}));
}

TEST_F(AttachmentListTest, AttachingAddsWhatWasChosenInOrderAndDeletingNeedsASelection)
{
    chosen = "/srv/a.pdf";
    AttachFile(list);
    AttachFile(list);
    EXPECT_EQ(startFolder, QDir::rootPath());
    chosen.clear();
    AttachFile(list);
    {
        MsgBoxScript script;
        script.expectInput("Please paste or type in the web link.", "ftp://x")
            .expectInputCancel("Please paste or type in the web link.");
        AttachWebLink(nullptr, list);
        AttachWebLink(nullptr, list);
    }
    EXPECT_FALSE(gblnWebLinkBusy);
    EXPECT_EQ(AttachmentListText(list), "/srv/a.pdf**_**/srv/a.pdf**_**ftp://x");

    list.setCurrentRow(-1);
    list.clearSelection();
    {
        MsgBoxScript script;
        script.expect("You must select an Attachment to delete.", vbOK);
        DeleteAttachment(list);
    }
    EXPECT_EQ(list.count(), 3);
    list.setCurrentRow(1);
    DeleteAttachment(list);
    EXPECT_EQ(AttachmentListText(list), "/srv/a.pdf**_**ftp://x");
}
