#include "quillmark/rules/TimeOfDay.h"

#include "quillmark/core/ModVariables.h"

#include "platform/vb/Vb.h"

#include <QRegularExpression>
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

std::optional<int> StoredSeconds(const QVariant &value)
{
    if (value.typeId() == QMetaType::QTime) {
        const QTime t = value.toTime();
        if (!t.isValid())
            return std::nullopt;
        return t.msecsSinceStartOfDay() / 1000;
    }
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = value.toString();
    if (text.size() != 8 && text.size() != 5)
        return std::nullopt;
    auto two = [&text](int at) {
        const QChar a = text.at(at), b = text.at(at + 1);
        if (a < QLatin1Char('0') || a > QLatin1Char('9') || b < QLatin1Char('0') || b > QLatin1Char('9'))
            return -1;
        return (a.unicode() - '0') * 10 + (b.unicode() - '0');
    };
    const int h = two(0), m = two(3), s = text.size() == 8 ? two(6) : 0;
    if (text.at(2) != QLatin1Char(':') || (text.size() == 8 && text.at(5) != QLatin1Char(':')))
        return std::nullopt;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return std::nullopt;
    return h * 3600 + m * 60 + s;
}

bool StandardLabels()
{
    // Checked once for each table: the labels are built by Label, so a table is recognised by its
    // storage and size.
    static const void *checkedData = nullptr;
    static qsizetype checkedSize = -1;
    static bool standard = false;
    if (gstrTimes.constData() == checkedData && gstrTimes.size() == checkedSize)
        return standard;
    standard = gstrTimes.size() == ClosingLabel + 1 && gstrTimes.at(ClosingLabel) == Label(24, 0);
    for (int k = 0; standard && k < ClosingLabel; ++k)
        standard = gstrTimes.at(k) == Label(k / 12, k % 12 * 5);
    checkedData = gstrTimes.constData();
    checkedSize = gstrTimes.size();
    return standard;
}

int StoredFinishSeconds(const QVariant &finishTime)
{
    const int seconds = SecondsOfDay(CDate(finishTime));
    return seconds == 0 ? EndOfDay : seconds;
}

std::optional<int> TypedSeconds(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2})(?:[:.]?(\\d{2}))?\\s*(?:(a|p)\\.?\\s*(?:m\\.?)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const QString half = m.captured(3).toLower();
    if (minute > 59)
        return std::nullopt;
    if (!half.isEmpty()) {
        if (hour > 12)
            return std::nullopt;
        hour = hour % 12 + (half == QLatin1String("p") ? 12 : 0);
    } else if (hour > 24 || (hour == 24 && minute > 0)) {
        return std::nullopt;
    }
    return hour * 3600 + minute * 60;
}

QVariant SqlTime(int seconds)
{
    if (seconds >= EndOfDay)
        return QStringLiteral("24:00:00");
    return QTime::fromMSecsSinceStartOfDay(seconds * 1000);
}

} // namespace TimeOfDay
