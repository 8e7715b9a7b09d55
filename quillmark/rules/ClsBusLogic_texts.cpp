// The texts of one appointment: the caption of its box on the schedule and its details text.

#include "quillmark/rules/ClsBusLogic.h"

#include "quillmark/core/Appointments.h"
#include "quillmark/core/GoodsServices.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/rules/DbErrors.h"

#include "platform/db/Connection.h"
#include "platform/vb/Vb.h"

#include "platform/locale/RegionalSettings.h"

#include <QHash>
#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Adds a line unless it is blank or a line of the same text (without regard to case) is there.
// Whole lines are compared: "Ann Smith" is listed beside "Ann Smithers".
void AddDistinctLine(QStringList &lines, const QString &line)
{
    if (Trim(line).isEmpty() || lines.contains(line, Qt::CaseInsensitive))
        return;
    lines << line;
}

QString JoinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + kCrLf;
    return text;
}

} // namespace

QString ClsBusLogic::AppContent(int mSharedAppID)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return QString();
    return AppContentOf(Appointments::TextsOf(*cn, mSharedAppID));
}

QString ClsBusLogic::AppContentOf(const Appointments::BoxTexts &texts)
{
    QStringList a; // customers, time line, goods and services, description
    QStringList r; // resources

    const auto &rows = texts.Attendances;
    if (rows && !rows->isEmpty()) {
        for (const Appointments::Attendance &row : *rows)
            AddDistinctLine(a, row.FirstName + QLatin1Char(' ') + row.LastName);

        // The time line depends on the three stored values and the regional settings only: its
        // times, made once for each stored start and finish, and its day, made once for each
        // stored day, serve every box until the settings change.
        const Appointments::Attendance &first = rows->first();
        thread_local quint64 generation = 0;
        thread_local QHash<QString, std::optional<QString>> timeParts;
        thread_local QHash<QString, std::optional<QString>> dayParts;
        if (const quint64 now = RegionalSettings::generation();
            generation != now || timeParts.size() > 2000 || dayParts.size() > 2000) {
            timeParts.clear();
            dayParts.clear();
            generation = now;
        }
        auto keyOf = [](const QVariant &v) {
            return v.isNull() ? QStringLiteral("-") : QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
        };
        const QString timesKey = keyOf(first.TimeStamp) + QChar(0x1F) + keyOf(first.Duration);
        auto times = timeParts.find(timesKey);
        if (times == timeParts.end()) {
            std::optional<QString> made;
            tryStep([&] {
                // Each time as "h:mm AM", its hour on the 12-hour clock: 9:00 AM-10:00 AM.
                // The hour ends at the first colon, or at the user's time separator ("2.30 IP").
                auto twelveHour = [this](const QVariant &time) {
                    const QString text = TimeWithoutSecs(CStr(time), false, false);
                    const QString separator =
                        text.contains(QLatin1Char(':')) ? QStringLiteral(":") : RegionalSettings::user().timeSeparator;
                    const qsizetype colon = separator.isEmpty() ? -1 : text.indexOf(separator);
                    if (colon < 0)
                        throw VbError(vbErrSubscriptOutOfRange);
                    return Time24HrTo12Hr(CInt(text.left(colon))) + separator + text.mid(colon + separator.size());
                };
                const QString start = twelveHour(first.TimeStamp);
                made = start + QLatin1Char('-') + twelveHour(first.Duration);
            });
            times = timeParts.insert(timesKey, made);
        }
        const QString dayKey = keyOf(first.DateStamp);
        auto day = dayParts.find(dayKey);
        if (day == dayParts.end()) {
            std::optional<QString> made;
            tryStep([&] {
                // The day as "05th Jan".
                const VbDate date = CDate(first.DateStamp);
                made = Format(date, QStringLiteral("dd")) + NumPlacing(Day(date)) + QLatin1Char(' ')
                       + Format(date, QStringLiteral("mmm"));
            });
            day = dayParts.insert(dayKey, made);
        }
        if (times.value() && day.value())
            a << *times.value() + QLatin1Char(' ') + *day.value();

        for (const Appointments::Attendance &row : *rows)
            AddDistinctLine(r, row.DisplayName);
    }

    if (texts.Goods)
        for (const QString &title : *texts.Goods)
            AddDistinctLine(a, title);

    if (texts.Description && !texts.Description->isEmpty())
        a << *texts.Description;

    return JoinLines(a) + JoinLines(r);
}

QString ClsBusLogic::AppContentExtended(int mSharedAppID)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return QString();

    QString t; // time line, customers, goods and services, note
    const auto customers = Appointments::CustomersWithTimesOf(*cn, mSharedAppID);
    if (!customers)
        DbErrors::Raise(*cn);
    if (!customers->isEmpty()) {
        t = QStringLiteral("Customers: ") + kCrLf;
        for (const Appointments::Attendance &c : *customers)
            t += c.FirstName + QLatin1Char(' ') + c.LastName + QStringLiteral(" - ") + c.mPhone + kCrLf;
        t += kCrLf;

        tryStep([&] {
            // 24-hour times: 09:00 - 10:00, 5th Jan. An empty or unreadable time leaves the line out.
            const Appointments::Attendance &first = customers->first();
            const QString start = first.TimeStamp.toString();
            const QString finish = first.Duration.toString();
            TimeValue(start);
            TimeValue(finish);
            const VbDate day = CDate(first.DateStamp);
            t = TimeWithoutSecs(start, true, false) + QStringLiteral(" - ") + TimeWithoutSecs(finish, true, false)
                + QStringLiteral(", ") + Format(day, QStringLiteral("d")) + NumPlacing(Day(day)) + QLatin1Char(' ')
                + Format(day, QStringLiteral("mmm")) + kCrLf + kCrLf + t;
        });
    }

    QString r = kCrLf + kCrLf + QStringLiteral("Resources: ") + kCrLf;
    const auto resources = Appointments::ResourceNamesOf(*cn, mSharedAppID);
    if (!resources)
        DbErrors::Raise(*cn);
    for (const QString &name : *resources)
        r += name + kCrLf;

    const auto titles = GoodsServices::TitlesOf(*cn, mSharedAppID);
    if (!titles)
        DbErrors::Raise(*cn);
    if (!titles->isEmpty()) {
        t += QStringLiteral("GS: ") + kCrLf;
        for (const QString &title : *titles)
            t += title + kCrLf;
    }

    const std::optional<QString> description = Appointments::DescriptionOf(*cn, mSharedAppID);
    if (!description)
        DbErrors::Raise(*cn);
    if (!description->isEmpty())
        t += QStringLiteral("Note: ") + *description + kCrLf;

    QString text = t + r;
    const QString three = kCrLf + kCrLf + kCrLf;
    while (text.contains(three))
        text.replace(three, kCrLf + kCrLf);
    return text;
}
