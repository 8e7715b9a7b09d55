// Feeds arbitrary text to the readers of the SMS gateway's answers: the leading status number,
// the credit count, the whole-number fields of reply lines and the stored time stamps. Besides
// crashes it stops on a failure other than the library's overflow and type-mismatch errors, and
// on a time stamp that does not read back as written.

#include "paxtel/GatewayText.h"
#include "paxtel/PaxtelError.h"
#include "paxtel/TextRules.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

// The library's Raise lives with the SMS object; the readers need only the throw.
[[noreturn]] void Paxtel::Raise(qint32 number, const QString &description)
{
    throw PaxtelError{number, description};
}

namespace {

template <typename F>
void expectOnly(std::initializer_list<qint32> numbers, F &&f)
{
    try {
        f();
    } catch (const Paxtel::PaxtelError &e) {
        for (qint32 n : numbers)
            if (e.number == n)
                return;
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Paxtel::LeadingNumber(text);
    expectOnly({6}, [&] { Paxtel::LeadingInt32(text); });
    Paxtel::CreditCount(text);
    expectOnly({6, 13}, [&] { Paxtel::FieldInt32(text); });

    const QDateTime when = Paxtel::ParseTimeStamp(text);
    if (when.isValid() && when.date().year() >= 1000 && when.date().year() <= 9999
        && Paxtel::ParseTimeStamp(Paxtel::FormatTimeStamp(when)) != when)
        abort();
    return 0;
}
