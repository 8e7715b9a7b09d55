#include "platform/files/DirListing.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileWrite.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/files/Windows1252.h"

#include "support/DiskTrouble.h"
#include "support/ProgramFolderTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class FilesTest : public ProgramFolderTest
{
protected:
    void mkdir(const QString &name) { ASSERT_TRUE(QDir().mkpath(inProgramFolder(name))); }
};

TEST_F(FilesTest, ProgramFolderFollowsTheEnvironmentWithoutTrailingSlash)
{
    EXPECT_EQ(ProgramFolder(), programFolder());
    qputenv("QUILLMARK_PROGRAM_FOLDER", "/tmp/somewhere/");
    EXPECT_EQ(ProgramFolder(), QStringLiteral("/tmp/somewhere"));
}

TEST_F(FilesTest, ResolvesNamesWithoutRegardToCase)
{
    writeProgramFile("db.resources", "x");
    EXPECT_EQ(ResolveFileName(programFolder(), "Db.resources"), inProgramFolder("db.resources"));
    EXPECT_EQ(ProgramFile("DB.RESOURCES"), inProgramFolder("db.resources"));

    // The exact spelling wins over a case variant.
    writeProgramFile("Db.resources", "y");
    EXPECT_EQ(ResolveFileName(programFolder(), "Db.resources"), inProgramFolder("Db.resources"));
    EXPECT_EQ(ResolveFileName(programFolder(), "db.resources"), inProgramFolder("db.resources"));
    // Two variants and no exact match: the name stays as given.
    EXPECT_EQ(ResolveFileName(programFolder(), "DB.resources"), inProgramFolder("DB.resources"));

    // Missing names are kept as given.
    EXPECT_EQ(ResolveFileName(programFolder(), "New.txt"), inProgramFolder("New.txt"));
}

TEST_F(FilesTest, ResolvesEachComponentOfARelativeOrWindowsStyleName)
{
    mkdir("skins/blue");
    writeProgramFile("skins/blue/activate0.gif", "GIF");
    EXPECT_EQ(ResolveFileName(programFolder(), "Skins/Blue/Activate0.gif"),
              inProgramFolder("skins/blue/activate0.gif"));
    EXPECT_EQ(ResolveFileName(programFolder(), "Skins\\Blue\\Activate0.gif"),
              inProgramFolder("skins/blue/activate0.gif"));
    // A new file in an existing folder lands in that folder.
    EXPECT_EQ(ResolveFileName(programFolder(), "SKINS/Red/x.gif"), inProgramFolder("skins/Red/x.gif"));
    // An absolute path is resolved from the root.
    EXPECT_EQ(ResolvePath(programFolder() + "/SKINS/BLUE/ACTIVATE0.GIF"),
              inProgramFolder("skins/blue/activate0.gif"));
    EXPECT_TRUE(FileExists(programFolder() + "\\Skins\\Blue\\activate0.GIF"));
    EXPECT_FALSE(FileExists(programFolder() + "/Skins/Blue"));
    EXPECT_TRUE(FolderExists(programFolder() + "/Skins/Blue"));
}

TEST_F(FilesTest, PathHelpers)
{
    EXPECT_EQ(JoinPath("a/", "/b.txt"), QStringLiteral("a/b.txt"));
    EXPECT_EQ(JoinPath("C:\\x", "BackUp\\dbDup0.resources"), QStringLiteral("C:/x/BackUp/dbDup0.resources"));
    EXPECT_EQ(JoinPath("", "b"), QStringLiteral("b"));
    EXPECT_EQ(FileNamePart("a\\b/c.txt"), QStringLiteral("c.txt"));
    EXPECT_EQ(FolderPart("a/b/c.txt"), QStringLiteral("a/b"));
    EXPECT_EQ(FolderPart("/c.txt"), QStringLiteral("/"));
    EXPECT_EQ(FolderPart("c.txt"), QString());
}

TEST(Windows1252, DecodesTheHighRangeAndRoundTrips)
{
    EXPECT_EQ(FromWindows1252("it\x92s \x80 5\xB0"), QString::fromUtf8("it\u2019s \u20AC 5\u00B0"));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(ToWindows1252(FromWindows1252(all)), all);
    EXPECT_EQ(ToWindows1252(QString::fromUtf8("\u4E2D")), QByteArray("?"));
}

