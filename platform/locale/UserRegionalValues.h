#pragma once

#include <QString>

#include <optional>

struct RegionalSettings;

// The regional values a user chose over the ones of the locale, kept as Windows keeps them: text
// values of HKEY_CURRENT_USER\Control Panel\International in the per-user settings store
// ("sTimeFormat", "s1159", "s2359", "sDecimal", "sThousand", "sShortDate"). A value that is not
// stored is the locale's own; a stored empty designator means the user wants none.
//
// RegionalSettings::user() lays them over the locale's settings. They are read when the settings
// in effect are first needed and again after save() wrote them or the store changed to another
// file; a change another program makes is seen from its next start.
struct UserRegionalValues
{
    std::optional<QString> timeFormat;      // "h:mm:ss tt" (Windows tokens)
    std::optional<QString> amSymbol;        // "AM"
    std::optional<QString> pmSymbol;        // "PM"
    std::optional<QString> decimalSymbol;   // "."
    std::optional<QString> groupingSymbol;  // ","
    std::optional<QString> shortDateFormat; // "M/d/yyyy"

    // The key they live under.
    static QString key();

    // What the store holds now (values of another kind than text count as not stored).
    static UserRegionalValues stored();

    // Stores the values, removing each one that equals the locale's own so that it follows the
    // locale again; a value left unset is removed as well. Returns whether every write
    // succeeded. The settings in effect change at once.
    static bool save(const UserRegionalValues &values);

    // The values laid over settings (separators and date order follow the patterns given).
    void applyTo(RegionalSettings &settings) const;

    // The values of settings, every one set.
    static UserRegionalValues of(const RegionalSettings &settings);
};
