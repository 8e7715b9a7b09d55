#include "quillmark/appointments/EditorRules.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>

#include "platform/vb/Vb.h"
#include "quillmark/core/Arrays.h"

namespace EditorRules {

bool IDsEmpty(const VbArray &ids)
{
    if (!ids.HasBounds() || ids.UBound() < ids.LBound())
        return true;
    return ids.UBound() == ids.LBound() && CLng(ids(ids.LBound())) == 0;
}

void AppendID(VbArray &ids, int id)
{
    if (!ids.HasBounds() || CLng(ids(ids.UBound())) == 0)
        ids = VbArray(0, 0, VbArray::ElementType::Long);
    else
        ids.ReDim(0, ids.UBound() + 1, true);
    ids(ids.UBound()) = id;
}

int FirstID(const VbArray &ids)
{
    return IDAt(ids, 0);
}

int IDAt(const VbArray &ids, int i)
{
    if (!ids.HasBounds() || i < ids.LBound() || i > ids.UBound())
        return 0;
    return CLng(ids(i));
}

void ClearIDs(VbArray &ids)
{
    ids = VbArray(0, 0, VbArray::ElementType::Long);
}

TimePositions NewAppointmentPositions(float yCell, int duration, int slotsPerHour)
{
    const double m = 60.0 / slotsPerHour;
    return {float(yCell * m / 5), float((yCell + duration / m) * m / 5 - 1)};
}

TimePositions StoredAppointmentPositions(double topCell, double cellSpan, int slotsPerHour)
{
    const double m = 60.0 / slotsPerHour;
    return {float(topCell * m / 5), float((topCell + cellSpan) * m / 5 - 1)};
}

double HandedOverRows(const QString &text)
{
    return Trim(text).isEmpty() ? 0.0 : CDbl(text);
}

std::optional<QString> MediaListName(const QString &sound)
{
    if (Trim(sound).isEmpty())
        return std::nullopt;
    const int cut = int(std::max(sound.lastIndexOf(QLatin1Char('\\')), sound.lastIndexOf(QLatin1Char('/'))));
    const QString name = sound.mid(cut + 1);
    if (name.size() < 3)
        return std::nullopt;
    return name.left(name.size() - 3);
}

int MinutesBefore(const QTime &start, const QTime &reminder)
{
    const int startMinute = start.hour() * 60 + start.minute();
    const int reminderMinute = reminder.hour() * 60 + reminder.minute();
    return ((startMinute - reminderMinute) % 1440 + 1440) % 1440;
}

} // namespace EditorRules

QTime EditorRules::ReminderBefore(const QTime &start, int minutes)
{
    const int at = (start.hour() * 60 + start.minute()) - minutes;
    return at <= 0 ? QTime(0, 0) : QTime(at / 60, at % 60);
}

int EditorRules::LabourMinutes(const QVariant &labourTime)
{
    if (labourTime.isNull())
        return 0;
    QString text = labourTime.toString();
    text.remove(QLatin1Char(' '));
    text.replace(QLatin1Char('h'), QLatin1Char('.'));
    for (QChar c : {u'r', u'm', u'i', u'n', u's'})
        text.remove(c);
    text.replace(QStringLiteral(".."), QStringLiteral("."));
    text.replace(QLatin1Char('.'), QLatin1Char(':'));
    static const QRegularExpression timeOfDay(QStringLiteral("^(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch m = timeOfDay.match(text);
    if (!m.hasMatch())
        return 0;
    const int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    if (hours > 23 || minutes > 59)
        return 0;
    return hours * 60 + minutes;
}

int EditorRules::TalliedFinishIndex(const QStringList &entries, const QTime &finish)
{
    if (entries.isEmpty())
        return -1;
    const auto timeOf = [](const QString &entry) {
        return QTime::fromString(entry.trimmed(), QStringLiteral("h:mm AP"));
    };
    const int last = int(entries.size()) - 1;
    if (timeOf(entries.at(last)) < finish)
        return last;
    for (int i = 1; i < entries.size(); ++i)
        if (timeOf(entries.at(i)) > finish)
            return i - 1;
    return last;
}