TEST(Windows1252, Utf8Validation)
{
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("caf\xE9"));          // 1252 é
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));         // overlong "/"
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUtf8("\xE2\x82"));         // cut short
}

TEST_F(FilesTest, ReadsUtf8AndFallsBackToWindows1252)
{
    writeProgramFile("utf8.txt", "\xEF\xBB\xBFline \xE2\x80\x99\r\nnext");
    writeProgramFile("ansi.txt", "Don\x92t\r\n");
    writeProgramFile("empty.txt", "");
    EXPECT_EQ(ReadTextFile(inProgramFolder("utf8.txt")), QString::fromUtf8("line \u2019\r\nnext"));
    EXPECT_EQ(ReadTextFile(inProgramFolder("ANSI.TXT")), QString::fromUtf8("Don\u2019t\r\n"));
    EXPECT_EQ(ReadTextFile(inProgramFolder("empty.txt")), QString());
    EXPECT_EQ(ReadBinaryFile(inProgramFolder("ansi.txt")), QByteArray("Don\x92t\r\n"));
}

TEST_F(FilesTest, ReadsUtf16WithItsByteOrderMarkInEitherOrder)
{
    // "Né\t€\r\n" as Windows saves "Unicode text", and the same the other way round; an odd
    // last byte is dropped.
    const QByteArray le("\xFF\xFE" "N\0\xE9\0\t\0\xAC\x20\r\0\n\0", 14);
    const QByteArray be("\xFE\xFF" "\0N\0\xE9\0\t\x20\xAC\0\r\0\n" "\0", 15);
    const QString text = QString::fromUtf8("N\u00e9\t\u20ac\r\n");
    EXPECT_EQ(DecodeText(le), text);
    EXPECT_EQ(DecodeText(be), text);
    writeProgramFile("unicode.txt", le);
    EXPECT_EQ(ReadTextFile(inProgramFolder("unicode.txt")), text);
}

TEST_F(FilesTest, ReadFailuresCarryTheRunTimeErrorNumber)
{
    FileError error;
    EXPECT_FALSE(ReadTextFile(inProgramFolder("missing.txt"), &error));
    EXPECT_EQ(error.number, 53);
    EXPECT_EQ(error.description, QStringLiteral("File not found"));
    EXPECT_FALSE(ReadBinaryFile(inProgramFolder("nofolder/missing.txt"), &error));
    EXPECT_EQ(error.number, 76);
    mkdir("adir");
    EXPECT_FALSE(ReadTextFile(inProgramFolder("adir"), &error));
    EXPECT_EQ(error.number, 75);
}

TEST_F(FilesTest, WritesUtf8AsGivenAndAppends)
{
    const QString path = inProgramFolder("out.txt");
    const QString text = QString::fromUtf8("caf\u00E9 \u2019\r\n");
    ASSERT_TRUE(WriteTextFile(path, text));
    EXPECT_EQ(readProgramFile("out.txt"), text.toUtf8());
    EXPECT_EQ(ReadTextFile(path), text);

    ASSERT_TRUE(WriteTextFile(inProgramFolder("log.txt"), "one\r\n", true));
    ASSERT_TRUE(WriteTextFile(inProgramFolder("LOG.txt"), "two\r\n", true));
    EXPECT_EQ(readProgramFile("log.txt"), QByteArray("one\r\ntwo\r\n"));

    // Replacing a file found under another spelling writes that file.
    ASSERT_TRUE(WriteTextFile(inProgramFolder("OUT.TXT"), "new"));
    EXPECT_EQ(readProgramFile("out.txt"), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(inProgramFolder("OUT.TXT")));
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldContentAndReportsIt)
{
    FileError error;
    EXPECT_FALSE(WriteTextFile(inProgramFolder("nofolder/x.txt"), "x", false, &error));
    EXPECT_EQ(error.number, 76);
    EXPECT_FALSE(WriteTextFile(inProgramFolder("nofolder/x.txt"), "x", true));

    // A file that may not be written is refused, as on Windows, though its folder takes new files.
    writeProgramFile("locked.txt", "old");
    ASSERT_TRUE(QFile::setPermissions(inProgramFolder("locked.txt"), QFile::ReadOwner));
    if (::geteuid() != 0) {
        EXPECT_FALSE(WriteTextFile(inProgramFolder("locked.txt"), "new", false, &error));
        EXPECT_EQ(error.number, 70);
        EXPECT_EQ(error.message("locked.txt"),
                  "locked.txt could not be saved: the file " + inProgramFolder("locked.txt") + " is not writable.");
        EXPECT_EQ(readProgramFile("locked.txt"), "old");
    }
}

