#include "chronal/sync/Utilities.h"

#include "chronal/sync/SystemFormat.h"
#include "platform/files/Windows1252.h"
#include "platform/forms/Twips.h"
#include "platform/vb/VbError.h"

#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

#include <cmath>
#include <cstring>
#include <dlfcn.h>

QString TrimAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

void SafeCopyMemory(void *destination, qsizetype destinationSize, const void *source,
                    qsizetype sourceSize, qsizetype count)
{
    if (!destination || !source || count <= 0 || count > destinationSize || count > sourceSize)
        return;
    std::memmove(destination, source, size_t(count));
}

QString StringFromPointer(const QByteArray &buffer, int mode)
{
    if (mode == 1) {
        const qsizetype nul = buffer.indexOf('\0');
        return FromWindows1252(nul < 0 ? buffer : buffer.left(nul));
    }
    QString text;
    for (qsizetype i = 0; i + 1 < buffer.size(); i += 2) {
        const char16_t unit = char16_t(quint8(buffer[i]) | (quint8(buffer[i + 1]) << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

bool ProcedureExists(const QString &library, const QString &procedure)
{
    void *handle = dlopen(library.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        return false;
    const bool found = dlsym(handle, procedure.toLatin1().constData()) != nullptr;
    dlclose(handle);
    return found;
}

QByteArray BytesFromPointer(const void *source, qsizetype sourceSize, qsizetype count)
{
    if (count <= 0)
        return {};
    QByteArray bytes(count, '\0');
    SafeCopyMemory(bytes.data(), bytes.size(), source, sourceSize, count);
    return bytes;
}

void BytesToPointer(void *destination, qsizetype destinationSize, const QByteArray &bytes)
{
    SafeCopyMemory(destination, destinationSize, bytes.constData(), bytes.size(), bytes.size());
}

qint64 UnsignedToDecimal(qint32 value)
{
    return qint64(quint32(value));
}

quint64 Unsigned64ToDecimal(qint32 low, qint32 high)
{
    return quint64(quint32(low)) + (quint64(quint32(high)) << 32);
}

qint64 DecimalIntDiv(qint64 a, qint64 b)
{
    if (b == 0)
        throw VbError(11); // Division by zero
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

qint64 DecimalMod(qint64 a, qint64 b)
{
    return a - b * DecimalIntDiv(a, b);
}

double DecimalIntDiv(double a, double b)
{
    if (b == 0)
        throw VbError(11); // Division by zero
    return std::floor(a / b);
}

double DecimalMod(double a, double b)
{
    return a - b * DecimalIntDiv(a, b);
}

namespace {

std::optional<double> numericValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return TextToNumber(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

} // namespace

QString FormatDuration(const QVariant &milliseconds, int style)
{
    const std::optional<double> value = numericValue(milliseconds);
    if (!value)
        return {};
    const bool letters = style == 3;
    const bool longStyle = style == 0;
    if (*value == 0)
        return letters ? QStringLiteral("0s") : QStringLiteral("0 secs");

    const double ms = DecimalMod(*value, 1000.0);
    double rest = DecimalIntDiv(*value, 1000.0);
    const double secs = DecimalMod(rest, 60.0);
    rest = DecimalIntDiv(rest, 60.0);
    const double mins = DecimalMod(rest, 60.0);
    rest = DecimalIntDiv(rest, 60.0);
    const double hours = DecimalMod(rest, 24.0);
    const double days = DecimalIntDiv(rest, 24.0);

    // In the short styles the parts stand apart by blanks and counts lose their grouping commas;
    // a decimal comma stays, so "1,500s" keeps meaning one and a half seconds.
    const bool decimalComma = DecimalSeparator() == QLatin1String(",");
    auto count = [&](const QString &text) {
        if (longStyle || decimalComma)
            return text;
        QString out = text;
        out.remove(QLatin1Char(','));
        return out;
    };
    auto plural = [](bool one) { return one ? QString() : QStringLiteral("s"); };

    QStringList parts;
    if (days > 0)
        parts << count(FormatCount(qint64(days))) + (letters ? QStringLiteral("d") : QStringLiteral(" day") + plural(days == 1));
    if ((longStyle && !parts.isEmpty()) || hours > 0) {
        QString unit;
        if (letters)
            unit = QStringLiteral("h");
        else if (longStyle)
            unit = QStringLiteral(" hour") + plural(hours == 1);
        else
            unit = QStringLiteral(" hr") + plural(hours == 1);
        parts << count(FormatCount(qint64(hours))) + unit;
    }
    if ((longStyle && !parts.isEmpty()) || mins > 0)
        parts << count(FormatCount(qint64(mins))) + (letters ? QStringLiteral("m") : QStringLiteral(" min") + plural(mins == 1));
    if ((longStyle && (!parts.isEmpty() || ms > 0)) || secs > 0) {
        if (longStyle || ms != 0)
            parts << count(FormatDecimals(secs + ms / 1000.0, 3))
                         + (letters ? QStringLiteral("s") : QStringLiteral(" sec") + plural(secs == 1 && ms == 0));
        else
            parts << count(FormatCount(qint64(secs))) + (letters ? QStringLiteral("s") : QStringLiteral(" sec") + plural(secs == 1));
    }
    return parts.join(longStyle ? QStringLiteral(", ") : QStringLiteral(" "));
}

void EnsureListItemVisible(QTreeWidget *list, QTreeWidgetItem *item)
{
    if (!list || !item)
        return;
    const int index = list->indexOfTopLevelItem(item) + 1; // items count from 1
    const int count = list->topLevelItemCount();
    if (index < count)
        list->scrollToItem(list->topLevelItem(index));
    if (index > 1)
        list->scrollToItem(list->topLevelItem(index - 2));
    list->scrollToItem(item);
}

void AutoSizeListColumns(QTreeWidget *list)
{
    if (!list)
        return;
    const QTreeWidgetItem *header = list->headerItem();
    for (int i = 0; i < list->columnCount(); ++i) {
        const QString tag = header->data(i, ListColumnTagRole).toString().toUpper();
        if (tag.contains(QLatin1String("HIDDEN")) || tag.contains(QLatin1String("HIDE"))
            || tag.contains(QLatin1String("SORT")))
            list->setColumnHidden(i, true);
        if (list->isColumnHidden(i) || list->columnWidth(i) <= 0)
            continue;
        const QTreeWidgetItem *first = list->topLevelItem(0);
        if (i == 0 && first && (first->flags() & Qt::ItemIsUserCheckable)
            && first->text(0).trimmed().isEmpty()) {
            const int boxWidth = TwipsToPixels(329);
            if (list->header()->minimumSectionSize() > boxWidth)
                list->header()->setMinimumSectionSize(boxWidth);
            list->setColumnWidth(0, boxWidth);
            continue;
        }
        list->resizeColumnToContents(i);
    }
}
