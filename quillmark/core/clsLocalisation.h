#pragma once

#include <QString>

// Texts of the user's regional settings: the currency symbol, and any locale item by its number.
class clsLocalisation
{
public:
    QString LocaleCurrencySymbol();
    // The item `dwLCType` (a LOCALE_* number) of locale `dwLocaleID`; "" when there is no such item.
    QString GetUserLocaleInfo(long dwLocaleID, long dwLCType);

private:
    QString LocaleInfo(long locale, long item);
};
