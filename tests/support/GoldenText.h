#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// Values written into a golden file: a null as NULL, anything else with its type's name, so a
// value that comes back as another type (a day read as a number, a sum as a text) shows.
inline QString GoldenValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    return QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString();
}

inline QString GoldenLine(const QVariantList &values)
{
    QString line;
    for (const QVariant &v : values)
        line += (line.isEmpty() ? QString() : QStringLiteral("\t")) + GoldenValue(v);
    return line + QLatin1Char('\n');
}
