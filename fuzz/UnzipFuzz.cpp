// Feeds arbitrary archives to the unzip layer: listed, tested and extracted with the options the
// first byte picks, into a folder that holds links to a file and a folder outside it. Besides
// crashes and leaks it stops when anything outside the extraction folder was created or changed.

#include "platform/zip/UnzipLibrary.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *sandbox = nullptr;

QString path(const char *name)
{
    return sandbox->path() + QLatin1Char('/') + QLatin1String(name);
}

// Everything below the sandbox outside the extraction folder: names, kinds and contents.
QStringList outsideState()
{
    QStringList state;
    QDirIterator it(sandbox->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        if (p.startsWith(path("out/")))
            continue;
        const QFileInfo info = it.fileInfo();
        QString line = p + (info.isSymLink() ? QStringLiteral(" -> ") + info.symLinkTarget() : QString());
        if (info.isFile() && !info.isSymLink() && !p.endsWith(QLatin1String(".zip"))) {
            QFile f(p);
            f.open(QIODevice::ReadOnly);
            line += QLatin1Char(' ') + QString::fromLatin1(f.readAll().toHex());
        }
        state << line;
    }
    state.sort();
    return state;
}

void resetOut()
{
    QDir(path("out")).removeRecursively();
    QDir().mkpath(path("out/real"));
    QFile::link(path("outside.txt"), path("out/a.txt"));
    QFile::link(path("nowhere.txt"), path("out/b.txt"));
    QFile::link(path("elsewhere"), path("out/sub"));
}

int quiet(const char *, unsigned long)
{
    return 0;
}

int password(char *buffer, int size, const char *, const char *)
{
    qstrncpy(buffer, "pw", size_t(size));
    return 0;
}

int replaceAll(const char *)
{
    return UnzipReplace::Yes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    sandbox = new QTemporaryDir();
    QDir().mkpath(path("elsewhere"));
    QFile outside(path("outside.txt"));
    outside.open(QIODevice::WriteOnly);
    outside.write("precious");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t pick = data[0];
    {
        QFile archive(path("in.zip"));
        archive.open(QIODevice::WriteOnly | QIODevice::Truncate);
        archive.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }
    resetOut();
    const QStringList before = outsideState();

    UnzipCallbacks callbacks;
    callbacks.print = quiet;
    callbacks.password = (pick & 1) ? password : nullptr;
    callbacks.replace = replaceAll;
    UnzipOptions options;
    options.zipFileName = path("in.zip").toLocal8Bit();
    options.extractFolder = path("out").toLocal8Bit();
    options.useFolderNames = (pick & 2) ? 1 : 0;
    options.overwrite = (pick & 4) ? 1 : 0;
    options.promptToOverwrite = (pick & 8) ? 1 : 0;
    options.spaceToUnderscore = (pick & 16) ? 1 : 0;
    options.convertLineEnds = (pick & 32) ? 1 : 0;
    options.testOnly = (pick & 64) ? 1 : 0;
    options.listOnly = (pick & 128) ? 1 : 0;
    UnzipSingleEntry(0, nullptr, 0, nullptr, options, callbacks);

    const QStringList after = outsideState();
    if (after != before) {
        fprintf(stderr, "outside the folder before:\n%s\nafter:\n%s\n", before.join('\n').toUtf8().constData(),
                after.join('\n').toUtf8().constData());
        abort();
    }
    return 0;
}
