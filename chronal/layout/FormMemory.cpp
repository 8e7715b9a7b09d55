#include "chronal/layout/FormMemory.h"

#include "chronal/sync/Registry.h"
#include "platform/vb/VbError.h"

#include <utility>

FormMemory::FormMemory(Registry &registry, QString key) : m_registry(registry), m_key(std::move(key)) {}

QVariant FormMemory::read(const char *name, const QVariant &fallback) const
{
    QVariant value = fallback;
    tryStep([&] { value = m_registry.ReadValue(QString::fromLatin1(name), fallback, m_key, HKEY_CURRENT_USER); });
    return value;
}

void FormMemory::write(const char *name, const QVariant &value)
{
    m_registry.WriteValue(QString::fromLatin1(name), value, m_key, HKEY_CURRENT_USER);
}

float FormMemory::onScreen(float stored, int screenExtent, float size)
{
    if (stored < 0 || stored > float(screenExtent - 300))
        return (float(screenExtent) - size) / 2;
    return stored;
}
