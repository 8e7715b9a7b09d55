#include "platform/office/ZipPackage.h"

#include <zip.h>

namespace {

// One inflated part as a sequential device.
class PartDevice : public QIODevice
{
public:
    explicit PartDevice(zip_file_t *file) : m_file(file) { QIODevice::open(QIODevice::ReadOnly); }
    ~PartDevice() override { zip_fclose(m_file); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_failed)
            return -1;
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
        if (n < 0) {
            m_failed = true;
            setErrorString(QString::fromLocal8Bit(zip_file_strerror(m_file)));
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
    bool m_failed = false;
};

zip_int64_t locate(zip_t *archive, const QString &name)
{
    if (!archive)
        return -1;
    const QByteArray utf8 = name.toUtf8();
    zip_int64_t index = zip_name_locate(archive, utf8.constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        index = zip_name_locate(archive, utf8.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    return index;
}

} // namespace

ZipPackage::ZipPackage(const QByteArray &bytes) : m_bytes(bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    if (source) {
        m_archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!m_archive)
            zip_source_free(source);
    }
    zip_error_fini(&error);
}

ZipPackage::~ZipPackage()
{
    if (m_archive)
        zip_discard(m_archive);
}

bool ZipPackage::contains(const QString &name) const
{
    return locate(m_archive, name) >= 0;
}

QStringList ZipPackage::names() const
{
    QStringList names;
    const zip_int64_t count = m_archive ? zip_get_num_entries(m_archive, 0) : 0;
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char *name = zip_get_name(m_archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            names << QString::fromUtf8(name);
    return names;
}

std::unique_ptr<QIODevice> ZipPackage::open(const QString &name) const
{
    const zip_int64_t index = locate(m_archive, name);
    if (index < 0)
        return nullptr;
    zip_file_t *file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        return nullptr;
    return std::make_unique<PartDevice>(file);
}

QByteArray ZipPackage::read(const QString &name, qint64 limit) const
{
    const std::unique_ptr<QIODevice> part = open(name);
    if (!part)
        return {};
    QByteArray bytes = part->read(limit + 1);
    return bytes.size() > limit ? QByteArray() : bytes;
}
