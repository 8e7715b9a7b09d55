#include "TestArchive.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

TestArchive &TestArchive::file(const QString &name, const QByteArray &data, bool deflate)
{
    Entry e;
    e.name = name;
    e.data = data;
    e.deflate = deflate;
    return entry(e);
}

TestArchive &TestArchive::folder(const QString &name)
{
    Entry e;
    e.name = name.endsWith(QLatin1Char('/')) ? name : name + QLatin1Char('/');
    return entry(e);
}

TestArchive &TestArchive::entry(const Entry &e)
{
    m_entries.push_back(e);
    return *this;
}

bool TestArchive::write(const QString &path) const
{
    QFile::remove(path);
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    bool ok = true;
    for (const Entry &e : m_entries) {
        const QByteArray name = e.name.toUtf8();
        const QDateTime when = e.modified.isValid() ? e.modified : QDateTime(QDate(2024, 6, 1), QTime(12, 0));
        zip_int64_t index = -1;
        if (name.endsWith('/')) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The archive copies the bytes only when it is written: keep them alive until then.
            void *copy = malloc(size_t(std::max<qsizetype>(e.data.size(), 1)));
            memcpy(copy, e.data.constData(), size_t(e.data.size()));
            zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(e.data.size()), 1);
            if (!source) {
                free(copy);
                ok = false;
                break;
            }
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (index < 0) {
                zip_source_free(source);
                ok = false;
                break;
            }
            zip_set_file_compression(archive, zip_uint64_t(index), e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
            if (!e.password.isEmpty()
                && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256,
                                           e.password.toUtf8().constData()) != 0) {
                ok = false;
                break;
            }
        }
        if (index < 0) {
            ok = false;
            break;
        }
        zip_file_set_mtime(archive, zip_uint64_t(index), time_t(when.toSecsSinceEpoch()), 0);
    }
    if (!ok) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}
