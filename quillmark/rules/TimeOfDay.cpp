#include "quillmark/rules/TimeOfDay.h"

#include "quillmark/core/ModVariables.h"

#include "platform/vb/Vb.h"

#include <QTime>

namespace TimeOfDay {

namespace {
constexpr int ClosingLabel = 288;
}

int SecondsOfDay(VbDate time)
{
    return time.timeOnly().time().msecsSinceStartOfDay() / 1000;
}

QString Hour12(int hour)
{
    return QString::number(hour > 12 ? hour - 12 : hour);
}

QString Label(int hour, int minute)
{
    return Hour12(hour) + QLatin1Char(':') + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'))
           + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString Label(const QTime &time)
{
    return Label(time.hour(), time.minute());
}

QString LabelForm(const QString &text)
{
    if (text.startsWith(QLatin1String("12:")) && text.endsWith(QLatin1String(" AM")))
        return QLatin1Char('0') + text.mid(2);
    return text;
}

const QString &LabelAt(int index)
{
    if (index < 0 || index >= gstrTimes.size())
        throw VbError(vbErrSubscriptOutOfRange);
    return gstrTimes.at(index);
}

int LabelSeconds(int index)
{
    const QString &label = LabelAt(index);
    if (index == ClosingLabel)
        return EndOfDay;
    return SecondsOfDay(TimeValue(label));
}

int FinishSeconds(const QString &finishTime, int startSeconds)
{
    const int seconds = SecondsOfDay(TimeValue(finishTime));
    if (seconds == 0)
        return EndOfDay;
    const bool closingLabelText = gstrTimes.size() > ClosingLabel
                                  && Trim(finishTime) == gstrTimes.at(ClosingLabel);
    if (closingLabelText && seconds <= startSeconds)
        return EndOfDay;
    return seconds;
}

int StoredFinishSeconds(const QVariant &finishTime)
{
    const int seconds = SecondsOfDay(CDate(finishTime));
    return seconds == 0 ? EndOfDay : seconds;
}

QVariant SqlTime(int seconds)
{
    if (seconds >= EndOfDay)
        return QStringLiteral("24:00:00");
    return QTime::fromMSecsSinceStartOfDay(seconds * 1000);
}

} // namespace TimeOfDay
