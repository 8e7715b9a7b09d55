#include "platform/locale/UserRegionalValues.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/registry/RegistryStore.h"

namespace {

// The value names Windows gives them, in the order of the struct.
struct Item
{
    const char *name;
    std::optional<QString> UserRegionalValues::*value;
    QString RegionalSettings::*setting;
};

const Item kItems[] = {
    {"sTimeFormat", &UserRegionalValues::timeFormat, &RegionalSettings::timePattern},
    {"s1159", &UserRegionalValues::amSymbol, &RegionalSettings::amDesignator},
    {"s2359", &UserRegionalValues::pmSymbol, &RegionalSettings::pmDesignator},
    {"sDecimal", &UserRegionalValues::decimalSymbol, &RegionalSettings::decimalSeparator},
    {"sThousand", &UserRegionalValues::groupingSymbol, &RegionalSettings::thousandSeparator},
    {"sShortDate", &UserRegionalValues::shortDateFormat, &RegionalSettings::shortDatePattern},
};

} // namespace

QString UserRegionalValues::key()
{
    return QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\International");
}

UserRegionalValues UserRegionalValues::stored()
{
    UserRegionalValues values;
    const RegistryStore &store = RegistryStore::instance();
    for (const Item &item : kItems) {
        const std::optional<RegValue> v = store.value(key(), QString::fromLatin1(item.name));
        if (v && v->type == RegType::Sz)
            values.*item.value = v->text;
    }
    return values;
}

bool UserRegionalValues::save(const UserRegionalValues &values)
{
    const RegionalSettings locale = RegionalSettings::locale();
    RegistryStore &store = RegistryStore::instance();
    bool written = true;
    for (const Item &item : kItems) {
        const QString name = QString::fromLatin1(item.name);
        const std::optional<QString> &v = values.*item.value;
        if (v && *v != locale.*item.setting)
            written = store.setValue(key(), name, RegValue::fromString(*v)) && written;
        else if (store.value(key(), name))
            written = store.deleteValue(key(), name) && written;
    }
    RegionalSettings::userValuesChanged();
    return written;
}

void UserRegionalValues::applyTo(RegionalSettings &settings) const
{
    if (timeFormat)
        settings.setTimePattern(*timeFormat);
    if (amSymbol)
        settings.amDesignator = *amSymbol;
    if (pmSymbol)
        settings.pmDesignator = *pmSymbol;
    if (decimalSymbol)
        settings.decimalSeparator = *decimalSymbol;
    if (groupingSymbol)
        settings.thousandSeparator = *groupingSymbol;
    if (shortDateFormat)
        settings.setShortDatePattern(*shortDateFormat);
}

UserRegionalValues UserRegionalValues::of(const RegionalSettings &settings)
{
    UserRegionalValues values;
    for (const Item &item : kItems)
        values.*item.value = settings.*item.setting;
    return values;
}
