// Feeds arbitrary bytes to the DNS reply reader as the answer to a mail-exchanger query. Besides
// crashes it stops when a name is read past the reply or the best host is not the first of the
// sorted records.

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

    modMXQuery::ResetDnsSettings();
    modMXQuery::ParseMXAnswers(reply);
    if (modMXQuery::MXCount != modMXQuery::MXRecords.size())
        abort();
    if (modMXQuery::MXCount > 0 && modMXQuery::BestMXHost != modMXQuery::MXRecords.first().host)
        abort();
    return 0;
}
