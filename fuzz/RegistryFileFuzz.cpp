// Feeds arbitrary bytes to the reader of the settings store's file. Besides crashes it stops when
// what the store writes for what it read is no JSON, or does not read back to the same store.

#include "platform/registry/RegistryFile.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<RegistryNode> store
        = RegistryFile::parse(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!store)
        return 0;
    const QByteArray written = RegistryFile::serialize(*store);
    QJsonParseError error{};
    QJsonDocument::fromJson(written, &error);
    const std::optional<RegistryNode> again = RegistryFile::parse(written);
    if (error.error != QJsonParseError::NoError || !again || RegistryFile::serialize(*again) != written) {
        fprintf(stderr, "written: %s\n", written.constData());
        abort();
    }
    return 0;
}
