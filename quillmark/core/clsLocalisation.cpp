#include "quillmark/core/clsLocalisation.h"

#include "platform/locale/LocaleInfo.h"

QString clsLocalisation::LocaleCurrencySymbol()
{
    return LocaleInfo(long(GetUserDefaultLCID()), long(LOCALE_SCURRENCY));
}

QString clsLocalisation::GetUserLocaleInfo(long dwLocaleID, long dwLCType)
{
    return GetLocaleInfo(LCID(dwLocaleID), LCTYPE(dwLCType));
}

QString clsLocalisation::LocaleInfo(long locale, long item)
{
    return GetLocaleInfo(LCID(locale), LCTYPE(item));
}
