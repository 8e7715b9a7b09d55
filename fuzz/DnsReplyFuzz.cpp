// Feeds arbitrary bytes to the DNS reply reader as the answer to a mail-exchanger query. Besides
// crashes it stops when a name is read past the reply, when the best host of a reply that parsed
// is not the first of its sorted records, or when one that did not parse leaves records behind.

#include "quillmark/mail/modMXQuery.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(size));
    for (int start = 0; start < int(std::min<size_t>(size, 64)); ++start) {
        int position = start;
        QString name;
        if (modMXQuery::ReadDnsName(reply, position, name) && (position <= start || position > reply.size()))
            abort();
    }

    // A reply that parses gives its records sorted, the best host first; one that does not leaves
    // nothing behind (the records of an earlier reply included).
    modMXQuery::ResetDnsSettings();
    modMXQuery::MXRecords.append({QStringLiteral("earlier.example"), 1});
    modMXQuery::MXCount = 1;
    modMXQuery::BestMXHost = QStringLiteral("earlier.example");
    if (modMXQuery::ParseMXAnswers(reply)) {
        if (modMXQuery::MXCount != modMXQuery::MXRecords.size())
            abort();
        if (modMXQuery::MXCount > 0 && modMXQuery::BestMXHost != modMXQuery::MXRecords.first().host)
            abort();
        for (qsizetype i = 1; i < modMXQuery::MXRecords.size(); ++i)
            if (modMXQuery::MXRecords.at(i - 1).preference > modMXQuery::MXRecords.at(i).preference)
                abort();
    } else if (modMXQuery::MXCount != 0 || !modMXQuery::MXRecords.isEmpty() || !modMXQuery::BestMXHost.isEmpty()) {
        abort();
    }
    return 0;
}
