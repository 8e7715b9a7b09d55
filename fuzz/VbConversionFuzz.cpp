// Feeds arbitrary texts to the VB conversions under several regional settings. Besides crashes it
// stops when a conversion disagrees with its test (IsNumeric true and CDbl fails, IsNumeric false
// and CDbl converts, IsDate true and CDate fails) or raises anything but the errors VB raises.

#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Currency.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The error number a conversion raised, 0 when it converted.
template <typename F>
int errorOf(F &&f)
{
    try {
        f();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

void check(bool ok, const char *what, const QString &text)
{
    if (ok)
        return;
    fprintf(stderr, "%s: \"%s\"\n", what, text.toUtf8().constData());
    abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 256)
        return 0;
    static const char *const locales[] = {"en_US", "de_DE", "en_GB", "fr_FR", "de_CH", "ja_JP"};
    LocaleOverride locale(QString::fromLatin1(locales[data[0] % std::size(locales)]));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const int cdbl = errorOf([&] { CDbl(text); });
    if (IsNumeric(text)) {
        check(cdbl == 0, "IsNumeric but CDbl fails", text);
        for (int e : {errorOf([&] { CInt(text); }), errorOf([&] { CLng(text); }), errorOf([&] { CSng(text); }),
                      errorOf([&] { Currency::fromText(text); })})
            check(e == 0 || e == vbErrOverflow, "a numeric text raises more than overflow", text);
    } else {
        check(cdbl == vbErrTypeMismatch || cdbl == vbErrOverflow, "CDbl converts what IsNumeric refuses", text);
    }
    const int val = errorOf([&] { Val(text); });
    check(val == 0 || val == vbErrOverflow, "Val raises more than overflow", text);
    if (IsDate(text))
        check(errorOf([&] { CDate(text); }) == 0, "IsDate but CDate fails", text);
    return 0;
}
