#include "quillmark/core/clsFile.h"

#include "support/ProgramFolderTest.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <gtest/gtest.h>

class clsFileTest : public ProgramFolderTest
{
};

TEST_F(clsFileTest, WritesEndEveryTextWithCrLf)
{
    clsFile f;
    QString empty;
    f.WriteTextFile(empty, inProgramFolder("empty.txt"), false);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(readProgramFile("empty.txt"), QByteArray("\r\n"));

    QString first = "first", second = "second";
    f.WriteTextFile(first, inProgramFolder("two.txt"), true);
    f.WriteTextFile(second, inProgramFolder("two.txt"), true);
    EXPECT_EQ(f.ReadTextFileContents(inProgramFolder("two.txt")), "first\r\nsecond\r\n");
}

TEST_F(clsFileTest, AFailedWriteSetsTheTextToMinusOneAndRaisesNothing)
{
    QString text = "lost";
    clsFile().WriteTextFile(text, inProgramFolder("no such folder/file.txt"), false);
    EXPECT_EQ(text, "-1");
}

TEST_F(clsFileTest, ReadersPassTheFileErrorOn)
{
    clsFile f;
    writeProgramFile("blank.txt", "");
    EXPECT_EQ(f.ReadTextFileContents(inProgramFolder("blank.txt")), "");
    try {
        f.ReadTextFileContents(inProgramFolder("missing.txt"));
        FAIL() << "no error raised";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_THROW(f.ReadBinaryFileContents(inProgramFolder("missing.txt")), VbError);
}

TEST_F(clsFileTest, ListingsAreNameListsWithAnEmptyEntryZero)
{
    clsFile f;
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        writeProgramFile(name, "x");
    ASSERT_TRUE(QDir(programFolder()).mkpath("Skins/Blue"));
    ASSERT_TRUE(QDir(programFolder()).mkpath("Skins/Cyan"));

    const QStringList files = f.GetFiles(programFolder() + "/*.txt", 0);
    EXPECT_EQ(files, (QStringList{"", "a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(f.GetFiles(programFolder() + "/*.none", 0), QStringList{""});

    const QString skins = programFolder() + "/Skins";
    EXPECT_EQ(f.GetDirectories(skins, 0, false), (QStringList{"", "Blue", "Cyan"}));
    EXPECT_EQ(f.GetDirectories(skins + "/", 0, false), f.GetDirectories(skins, 0, false));
    EXPECT_EQ(f.GetDirectories(skins, 0, true), (QStringList{"", skins + "/Blue", skins + "/Cyan"}));
}
