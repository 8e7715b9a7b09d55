#include "chronal/sync/API.h"

#include "tests/support/ProgramFolderTest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>

using namespace API;

namespace {

class ApiServicesTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetApiServices();
    }
    void TearDown() override
    {
        SetTickSource({});
        ResetApiServices();
        ProgramFolderTest::TearDown();
    }
};

} // namespace

TEST(OSVersionFor, NamesAndFlagsByVersion)
{
    const OSVersion xp = OSVersionFor(5, 1, 2600, 2, QStringLiteral("Service Pack 2"));
    EXPECT_EQ(xp.Text, QStringLiteral("Windows XP v5.1"));
    EXPECT_EQ(xp.Version, 501);
    EXPECT_EQ(xp.NTVersion, 501);
    EXPECT_EQ(xp.Win9xVersion, 0);
    EXPECT_TRUE(xp.IsNT);
    EXPECT_TRUE(xp.WideApi);
    EXPECT_TRUE(xp.IsWinXP);

    const OSVersion win98 = OSVersionFor(4, 10, 1998, 1, QStringLiteral(" A "));
    EXPECT_EQ(win98.Text, QStringLiteral(" v4.10"));
    EXPECT_EQ(win98.CSDVersion, QStringLiteral("A"));
    EXPECT_TRUE(win98.IsWin98);
    EXPECT_FALSE(win98.IsWin98SE);
    EXPECT_EQ(win98.Version, 400);
    EXPECT_EQ(win98.Win9xVersion, 410);
    EXPECT_TRUE(win98.IsWin9xNotMe);
    EXPECT_FALSE(win98.WideApi);

    const OSVersion nt4 = OSVersionFor(4, 0, 1381, 2, QString());
    EXPECT_EQ(nt4.Text, QStringLiteral("Windows NT 4.0 v4.0 SP6"));
    EXPECT_EQ(nt4.Version, 401);
    EXPECT_EQ(nt4.NTVersion, 400);

    const OSVersion six = OSVersionFor(6, 0, 6000, 2, QString());
    EXPECT_EQ(six.Text, QStringLiteral(" v6.0"));
    EXPECT_EQ(six.Version, 600);
    EXPECT_EQ(six.NTVersion, 0);

    EXPECT_EQ(OSVersionFor(4, 10, 2222, 1, QStringLiteral("uba")).Text, QStringLiteral("Windows 98 SE v4.10"));
    EXPECT_EQ(OSVersionFor(4, 0, 950, 1, QStringLiteral("c")).Text, QStringLiteral("Windows 95 OSR2 v4.0"));
    EXPECT_EQ(OSVersionFor(3, 51, 1057, 2, QString()).Version, 400);
}

TEST_F(ApiServicesTest, RunningSystemIsOfTheNtFamily)
{
    const OSVersion v = OSVersionInfo();
    EXPECT_EQ(v.PlatformId, 2);
    EXPECT_TRUE(v.IsNT);
    EXPECT_TRUE(v.WideApi);
    EXPECT_GE(v.Major, 2);
    EXPECT_EQ(v.Version, v.Major * 100 + v.Minor);
    EXPECT_TRUE(v.Text.contains(QStringLiteral(" v%1.%2").arg(v.Major).arg(v.Minor)));
    EXPECT_TRUE(ApiCapabilityFlags().WideApi);
    EXPECT_FALSE(ApiCapabilityFlags().InitCommonControls);
    EXPECT_FALSE(InDevelopmentEnvironment());
}

TEST_F(ApiServicesTest, TicksSinceCorrectsOneWrap)
{
    quint32 now = 4294967295u - 295u; // 296 below the wrap
    SetTickSource([&] { return now; });
    const qint64 start = TickCount();
    EXPECT_EQ(start, 4294967000LL);
    now = 500;
    EXPECT_EQ(TicksSince(start), 796);
    now = 4294967100u;
    EXPECT_EQ(TicksSince(start), 100);

    SetTickSource({});
    const qint64 real = TickCount();
    EXPECT_GE(real, 0);
    EXPECT_LE(real, 4294967295LL);
    EXPECT_GE(TicksSince(real), 0);
}

TEST(LongPathForm, LocalAndNetworkPaths)
{
    auto text = [](const QByteArray &bytes) {
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    };
    EXPECT_EQ(text(LongPathForm(QStringLiteral("\\\\server\\share\\a.txt"))),
              QStringLiteral("\\\\?\\UNC\\server\\share\\a.txt") + QChar(0));
    EXPECT_EQ(text(LongPathForm(QStringLiteral("C:\\a.txt"))), QStringLiteral("\\\\?\\C:\\a.txt") + QChar(0));
    EXPECT_EQ(LongPathForm(QStringLiteral("C:")).size(), (4 + 2 + 1) * 2);
}

