#include "platform/zip/UnzipLibrary.h"
#include "support/DiskTrouble.h"
#include "support/TestArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <optional>
#include <zip.h>

namespace {

// What the callbacks saw during a run.
struct Seen
{
    struct Listed
    {
        unsigned long size, packed;
        unsigned year, month, day, hour, minute;
        QString name, method;
        char encryption;
    };
    std::vector<Listed> listed;
    QStringList messages;
    QStringList replaceAsked;
    int replaceAnswer = UnzipReplace::No;
    QByteArray password;
    bool emptyPassword = false; // the callback accepts but hands over an empty password
    int passwordAsked = 0;
    QString cancelAt;
};
Seen *seen = nullptr;

UnzipCallbacks recordingCallbacks()
{
    UnzipCallbacks cb;
    cb.print = [](const char *buffer, unsigned long length) {
        seen->messages << QString::fromLocal8Bit(buffer, qsizetype(length)).trimmed();
        return 0;
    };
    cb.replace = [](const char *name) {
        seen->replaceAsked << QString::fromLocal8Bit(name);
        return seen->replaceAnswer;
    };
    cb.password = [](char *buffer, int size, const char *, const char *) {
        ++seen->passwordAsked;
        if (seen->emptyPassword) {
            buffer[0] = '\0';
            return 0;
        }
        if (seen->password.isEmpty())
            return 1;
        qstrncpy(buffer, seen->password.constData(), size_t(size));
        return 0;
    };
    cb.listing = [](unsigned long ucsize, unsigned long csize, unsigned, unsigned mo, unsigned dy, unsigned yr,
                    unsigned hh, unsigned mm, char, const char *name, const char *method, unsigned long, char crypt) {
        seen->listed.push_back({ucsize, csize, yr, mo, dy, hh, mm, QString::fromLocal8Bit(name),
                                QString::fromLocal8Bit(method), crypt});
    };
    cb.service = [](const char *name, unsigned long) {
        return QString::fromLocal8Bit(name) == seen->cancelAt ? 1 : 0;
    };
    return cb;
}

class UnzipLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        seen = &m_seen;
        m_out = m_dir.path() + QStringLiteral("/out");
    }
    void TearDown() override { seen = nullptr; }

    QString zip(const TestArchive &archive)
    {
        const QString path = m_dir.path() + QStringLiteral("/a%1.zip").arg(++m_count);
        EXPECT_TRUE(archive.write(path));
        return path;
    }

    int run(const QString &archive, UnzipOptions options = {}, QList<QByteArray> includes = {},
            QList<QByteArray> excludes = {})
    {
        options.zipFileName = archive.toLocal8Bit();
        if (options.extractFolder.isEmpty() && !options.listOnly)
            options.extractFolder = m_out.toLocal8Bit();
        std::vector<const char *> in, ex;
        for (const QByteArray &n : includes)
            in.push_back(n.constData());
        for (const QByteArray &n : excludes)
            ex.push_back(n.constData());
        return UnzipSingleEntry(int(in.size()), in.data(), int(ex.size()), ex.data(), options,
                                recordingCallbacks());
    }

    QByteArray out(const QString &name) const
    {
        QFile f(m_out + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
    QString m_out;
    Seen m_seen;
    int m_count = 0;
};

TEST_F(UnzipLibraryTest, ListsEveryEntryWithItsSizesDateMethodAndEncryption)
{
    TestArchive a;
    TestArchive::Entry dated{QStringLiteral("a/b/c.txt"), QByteArray(1000, 'x'), true, {},
                             QDateTime(QDate(2004, 12, 31), QTime(23, 59, 30))};
    a.folder(QStringLiteral("a/")).entry(dated).file(QStringLiteral("plain.bin"), "12345", false);
    TestArchive::Entry secret{QStringLiteral("secret.txt"), "hush", true, QStringLiteral("pw"), {}};
    a.entry(secret);
    UnzipOptions options;
    options.listOnly = 1;
    ASSERT_EQ(run(zip(a), options), UnzipResult::Ok);

    ASSERT_EQ(m_seen.listed.size(), 4u);
    EXPECT_EQ(m_seen.listed[0].name, QStringLiteral("a/"));
    const auto &c = m_seen.listed[1];
    EXPECT_EQ(c.name, QStringLiteral("a/b/c.txt"));
    EXPECT_EQ(c.size, 1000u);
    EXPECT_LT(c.packed, 100u);
    EXPECT_EQ(c.method, QStringLiteral("Deflated"));
    EXPECT_EQ((std::vector<unsigned>{c.year, c.month, c.day, c.hour, c.minute}),
              (std::vector<unsigned>{2004, 12, 31, 23, 59}));
    EXPECT_EQ(m_seen.listed[2].method, QStringLiteral("Stored"));
    EXPECT_EQ(m_seen.listed[2].encryption, ' ');
    EXPECT_EQ(m_seen.listed[3].encryption, 'E');
    EXPECT_FALSE(QDir(m_out).exists()) << "listing writes nothing";
}

TEST_F(UnzipLibraryTest, ExtractsWithFoldersOrFlatAndBlanksAsUnderscores)
{
    TestArchive a;
    a.folder(QStringLiteral("docs/")).file(QStringLiteral("docs/sub/read me.txt"), "hello").file(QStringLiteral("top.txt"), "top");
    const QString path = zip(a);

    UnzipOptions withFolders;
    withFolders.useFolderNames = 1;
    EXPECT_EQ(run(path, withFolders), UnzipResult::Ok);
    EXPECT_EQ(out(QStringLiteral("docs/sub/read me.txt")), "hello");
    EXPECT_EQ(out(QStringLiteral("top.txt")), "top");
    EXPECT_TRUE(m_seen.messages.contains(QStringLiteral("inflating: docs/sub/read me.txt")));

    QDir(m_out).removeRecursively();
    UnzipOptions flat;
    flat.spaceToUnderscore = 1;
    EXPECT_EQ(run(path, flat), UnzipResult::Ok);
    EXPECT_EQ(out(QStringLiteral("read_me.txt")), "hello");
    EXPECT_FALSE(QDir(m_out + QStringLiteral("/docs")).exists());
}

TEST_F(UnzipLibraryTest, ExistingFilesAreKeptReplacedOrAskedAbout)
{
    TestArchive a;
    a.file(QStringLiteral("one.txt"), "new one").file(QStringLiteral("two.txt"), "new two");
    const QString path = zip(a);
    auto reset = [&] {
        QDir(m_out).removeRecursively();
        QDir().mkpath(m_out);
        for (const char *n : {"one.txt", "two.txt"}) {
            QFile f(m_out + QLatin1Char('/') + QLatin1String(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        m_seen.replaceAsked.clear();
    };

    struct Case
    {
        const char *what;
        int overwrite, prompt, answer;
        QByteArray one, two;
        int asked;
    };
    const Case cases[] = {
        {"no option keeps them", 0, 0, UnzipReplace::No, "old", "old", 0},
        {"overwrite replaces them", 1, 0, UnzipReplace::No, "new one", "new two", 0},
        {"prompt answered no", 0, 1, UnzipReplace::No, "old", "old", 2},
        {"prompt answered yes", 0, 1, UnzipReplace::Yes, "new one", "new two", 2},
        {"prompt answered all", 0, 1, UnzipReplace::All, "new one", "new two", 1},
        {"prompt answered none", 0, 1, UnzipReplace::None, "old", "old", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        UnzipOptions options;
        options.overwrite = c.overwrite;
        options.promptToOverwrite = c.prompt;
        m_seen.replaceAnswer = c.answer;
        EXPECT_EQ(run(path, options), UnzipResult::Ok);
        EXPECT_EQ(out(QStringLiteral("one.txt")), c.one);
        EXPECT_EQ(out(QStringLiteral("two.txt")), c.two);
        EXPECT_EQ(m_seen.replaceAsked.size(), c.asked);
    }
}

TEST_F(UnzipLibraryTest, EntriesOutsideTheFolderAreRefused)
{
    TestArchive a;
    a.file(QStringLiteral("../evil.txt"), "x")
        .file(QStringLiteral("a/../../evil2.txt"), "x")
        .file(QStringLiteral("/tmp/abs-evil.txt"), "x")
        .file(QStringLiteral("C:\\evil3.txt"), "x")
        .file(QStringLiteral("good.txt"), "good");
    UnzipOptions options;
    options.useFolderNames = 1;
    m_out = m_dir.path() + QStringLiteral("/deep/out");
    EXPECT_EQ(run(zip(a), options), UnzipResult::Warning);
    EXPECT_EQ(out(QStringLiteral("good.txt")), "good");
    EXPECT_FALSE(QFile::exists(m_dir.path() + QStringLiteral("/deep/evil.txt")));
    EXPECT_FALSE(QFile::exists(m_dir.path() + QStringLiteral("/evil2.txt")));
    EXPECT_FALSE(QFile::exists(m_out + QStringLiteral("/tmp/abs-evil.txt")));
    EXPECT_EQ(QDir(m_out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("good.txt")});
    EXPECT_EQ(m_seen.messages.filter(QStringLiteral("outside the extraction folder")).size(), 4);
}

// Links in the extraction folder are never followed: a link at an entry's name (also a dangling
// one) is replaced by the extracted file, or kept when existing files are kept; a link on an
// entry's folder path stops that entry. Nothing outside the folder is created or changed.
TEST_F(UnzipLibraryTest, LinksInTheFolderAreReplacedNeverFollowed)
{
    const QString outside = m_dir.path() + QStringLiteral("/outside.txt");
    const QString notYet = m_dir.path() + QStringLiteral("/not-yet.txt");
    const QString outsideFolder = m_dir.path() + QStringLiteral("/elsewhere");
    TestArchive a;
    a.file(QStringLiteral("linked.txt"), "new linked")
        .file(QStringLiteral("dangling.txt"), "new dangling")
        .folder(QStringLiteral("sub/"))
        .file(QStringLiteral("sub/inner.txt"), "inner");
    const QString path = zip(a);

    struct Case
    {
        const char *what;
        int overwrite;
        bool replaced;
    };
    for (const Case &c : {Case{"replacing existing files", 1, true}, Case{"keeping existing files", 0, false}}) {
        SCOPED_TRACE(c.what);
        QDir(m_out).removeRecursively();
        QDir(outsideFolder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_out));
        ASSERT_TRUE(QDir().mkpath(outsideFolder));
        QFile::remove(outside);
        {
            QFile f(outside);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("precious");
        }
        ASSERT_TRUE(QFile::link(outside, m_out + QStringLiteral("/linked.txt")));
        ASSERT_TRUE(QFile::link(notYet, m_out + QStringLiteral("/dangling.txt")));
        ASSERT_TRUE(QFile::link(outsideFolder, m_out + QStringLiteral("/sub")));

        UnzipOptions options;
        options.useFolderNames = 1;
        options.overwrite = c.overwrite;
        EXPECT_EQ(run(path, options), UnzipResult::Warning);

        QFile kept(outside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "precious");
        EXPECT_FALSE(QFileInfo::exists(notYet));
        EXPECT_TRUE(QDir(outsideFolder).isEmpty());
        EXPECT_TRUE(QFileInfo(m_out + QStringLiteral("/sub")).isSymLink());
        EXPECT_EQ(m_seen.messages.filter(QStringLiteral("sub/inner.txt  (a link is in its path)")).size(), 1);
        for (const char *name : {"linked.txt", "dangling.txt"})
            EXPECT_EQ(QFileInfo(m_out + QLatin1Char('/') + QLatin1String(name)).isSymLink(), !c.replaced) << name;
        if (c.replaced) {
            EXPECT_EQ(out(QStringLiteral("linked.txt")), "new linked");
            EXPECT_EQ(out(QStringLiteral("dangling.txt")), "new dangling");
        }
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 4)
            << "the archive, the output folder, outside.txt and the folder elsewhere";
        m_seen.messages.clear();
    }
}

TEST_F(UnzipLibraryTest, DamagedAndMissingArchivesAreToldApart)
{
    TestArchive a;
    a.file(QStringLiteral("one.txt"), QByteArray(5000, 'x'));
    const QString good = zip(a);
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    auto write = [&](const QString &name, const QByteArray &content) {
        const QString p = m_dir.path() + QLatin1Char('/') + name;
        QFile out(p);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return p;
    };
    QByteArray badDirectory = bytes;
    const qsizetype end = badDirectory.lastIndexOf(QByteArray("PK\x05\x06"));
    ASSERT_GT(end, 0);
    badDirectory[end + 16] = char(0x7F); // the central directory's offset points elsewhere

    struct Case
    {
        const char *what;
        QString archive;
        int result;
        QString message;
    };
    const QString missing = m_dir.path() + QStringLiteral("/none.zip");
    const Case cases[] = {
        {"missing", missing, UnzipResult::NoArchive, QStringLiteral("cannot find ") + missing},
        {"not an archive", write("text.zip", "just some text"), UnzipResult::NoArchive, QStringLiteral("is damaged or not a zip archive")},
        {"cut short", write("short.zip", bytes.left(bytes.size() / 2)), UnzipResult::NoArchive, QStringLiteral("is damaged or not a zip archive")},
        {"damaged directory", write("baddir.zip", badDirectory), UnzipResult::BadArchive, QStringLiteral("is damaged or not a zip archive")},
    };
    for (const Case &c : cases) {
        m_seen.messages.clear();
        EXPECT_EQ(run(c.archive), c.result) << c.what;
        ASSERT_EQ(m_seen.messages.size(), 1) << c.what;
        EXPECT_TRUE(m_seen.messages.first().contains(c.message)) << c.what << ": " << m_seen.messages.first().toStdString();
    }
    EXPECT_FALSE(QDir(m_out).exists());
}

TEST_F(UnzipLibraryTest, IncludeAndExcludeNamesChooseTheEntries)
{
    TestArchive a;
    a.file(QStringLiteral("A.txt"), "a").file(QStringLiteral("b.txt"), "b").file(QStringLiteral("c.gif"), "c");
    const QString path = zip(a);
    EXPECT_EQ(run(path, {}, {"a.TXT", "*.gif"}), UnzipResult::Ok) << "matching ignores case by default";
    EXPECT_EQ(QDir(m_out).entryList(QDir::Files), (QStringList{QStringLiteral("A.txt"), QStringLiteral("c.gif")}));

    QDir(m_out).removeRecursively();
    UnzipOptions exact;
    exact.caseSensitive = 1;
    EXPECT_EQ(run(path, exact, {"a.TXT", "b.txt"}), UnzipResult::NotFound);
    EXPECT_EQ(QDir(m_out).entryList(QDir::Files), QStringList{QStringLiteral("b.txt")});

    QDir(m_out).removeRecursively();
    EXPECT_EQ(run(path, {}, {}, {"*.txt"}), UnzipResult::Ok);
    EXPECT_EQ(QDir(m_out).entryList(QDir::Files), QStringList{QStringLiteral("c.gif")});
}

TEST_F(UnzipLibraryTest, EncryptedEntriesNeedThePassword)
{
    TestArchive a;
    TestArchive::Entry secret{QStringLiteral("secret.txt"), "hush", true, QStringLiteral("opensesame"), {}};
    a.entry(secret);
    const QString path = zip(a);

    EXPECT_EQ(run(path), UnzipResult::BadPassword);
    EXPECT_EQ(m_seen.passwordAsked, 1) << "a refusal is not asked again";
    EXPECT_FALSE(QFile::exists(m_out + QStringLiteral("/secret.txt")));

    // An empty password counts as a refusal: the entry is not opened without one.
    m_seen.passwordAsked = 0;
    m_seen.emptyPassword = true;
    EXPECT_EQ(run(path), UnzipResult::BadPassword);
    EXPECT_EQ(m_seen.passwordAsked, 1);
    EXPECT_FALSE(QFile::exists(m_out + QStringLiteral("/secret.txt")));

    m_seen.emptyPassword = false;
    m_seen.password = "opensesame";
    EXPECT_EQ(run(path), UnzipResult::Ok);
    EXPECT_EQ(out(QStringLiteral("secret.txt")), "hush");
}

TEST_F(UnzipLibraryTest, TestOnlyLineEndsCancelAndMissingArchive)
{
    TestArchive a;
    a.file(QStringLiteral("text.txt"), "one\ntwo\r\nthree\n").file(QStringLiteral("bin.dat"), QByteArray("a\nb\0", 4));
    const QString path = zip(a);

    UnzipOptions test;
    test.testOnly = 1;
    EXPECT_EQ(run(path, test), UnzipResult::Ok);
    EXPECT_FALSE(QDir(m_out).exists());
    EXPECT_TRUE(m_seen.messages.contains(QStringLiteral("testing: text.txt   OK")));

    UnzipOptions crlf;
    crlf.convertLineEnds = 1;
    EXPECT_EQ(run(path, crlf), UnzipResult::Ok);
    EXPECT_EQ(out(QStringLiteral("text.txt")), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(out(QStringLiteral("bin.dat")), QByteArray("a\nb\0", 4)) << "binary entries stay as they are";

    QDir(m_out).removeRecursively();
    m_seen.cancelAt = QStringLiteral("bin.dat");
    EXPECT_EQ(run(path), UnzipResult::Cancelled);
    EXPECT_TRUE(QFile::exists(m_out + QStringLiteral("/text.txt")));
    EXPECT_FALSE(QFile::exists(m_out + QStringLiteral("/bin.dat")));

    EXPECT_EQ(run(m_dir.path() + QStringLiteral("/none.zip")), UnzipResult::NoArchive);
    EXPECT_EQ(run(QString()), UnzipResult::BadParameters);
}

// Under the address sanitizer every byte has a shadow and freed memory is held back for a
// while, so the extractor's peak memory says nothing about the extraction itself there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakMemoryMeans = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPeakMemoryMeans = false;
#else
constexpr bool kPeakMemoryMeans = true;
#endif
#else
constexpr bool kPeakMemoryMeans = true;
#endif

// What the extractor process said and did: its messages, the library's result and its peak
// resident memory.
struct Extraction
{
    QString output;
    int result = -1;
    qint64 peakKib = -1;
};

Extraction extractInChild(const QString &archive, const QString &folder, qint64 fileSizeLimit = -1)
{
    QProcess child;
    QStringList arguments{archive, folder};
    if (fileSizeLimit >= 0)
        arguments << QString::number(fileSizeLimit);
    child.start(QStringLiteral(QM_UNZIP_EXTRACTOR), arguments);
    Extraction e;
    if (!child.waitForFinished(120000))
        return e;
    e.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    const auto result = QRegularExpression(QStringLiteral("result (\\d+)")).match(e.output);
    const auto peak = QRegularExpression(QStringLiteral("peak-rss-kib (\\d+)")).match(e.output);
    e.result = result.hasMatch() ? result.captured(1).toInt() : -1;
    e.peakKib = peak.hasMatch() ? peak.captured(1).toLongLong() : -1;
    return e;
}

// An archive of one deflated entry of `size` zero bytes, made without holding them.
bool writeZeros(const QString &path, const char *name, qint64 size)
{
    struct Zeros
    {
        qint64 size;
        qint64 done = 0;
    };
    auto source = [](void *state, void *data, zip_uint64_t length, zip_source_cmd_t cmd) -> zip_int64_t {
        Zeros &z = *static_cast<Zeros *>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN: z.done = 0; return 0;
        case ZIP_SOURCE_READ: {
            const zip_int64_t n = std::min<zip_int64_t>(zip_int64_t(length), z.size - z.done);
            std::memset(data, 0, size_t(n));
            z.done += n;
            return n;
        }
        case ZIP_SOURCE_STAT: {
            auto *st = static_cast<zip_stat_t *>(data);
            zip_stat_init(st);
            st->size = zip_uint64_t(z.size);
            st->mtime = time(nullptr);
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(*st);
        }
        case ZIP_SOURCE_FREE: delete &z; return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default: return 0;
        }
    };
    int err = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!archive)
        return false;
    zip_source_t *zeros = zip_source_function(archive, source, new Zeros{size});
    if (!zeros || zip_file_add(archive, name, zeros, 0) < 0) {
        zip_source_free(zeros);
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

TEST_F(UnzipLibraryTest, AnEntryOfAnySizeIsInflatedToDiskInPieces)
{
    const qint64 size = qint64(256) << 20;
    const QString archive = m_dir.filePath(QStringLiteral("zeros.zip"));
    ASSERT_TRUE(writeZeros(archive, "zeros.bin", size));
    const Extraction e = extractInChild(archive, m_out);
    EXPECT_EQ(e.result, UnzipResult::Ok) << e.output.toStdString();
    EXPECT_EQ(QFileInfo(m_out + QStringLiteral("/zeros.bin")).size(), size);
    ASSERT_GT(e.peakKib, 0) << e.output.toStdString();
    if (kPeakMemoryMeans) {
        EXPECT_LT(e.peakKib, 64 * 1024) << "the extraction's peak memory";
    }
    QFile::remove(m_out + QStringLiteral("/zeros.bin"));
}

TEST_F(UnzipLibraryTest, AFullDiskLeavesNoPartialFileAndSaysSo)
{
    TestArchive a;
    a.file(QStringLiteral("small.txt"), "fits").file(QStringLiteral("large.bin"), QByteArray(1 << 20, 'x'));
    const QString archive = zip(a);
    // A file-size limit in a process of its own, and where the system lets a test mount one, a
    // small disk that the extraction fills.
    for (const bool smallDisk : {false, true}) {
        std::optional<SmallDisk> disk;
        QString folder = m_out;
        Extraction e;
        if (!smallDisk) {
            e = extractInChild(archive, folder, 64 * 1024);
        } else {
            disk.emplace(m_dir.path(), 256 * 1024);
            if (!disk->isValid()) {
                std::cout << "[  SKIPPED ] the full disk: " << disk->why().toStdString() << std::endl;
                continue;
            }
            folder = disk->path() + QStringLiteral("/out");
            e.result = run(archive, [&] {
                UnzipOptions o;
                o.extractFolder = folder.toLocal8Bit();
                return o;
            }());
            e.output = m_seen.messages.join(QLatin1Char('\n'));
        }
        const QString reason = smallDisk ? QStringLiteral("the disk is full") : QString::fromLocal8Bit(std::strerror(EFBIG));
        EXPECT_EQ(e.result, UnzipResult::WriteError);
        EXPECT_TRUE(e.output.contains(QStringLiteral("error:  cannot write %1/large.bin: %2").arg(folder, reason)))
            << e.output.toStdString();
        QFile small(folder + QStringLiteral("/small.txt"));
        EXPECT_TRUE(small.open(QIODevice::ReadOnly) && small.readAll() == "fits");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("small.txt")})
            << "no part of large.bin is left";
    }
}

TEST_F(UnzipLibraryTest, VersionRecordNamesTheInterfaceAndTheEngine)
{
    UnzipVersion v;
    v.structLength = sizeof(UnzipVersion);
    UnzipVersion2(v);
    EXPECT_EQ((std::vector<int>{v.interfaceVersion.major, v.interfaceVersion.minor, v.interfaceVersion.patchLevel}),
              (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(QString::fromLatin1(v.compressionLibVersion), QString::fromLatin1(zip_libzip_version()).left(9));
    EXPECT_GE(v.engine.major, 1);

    UnzipVersion shortRecord;
    shortRecord.structLength = 10;
    UnzipVersion2(shortRecord);
    EXPECT_EQ(shortRecord.interfaceVersion.major, 0);
}

} // namespace