// Each way the disk refuses a write (a file-size limit, a small disk filled to the last byte): the
// old file stays whole, a failed addition is cut off again, and nothing half written is left.
TEST_F(FilesTest, AFullDiskLeavesEveryFileAsItWas)
{
    for (const bool smallDisk : {false, true}) {
        SCOPED_TRACE(smallDisk ? "full disk" : "file-size limit");
        std::optional<SmallDisk> disk;
        QString folder = programFolder();
        if (smallDisk) {
            disk.emplace(programFolder(), 64 * 1024);
            if (!disk->isValid()) {
                std::cout << "[  SKIPPED ] the full disk: " << disk->why().toStdString() << std::endl;
                continue;
            }
            folder = disk->path();
        }
        ASSERT_TRUE(WriteTextFile(folder + "/settings.txt", "old"));
        ASSERT_TRUE(WriteTextFile(folder + "/log.txt", "one\r\n"));
        {
            std::optional<FileSizeLimit> limit;
            if (smallDisk)
                ASSERT_TRUE(disk->fill());
            else
                limit.emplace(8);
            const QString reason =
                smallDisk ? QStringLiteral("the disk is full") : QString::fromLocal8Bit(std::strerror(EFBIG));
            const QByteArray longer(20000, 'n');
            FileError error;
            EXPECT_FALSE(WriteBinaryFile(folder + "/settings.txt", longer, &error));
            EXPECT_EQ(error.number, smallDisk ? 61 : 75);
            EXPECT_EQ(error.message("settings.txt"), "settings.txt could not be saved: " + reason + ".");
            EXPECT_FALSE(WriteTextFile(folder + "/log.txt", QString(longer), true, &error));
            EXPECT_EQ(error.reason, reason);
            EXPECT_FALSE(WriteBinaryFile(folder + "/new.txt", longer));
        }
        QFile settings(folder + "/settings.txt"), log(folder + "/log.txt");
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly) && log.open(QIODevice::ReadOnly));
        EXPECT_EQ(settings.readAll(), "old");
        EXPECT_EQ(log.readAll(), "one\r\n");
        EXPECT_EQ(QDir(folder).entryList({"*.txt*"}, QDir::Files, QDir::Name),
                  QStringList({"log.txt", "settings.txt"}));
    }
}

TEST_F(FilesTest, AFolderThatMayNotBeWrittenIsNamedInTheReason)
{
    mkdir("shut");
    writeProgramFile("shut/kept.txt", "old");
    const UnwritableFolder shut(inProgramFolder("shut"));
    if (!shut.isValid())
        GTEST_SKIP() << shut.why().toStdString();
    for (const char *name : {"shut/kept.txt", "shut/new.txt"}) {
        FileError error;
        EXPECT_FALSE(WriteTextFile(inProgramFolder(name), "new", false, &error)) << name;
        EXPECT_EQ(error.number, 70);
        EXPECT_EQ(error.message("The list"),
                  "The list cannot be written: the folder " + inProgramFolder("shut") + " is not writable.");
    }
    EXPECT_EQ(readProgramFile("shut/kept.txt"), "old");
    EXPECT_FALSE(QFile::exists(inProgramFolder("shut/new.txt")));
}

