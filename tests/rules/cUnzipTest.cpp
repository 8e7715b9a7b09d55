#include "platform/vb/VbError.h"
#include "quillmark/rules/cUnzip.h"
#include "quillmark/rules/mUnzip.h"
#include "support/TestArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class cUnzipTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString zip(const TestArchive &archive)
    {
        const QString path = m_dir.path() + QStringLiteral("/a%1.zip").arg(++m_count);
        EXPECT_TRUE(archive.write(path));
        return path;
    }
    QString outFolder() const { return m_dir.path() + QStringLiteral("/out"); }
    QStringList extracted() const
    {
        QStringList names;
        QDir out(outFolder());
        for (const QString &n : out.entryList(QDir::Files))
            names << n;
        return names;
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

TEST_F(cUnzipTest, ANewObjectHasNoOptionsAndAnEmptyList)
{
    cUnzip z;
    EXPECT_FALSE(z.ExtractOnlyNewer() || z.SpaceToUnderScore() || z.PromptToOverwrite() || z.TestZip()
                 || z.UseFolderNames() || z.OverwriteExisting() || z.ConvertCRToCRLF() || z.CaseSensitiveFileNames());
    EXPECT_EQ(z.MessageLevel(), 0);
    EXPECT_EQ(z.FileCount(), 0);
    EXPECT_TRUE(z.ZipFile().isEmpty());
    EXPECT_FALSE(z.Unzip()) << "no archive: no call";
    z.setMessageLevel(2);
    z.setUseFolderNames(true);
    EXPECT_EQ(z.MessageLevel(), 2);
    EXPECT_TRUE(z.UseFolderNames());
    EXPECT_THROW(z.filename(1), VbError);
}

TEST_F(cUnzipTest, DirectoryListsFilesWithTheirFoldersAndAppendsUntilZipFileIsSet)
{
    TestArchive a;
    TestArchive::Entry c{QStringLiteral("a/b/c.txt"), QByteArray(2000, 'c'), true, {},
                         QDateTime(QDate(2004, 12, 31), QTime(23, 59, 40))};
    a.folder(QStringLiteral("a/")).entry(c).file(QStringLiteral("top.txt"), "t", false);
    TestArchive::Entry secret{QStringLiteral("s.txt"), "s", true, QStringLiteral("pw"), {}};
    a.entry(secret);
    cUnzip z;
    z.setZipFile(zip(a));
    EXPECT_EQ(z.Directory(), 0);
    ASSERT_EQ(z.FileCount(), 3) << "the folder entry is not listed";
    EXPECT_EQ(z.filename(1), QStringLiteral("c.txt"));
    EXPECT_EQ(z.FileDirectory(1), QStringLiteral("a\\b"));
    EXPECT_EQ(z.FileDate(1).toDateTime(), QDateTime(QDate(2004, 12, 31), QTime(23, 59, 0)));
    EXPECT_EQ(z.FileCompressionMethod(1), QStringLiteral("Deflated"));
    EXPECT_GT(z.FileCompressionRatio(1), 90);
    EXPECT_EQ(z.FileDirectory(2), QString());
    EXPECT_EQ(z.FileCompressionMethod(2), QStringLiteral("Stored"));
    EXPECT_FALSE(z.FileEncrypted(2));
    EXPECT_TRUE(z.FileEncrypted(3));
    EXPECT_TRUE(z.FileSelected(3));
    EXPECT_THROW(z.FileSize(4), VbError);
    EXPECT_THROW(z.FileSize(0), VbError);

    z.Directory();
    EXPECT_EQ(z.FileCount(), 6);
    z.setZipFile(z.ZipFile());
    EXPECT_EQ(z.FileCount(), 0);
}

TEST_F(cUnzipTest, UnzipExtractsTheWholeArchiveOrTheSelectedEntries)
{
    TestArchive a;
    for (int i = 1; i <= 5; ++i)
        a.file(QStringLiteral("f%1.txt").arg(i), QByteArray::number(i));
    a.file(QStringLiteral("sub/f6.txt"), "6");
    const QString path = zip(a);

    cUnzip never;
    never.setZipFile(path);
    never.setUnzipFolder(outFolder() + QLatin1Char('/'));
    EXPECT_TRUE(never.Unzip());
    EXPECT_EQ(extracted().size(), 6) << "never listed: the whole archive, flat";

    QDir(outFolder()).removeRecursively();
    cUnzip z;
    z.setZipFile(path);
    z.Directory();
    z.setUseFolderNames(true);
    for (int i = 1; i <= 6; ++i)
        z.setFileSelected(i, i == 2 || i == 6);
    z.setUnzipFolder(outFolder());
    EXPECT_TRUE(z.Unzip());
    EXPECT_EQ(extracted(), QStringList{QStringLiteral("f2.txt")});
    EXPECT_TRUE(QFile::exists(outFolder() + QStringLiteral("/sub/f6.txt")));

    QDir(outFolder()).removeRecursively();
    for (int i = 1; i <= 6; ++i)
        z.setFileSelected(i, false);
    EXPECT_TRUE(z.Unzip());
    EXPECT_FALSE(QDir(outFolder()).exists()) << "nothing selected, nothing extracted";
}

TEST_F(cUnzipTest, OverwriteOptionAndThePromptEvent)
{
    TestArchive a;
    a.file(QStringLiteral("one.txt"), "new");
    const QString path = zip(a);
    QDir().mkpath(outFolder());
    auto existing = [&](const QByteArray &bytes) {
        QFile f(outFolder() + QStringLiteral("/one.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto content = [&] {
        QFile f(outFolder() + QStringLiteral("/one.txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    cUnzip z;
    z.setZipFile(path);
    z.setUnzipFolder(outFolder());
    existing("old");
    EXPECT_TRUE(z.Unzip());
    EXPECT_EQ(content(), "old");

    z.setPromptToOverwrite(true);
    QStringList asked;
    EXPECT_TRUE(z.Unzip());
    EXPECT_EQ(content(), "old") << "an unanswered prompt keeps the file (answer 100)";
    QObject::connect(&z, &cUnzip::OverwritePrompt, [&](QString file, int &answer) {
        asked << file;
        answer = UnzipReplace::Yes;
    });
    EXPECT_TRUE(z.Unzip());
    EXPECT_EQ(content(), "new");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("one.txt")));
    EXPECT_FALSE(asked[0].contains(QLatin1Char('/'))) << "names reach the events with backslashes";

    cUnzip plain;
    plain.setZipFile(path);
    plain.setUnzipFolder(outFolder());
    plain.setOverwriteExisting(true);
    existing("old");
    EXPECT_TRUE(plain.Unzip());
    EXPECT_EQ(content(), "new");
}

TEST_F(cUnzipTest, UnzipReportsFailureWhenTheLibraryDoes)
{
    TestArchive a;
    a.file(QStringLiteral("../escape.txt"), "x").file(QStringLiteral("ok.txt"), "ok");
    cUnzip z;
    z.setZipFile(zip(a));
    z.setUnzipFolder(outFolder());
    EXPECT_FALSE(z.Unzip()) << "a refused entry is a warning, not a success";
    EXPECT_EQ(extracted(), QStringList{QStringLiteral("ok.txt")});
    EXPECT_FALSE(QFile::exists(m_dir.path() + QStringLiteral("/escape.txt")));

    z.setZipFile(m_dir.path() + QStringLiteral("/missing.zip"));
    EXPECT_FALSE(z.Unzip());
    EXPECT_NE(z.Directory(), 0);
}

TEST_F(cUnzipTest, PasswordRequestsAreRefusedUnlessAnswered)
{
    TestArchive a;
    TestArchive::Entry s1{QStringLiteral("s1.txt"), "one", true, QStringLiteral("pw"), {}};
    TestArchive::Entry s2{QStringLiteral("s2.txt"), "two", true, QStringLiteral("pw"), {}};
    a.entry(s1).entry(s2);
    cUnzip z;
    z.setZipFile(zip(a));
    z.setUnzipFolder(outFolder());
    int requests = 0;
    QString answer;
    QObject::connect(&z, &cUnzip::PasswordRequest, [&](QString &password, bool &) {
        ++requests;
        password = answer;
    });
    EXPECT_FALSE(z.Unzip());
    EXPECT_EQ(requests, 1) << "once refused, the rest of the run is refused without asking";
    answer = QStringLiteral("  pw  ");
    EXPECT_TRUE(z.Unzip());
    EXPECT_EQ(requests, 2) << "the next run asks again; the password is trimmed and kept for the run";
    EXPECT_EQ(extracted().size(), 2);
}

TEST_F(cUnzipTest, CallbacksFollowTheirLimits)
{
    cUnzip z;
    mUnzip::BeginRun(&z);
    QStringList progress, cancels;
    QObject::connect(&z, &cUnzip::Progress, [&](int count, QString msg) {
        EXPECT_EQ(count, 1);
        progress << msg;
    });
    QObject::connect(&z, &cUnzip::Cancel, [&](QString msg, bool &cancel) {
        cancels << msg;
        cancel = msg.startsWith(QStringLiteral("stop"));
    });
    const QByteArray long1024(1024, 'x');
    EXPECT_EQ(mUnzip::UnzipPrintCallback("x", 1), 0);
    EXPECT_EQ(mUnzip::UnzipPrintCallback(long1024.constData(), 1024), 0);
    EXPECT_EQ(mUnzip::UnzipPrintCallback("a/b.txt and more", 7), 0);
    EXPECT_EQ(progress, QStringList{QStringLiteral("a\\b.txt")});

    EXPECT_EQ(mUnzip::UnzipServiceCallback("stop/here", 9), 1);
    EXPECT_EQ(mUnzip::UnzipServiceCallback("go/on/and/on", 5), 0);
    EXPECT_EQ(mUnzip::UnzipServiceCallback("stop", 1), 0);
    EXPECT_EQ(cancels, (QStringList{QStringLiteral("stop\\here"), QStringLiteral("go\\on")}));

    EXPECT_EQ(mUnzip::UnzipReplaceCallback("x/y"), 100);

    mUnzip::UnzipListCallback(0, 1001, 50, 12, 31, 2004, 23, 59, ' ', "f.txt", "Deflated", 0xFFFFFFFFul, 0x45);
    mUnzip::UnzipListCallback(0, 10, 0, 1, 2, 2003, 4, 5, ' ', "dir/", "Stored", 0, 0x20);
    mUnzip::UnzipListCallback(0, 10, 0, 1, 2, 2003, 4, 5, ' ', "g.txt", "Stored", 0, 0x20);
    ASSERT_EQ(z.FileCount(), 2);
    EXPECT_EQ(z.FilePackedSize(1), 500);
    EXPECT_EQ(z.FileCRC(1), -1);
    EXPECT_TRUE(z.FileEncrypted(1));
    EXPECT_FALSE(z.FileEncrypted(2));
    EXPECT_EQ(z.FileDate(1).toDateTime(), QDateTime(QDate(2004, 12, 31), QTime(23, 59)));
    mUnzip::UnzipListCallback(0, 0x7FFFFFFF, 200, 1, 1, 2000, 0, 0, ' ', "big", "Stored", 0, 0);
    EXPECT_THROW(z.FilePackedSize(3), VbError);

    char buffer[8];
    EXPECT_EQ(mUnzip::UnzipPasswordCallback(buffer, int(sizeof buffer), "", ""), 1);
    QObject::connect(&z, &cUnzip::PasswordRequest, [](QString &p, bool &) { p = QStringLiteral("longpassword"); });
    EXPECT_EQ(mUnzip::UnzipPasswordCallback(buffer, int(sizeof buffer), "", ""), 1) << "refused for the rest of the run";
    mUnzip::BeginRun(&z);
    EXPECT_EQ(mUnzip::UnzipPasswordCallback(buffer, int(sizeof buffer), "", ""), 0);
    EXPECT_STREQ(buffer, "longpas") << "cut to the buffer less one";
    mUnzip::BeginRun(nullptr);
}

TEST_F(cUnzipTest, TooManyNamesAndTheVersion)
{
    cUnzip z;
    UnzipOptions options;
    QStringList names;
    for (int i = 0; i < 1024; ++i)
        names << QStringLiteral("n%1").arg(i);
    EXPECT_THROW(mUnzip::RunUnzip(z, options, 1024, names, 0, {}), VbError);
    EXPECT_EQ(mUnzip::CurrentObject(), nullptr);

    int major = -1, minor = -1, revision = -1;
    VbDate date(5.0);
    QString extra;
    z.GetVersion(major, minor, revision, date, extra);
    EXPECT_EQ((std::vector<int>{major, minor, revision}), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(date.serial(), 5.0);
    EXPECT_EQ(extra, QString(10, QLatin1Char(' ')));
}

} // namespace