TEST(ParseFolder, ByPathKind)
{
    struct Case { const char *path; int kind; const char *folder; };
    const Case cases[] = {
        {"C:\\Data\\", 1, "C:\\"},
        {"C:\\Data\\a.txt", 1, "C:\\Data\\"},
        {"a.txt", 1, ""},
        {"/srv/data/a.txt", 1, "/srv/data/"},
        {"\\\\server", 2, ""},
        {"\\\\server\\share\\a.txt", 2, "\\\\server\\share\\"},
        {"FTP://host/a.txt", 3, ""},
    };
    for (const Case &c : cases) {
        FileInfo info;
        info.Path = QString::fromLatin1(c.path);
        ParseFolder(info);
        EXPECT_EQ(info.PathKind, c.kind) << c.path;
        EXPECT_EQ(info.Folder, QString::fromLatin1(c.folder)) << c.path;
    }
}

TEST_F(ApiServicesTest, FindFileInfoDescribesTheEntry)
{
    writeProgramFile(QStringLiteral("Servers.Txt"), QByteArray("0123456789"));
    FileInfo info;
    ASSERT_EQ(FindFileInfo(inProgramFolder(QStringLiteral("servers.txt")), info), 1);
    EXPECT_TRUE(info.Found);
    EXPECT_FALSE(info.Error);
    EXPECT_EQ(info.Name, QStringLiteral("Servers.Txt"));
    EXPECT_EQ(info.ShortName, QStringLiteral("Servers.Txt"));
    EXPECT_EQ(info.Extension, QStringLiteral("Txt"));
    EXPECT_EQ(info.FullPath, programFolder() + QStringLiteral("/Servers.Txt"));
    EXPECT_TRUE(info.IsFile);
    EXPECT_EQ(info.Size, 10u);
    EXPECT_EQ(info.CompressedSize, 10u);
    EXPECT_FALSE(info.LastWritten.ConversionFailed);
    EXPECT_LE(qAbs(info.LastWritten.Time.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(info.LastWritten.Raw / 10000000 - 11644473600ULL, quint64(info.LastWritten.Time.toSecsSinceEpoch()));

    FileInfo ftp;
    EXPECT_EQ(FindFileInfo(QStringLiteral("ftp://example.org/x"), ftp), 0);
    EXPECT_FALSE(ftp.Found);
    EXPECT_FALSE(ftp.Error);

    FileInfo missing;
    EXPECT_EQ(FindFileInfo(inProgramFolder(QStringLiteral("none.txt")), missing), -1);
    EXPECT_FALSE(missing.Found);
    EXPECT_TRUE(missing.Error);
    EXPECT_EQ(missing.ErrorCode, ENOENT);
}

TEST_F(ApiServicesTest, FileExistsForFilesOnly)
{
    writeProgramFile(QStringLiteral("Chronal.exe.bak"), QByteArray("x"));
    writeProgramFile(QStringLiteral("tool.EXE"), QByteArray("x"));
    ASSERT_TRUE(QDir().mkpath(inProgramFolder(QStringLiteral("Skins"))));

    EXPECT_TRUE(FileExists(inProgramFolder(QStringLiteral("TOOL.exe"))));
    EXPECT_FALSE(FileExists(inProgramFolder(QStringLiteral("Skins"))));
    EXPECT_FALSE(FileExists(inProgramFolder(QStringLiteral("missing.txt"))));
    EXPECT_EQ(LastApiError(), 0);
    EXPECT_TRUE(FileExists(inProgramFolder(QStringLiteral("*.exe"))));
    EXPECT_FALSE(FileExists(inProgramFolder(QStringLiteral("*.dll"))));
    EXPECT_FALSE(FileExists(inProgramFolder(QStringLiteral("Sk*")))); // only a folder matches
    EXPECT_FALSE(FileExists(QStringLiteral("ftp://example.org/tool.exe")));

    EXPECT_EQ(FileAttributes(inProgramFolder(QStringLiteral("Skins"))) & FileAttribute::Directory,
              FileAttribute::Directory);
    EXPECT_EQ(FileAttributes(inProgramFolder(QStringLiteral("missing.txt"))), -1);
    EXPECT_EQ(LastApiError(), ENOENT);
}

TEST_F(ApiServicesTest, HelpFileIsLookedForInTheProgramFolder)
{
    EXPECT_FALSE(HelpFileExists());
    writeProgramFile(QStringLiteral("chronal.HLP"), QByteArray("help"));
    EXPECT_FALSE(HelpFileExists()); // decided once, at initialisation
    ResetApiServices();
    EXPECT_TRUE(HelpFileExists());
}

TEST_F(ApiServicesTest, SystemErrorTexts)
{
    errno = 0;
    EXPECT_EQ(SystemErrorText(0), QStringLiteral("Error - File Possibly In Use/Locked"));
    const QString two = SystemErrorText(2);
    EXPECT_TRUE(two.startsWith(QStringLiteral("Error 2 - "))) << two.toStdString();
    EXPECT_GT(two.size(), 10);
    EXPECT_FALSE(two.contains(QLatin1Char('\n')));

    FileAttributes(inProgramFolder(QStringLiteral("missing")));
    EXPECT_EQ(SystemErrorText(0), two);
    EXPECT_EQ(CaptureLastError(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a (") + two + QStringLiteral("): b"));
}
