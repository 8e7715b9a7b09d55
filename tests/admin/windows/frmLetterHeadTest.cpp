#include "support/ProgramFolderTest.h"

#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/admin/windows/frmLetterHead.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/ModVariables.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

class frmLetterHeadTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
    }
    void TearDown() override
    {
        CommDlgOpen::setOpenDialogForTests({});
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }

    static void Open(MsgBoxScript &script, std::function<void(frmLetterHead &)> drive)
    {
        script.onModal("frmLetterHead", [drive](Form &w) { drive(static_cast<frmLetterHead &>(w)); });
        frmLetterHead::instance().ShowModal();
    }
    // Opens the window and saves without a change.
    static void SaveUnchanged()
    {
        MsgBoxScript script;
        Open(script, [](frmLetterHead &w) { Click(w, "cmdSave"); });
    }
    static QRadioButton *Option(frmLetterHead &w, int i)
    {
        return w.findChild<QRadioButton *>(ControlArrayName("Opt", i));
    }
    static void Choose(frmLetterHead &w, int i) { Option(w, i)->click(); }
    static void Click(frmLetterHead &w, const char *name) { w.findChild<QPushButton *>(name)->click(); }
    static QPlainTextEdit *Text(frmLetterHead &w) { return w.findChild<QPlainTextEdit *>("txt"); }
    static QLabel *Picture(frmLetterHead &w) { return w.findChild<QLabel *>("PicLH"); }
    QString MakePicture(const QString &name) const
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = inProgramFolder(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

} // namespace

TEST_F(frmLetterHeadTest, AMissingFileGetsTheDefaultAndSavingUnchangedKeepsEveryByte)
{
    const QByteArray defaultLetterhead = "Demo Company \r\nStreet Address\r\nState\r\nPost Code\r\nPh: 1234 5678\r\n";
    MsgBoxScript script;
    Open(script, [](frmLetterHead &w) {
        EXPECT_TRUE(Option(w, 0)->isChecked());
        EXPECT_EQ(Text(w)->toPlainText(), "Demo Company \nStreet Address\nState\nPost Code\nPh: 1234 5678");
        EXPECT_TRUE(Text(w)->isVisible());
        EXPECT_FALSE(w.findChild<QPushButton *>("cmdFind")->isVisible());
        EXPECT_FALSE(Picture(w)->isVisible());
        w.Unload(); // closed without Save
    });
    EXPECT_EQ(readProgramFile("Co.txt"), defaultLetterhead);
    for (const QByteArray &content : {defaultLetterhead, QByteArray("Line one\r\n\r\n  indented\r\nlast\r\n"),
                                      QByteArray("\r\n"), QByteArray("Caf\xc3\xa9 Zo\xc3\xab\r\n")}) {
        writeProgramFile("Co.txt", content);
        for (int i = 0; i < 3; ++i)
            SaveUnchanged();
        EXPECT_EQ(readProgramFile("Co.txt"), content);
    }
}

TEST_F(frmLetterHeadTest, APictureLetterheadShowsThePictureAndSavesTheSameLine)
{
    const QString picture = MakePicture("logo.png");
    const QByteArray line = "**_**" + picture.toUtf8() + "\r\n";
    writeProgramFile("Co.txt", line);
    MsgBoxScript script;
    Open(script, [&](frmLetterHead &w) {
        EXPECT_TRUE(Option(w, 1)->isChecked());
        EXPECT_EQ(w.PicturePath(), picture);
        EXPECT_TRUE(Text(w)->toPlainText().isEmpty());
        EXPECT_TRUE(Picture(w)->isVisible());
        EXPECT_FALSE(Text(w)->isVisible());
        EXPECT_TRUE(w.findChild<QPushButton *>("cmdFind")->isVisible());
        EXPECT_EQ(Picture(w)->pixmap().size(), QSize(40, 20));
        Click(w, "cmdSave");
    });
    EXPECT_EQ(readProgramFile("Co.txt"), line);
}

TEST_F(frmLetterHeadTest, SwitchingTheFormSavesWhatTheOtherFormHolds)
{
    const QString picture = MakePicture("logo.png");
    struct Case
    {
        QByteArray before;
        int option;
        QByteArray after;
    } cases[] = {
        {"**_**" + picture.toUtf8() + "\r\n", 0, "\r\n"},                    // the text box is empty
        {"Our Company\r\n", 1, "**_**\r\n"},                                 // no picture chosen
        {"**_**Our Company\r\nStreet\r\n", 1, "**_**Our CompanyStreet\r\n"}, // read as a picture path
    };
    for (const Case &c : cases) {
        writeProgramFile("Co.txt", c.before);
        MsgBoxScript script;
        Open(script, [&](frmLetterHead &w) {
            Choose(w, c.option);
            Click(w, "cmdSave");
        });
        EXPECT_EQ(readProgramFile("Co.txt"), c.after) << c.before.constData();
    }
}

TEST_F(frmLetterHeadTest, FindKeepsTheChosenPictureAndACancelEmptiesThePath)
{
    const QString first = MakePicture("first.png");
    writeProgramFile("notapicture.png", "these bytes are no picture");
    writeProgramFile("Co.txt", "**_**" + inProgramFolder("notapicture.png").toUtf8() + "\r\n");
    QString answer = first;
    QString startFolder;
    CommDlgOpen::setOpenDialogForTests([&](const QString &folder, const QStringList &) {
        startFolder = folder;
        return answer;
    });
    MsgBoxScript script;
    script.expect("The Invoice Letter File is either missing or you do not have permission to access it.", vbOK);
    Open(script, [&](frmLetterHead &w) {
        EXPECT_TRUE(Picture(w)->pixmap().isNull());
        Click(w, "cmdFind");
        EXPECT_EQ(startFolder, programFolder());
        EXPECT_EQ(w.PicturePath(), first);
        EXPECT_FALSE(Picture(w)->pixmap().isNull());
        answer.clear();
        Click(w, "cmdFind");
        EXPECT_TRUE(w.PicturePath().isEmpty());
        EXPECT_FALSE(Picture(w)->pixmap().isNull()) << "the earlier picture stays in view";
        Click(w, "cmdSave");
    });
    EXPECT_EQ(readProgramFile("Co.txt"), "**_**\r\n");
}

TEST_F(frmLetterHeadTest, APathToNoFileShowsImageWithoutAPictureOrMessage)
{
    writeProgramFile("Co.txt", "**_**/no/such/logo.png\r\n");
    MsgBoxScript script;
    Open(script, [](frmLetterHead &w) {
        EXPECT_TRUE(Option(w, 1)->isChecked());
        EXPECT_TRUE(Picture(w)->pixmap().isNull());
        w.Unload();
    });
    EXPECT_EQ(readProgramFile("Co.txt"), "**_**/no/such/logo.png\r\n");
}