TEST_F(FilesTest, ReplacingWritesPutANewFileInPlace)
{
    // A reader holding the old file (here: a second link to it) never sees a half-written one.
    writeProgramFile("keep.txt", "old");
    ASSERT_EQ(::link(inProgramFolder("keep.txt").toUtf8().constData(),
                     inProgramFolder("held.txt").toUtf8().constData()), 0);
    ASSERT_TRUE(WriteTextFile(inProgramFolder("keep.txt"), "new"));
    EXPECT_EQ(readProgramFile("keep.txt"), QByteArray("new"));
    EXPECT_EQ(readProgramFile("held.txt"), QByteArray("old"));
    EXPECT_EQ(DirEntries(programFolder() + "/", FileAttr::Hidden), (QStringList{"held.txt", "keep.txt"}));

    // A copy keeps the permissions of its source (a program stays one); without leave to replace
    // it never touches a file of the name.
    writeProgramFile("program", "#!/bin/sh\n");
    ASSERT_TRUE(
        QFile::setPermissions(inProgramFolder("program"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(CopyFile(inProgramFolder("program"), inProgramFolder("copy"), true));
    EXPECT_EQ(readProgramFile("copy"), "#!/bin/sh\n");
    EXPECT_TRUE(QFileInfo(inProgramFolder("copy")).isExecutable());
    FileError error;
    EXPECT_FALSE(CopyFile(inProgramFolder("program"), inProgramFolder("keep.txt"), false, &error));
    EXPECT_EQ(readProgramFile("keep.txt"), "new");
    EXPECT_EQ(DirEntries(programFolder() + "/", FileAttr::Hidden),
              (QStringList{"copy", "held.txt", "keep.txt", "program"}));
}

// A replaced file keeps its mode, and a symbolic link stays one: the file it names is replaced.
// A private file is readable by its owner alone, whatever mode the old one had.
TEST_F(FilesTest, ReplacingKeepsTheModeAndWritesThroughALink)
{
    const auto modeOf = [this](const char *name) {
        struct stat st
        {
        };
        return ::lstat(QFile::encodeName(inProgramFolder(name)).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    writeProgramFile("shared.txt", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(inProgramFolder("shared.txt")).constData(), 0640), 0);
    ASSERT_EQ(::symlink("shared.txt", QFile::encodeName(inProgramFolder("link.txt")).constData()), 0);
    FileError error;
    ASSERT_TRUE(ReplaceFile(inProgramFolder("link.txt"), "new", &error)) << error.reason.toStdString();
    EXPECT_TRUE(QFileInfo(inProgramFolder("link.txt")).isSymLink());
    EXPECT_EQ(readProgramFile("shared.txt"), "new");
    EXPECT_EQ(modeOf("shared.txt"), 0640);

    ASSERT_TRUE(ReplacePrivateFile(inProgramFolder("link.txt"), "secret", &error));
    EXPECT_TRUE(QFileInfo(inProgramFolder("link.txt")).isSymLink());
    EXPECT_EQ(readProgramFile("shared.txt"), "secret");
    EXPECT_EQ(modeOf("shared.txt"), 0600);
    ASSERT_TRUE(ReplacePrivateFile(inProgramFolder("new.txt"), "secret", &error));
    EXPECT_EQ(modeOf("new.txt"), 0600);
    EXPECT_EQ(DirEntries(programFolder() + "/", FileAttr::Hidden), (QStringList{"link.txt", "new.txt", "shared.txt"}));
}

TEST_F(FilesTest, ListsFilesByWildcardAndFolders)
{
    mkdir("BackUp");
    mkdir("Skins");
    mkdir(".hiddendir");
    for (const char *name : {"dbDup0.resources", "B.resources", "a.TXT", "noext", ".hidden.resources"})
        writeProgramFile(QStringLiteral("BackUp/") + name, "x");

    EXPECT_EQ(DirEntries(inProgramFolder("backup/*.RESOURCES")),
              (QStringList{"B.resources", "dbDup0.resources"}));
    EXPECT_EQ(DirEntries(inProgramFolder("BackUp\\*.*")),
              (QStringList{"a.TXT", "B.resources", "dbDup0.resources", "noext"}));
    EXPECT_EQ(DirEntries(inProgramFolder("BackUp/dbDup?.resources")), QStringList{"dbDup0.resources"});
    EXPECT_EQ(DirEntries(inProgramFolder("BackUp/"), FileAttr::Hidden).size(), 5);
    EXPECT_EQ(DirEntries(inProgramFolder("BackUp/DBDUP0.resources")), QStringList{"dbDup0.resources"});
    EXPECT_TRUE(DirEntries(inProgramFolder("Missing/*.*")).isEmpty());

    // Folders only with the folder bit.
    EXPECT_FALSE(DirEntries(programFolder() + "/").contains("Skins"));
    EXPECT_TRUE(DirEntries(programFolder() + "/", FileAttr::Directory).contains("Skins"));
    EXPECT_EQ(SubFolders(programFolder()), (QStringList{"BackUp", "Skins"}));
    EXPECT_EQ(SubFolders(programFolder() + "/", FileAttr::Hidden), (QStringList{".hiddendir", "BackUp", "Skins"}));
    EXPECT_TRUE(MatchesWildcard("Tips.ZIP", "*.zip"));
    EXPECT_FALSE(MatchesWildcard("Tips.zipx", "*.zip"));
}

} // namespace
