// Feeds arbitrary text to the reader of areacodes.txt and each entry to the prefix rules of the
// SMS options. Besides crashes it stops on an entry that spans lines or is empty, and when the
// entries, written out again one a line, do not read back the same.

#include "quillmark/marketing/SmsOptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList entries = SmsOptions::AreaCodeEntriesIn(text);
    for (const QString &entry : entries) {
        if (entry.isEmpty() || entry.contains(u'\n')) {
            fprintf(stderr, "entry: [%s]\n", entry.toUtf8().constData());
            abort();
        }
        const QString prefix = SmsOptions::PrefixOf(entry);
        if (!entry.endsWith(prefix)) {
            fprintf(stderr, "entry %s, prefix %s\n", entry.toUtf8().constData(), prefix.toUtf8().constData());
            abort();
        }
        const QString digits = SmsOptions::CleanPrefix(prefix);
        if (digits.contains(u'+') || SmsOptions::CleanPrefix(digits) != digits) {
            fprintf(stderr, "prefix %s, digits %s\n", prefix.toUtf8().constData(), digits.toUtf8().constData());
            abort();
        }
    }
    if (SmsOptions::AreaCodeEntriesIn(entries.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")) != entries) {
        fprintf(stderr, "entries: %s\n", entries.join(u'|').toUtf8().constData());
        abort();
    }
    return 0;
}
