// Saves new appointments into one database file the way the appointment editor does, for the
// tests and the stress tool that run several of these at once:
//     appointment_saver <database file> <saves> <writer number> [<days> (40) [<first day> (2026-01-05)]]
// Each save reserves an id (as opening a new entry does), then books two resources (of 2 to 20)
// and two customers (of 2 to 2001) at a random half hour between 8 AM and 6 PM on one of `days`
// days from the first day, so the writers' bookings overlap. It runs the editor's conflict
// checks, answers every question No, and writes through the editor's checked write with the
// program's own timeouts. Each save prints one line, flushed at once:
//     "<id> <milliseconds>"             saved
//     "declined <id> <milliseconds>"    a conflict was found before the write
//     "declined <id> <milliseconds> again"  a conflict appeared while it was being saved
//     "failed <id> <reason>"            the database refused a step
// A declined entry's reserved id is given back, as the editor's Cancel does.
#include "platform/db/Connection.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbDate.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/AppointmentSave.h"
#include "quillmark/rules/AppointmentConflicts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

namespace {

void report(const char *what, qint64 id, const QString &rest)
{
    std::printf("%s%s%lld %s\n", what, *what ? " " : "", static_cast<long long>(id), qPrintable(rest));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4 || args.size() > 6) {
        std::fprintf(stderr, "usage: appointment_saver <database file> <saves> <writer number> [<days> [<first day>]]\n");
        return 2;
    }
    const int saves = args.at(2).toInt();
    const int writer = args.at(3).toInt();
    const int days = qMax(1, args.value(4, QStringLiteral("40")).toInt());
    const QDate firstDay = QDate::fromString(args.value(5, QStringLiteral("2026-01-05")), Qt::ISODate);
    QRandomGenerator random(quint32(1000 + writer));
    Connection cn;
    if (!cn.Open(Connection::ConnectionStringFor(args.at(1)))) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(cn.LastError()));
        return 1;
    }
    for (int i = 0; i < saves; ++i) {
        QElapsedTimer timer;
        timer.start();
        const qint64 id = ReserveSharedAppID(cn);
        if (id == 0) {
            report("failed", 0, cn.LastError());
            continue;
        }
        const QDate day = firstDay.addDays(random.bounded(days));
        const QTime start = QTime(8, 0).addSecs(1800 * random.bounded(18));
        const QTime finish = start.addSecs(1800 * (1 + random.bounded(3)));
        AppointmentEntry entry;
        entry.Time.SharedAppID = id;
        entry.Time.Start = start;
        entry.Time.Finish = finish;
        entry.Time.Day = day;
        const int resource = 2 + random.bounded(19);
        entry.ResourceIDs = {resource, 2 + (resource - 2 + 1 + random.bounded(18)) % 19};
        const int customer = 2 + random.bounded(2000);
        entry.CustomerIDs = {customer, 2 + (customer - 2 + 1 + random.bounded(1999)) % 2000};
        entry.Tasks = QStringLiteral("writer %1 save %2").arg(writer).arg(i);
        entry.Attachments = QStringLiteral("/tmp/a**_**/tmp/b");

        ConflictRequest request;
        request.Start = start.toString(QStringLiteral("h:mm AP"));
        request.Finish = finish.toString(QStringLiteral("h:mm AP"));
        request.Dates = {Format(VbDate::fromDate(day), QStringLiteral("Short Date"))};
        request.ResourceIDs = entry.ResourceIDs;
        request.CustomerIDs = entry.CustomerIDs;
        request.AppID = id;
        request.CheckCustomers = true; // a new entry
        SaveConflicts conflicts(request, [](const ConflictWarning &) { return false; });
        const auto giveBack = [&](const QString &line) {
            if (DeleteAppointmentRows(cn, id))
                report("declined", id, line);
            else
                report("failed", id, cn.LastError());
        };
        if (!conflicts.Ask(cn)) {
            giveBack(QString::number(timer.elapsed()));
            continue;
        }
        switch (conflicts.Write(cn, id, {entry})) {
        case CheckedSave::Saved: report("", id, QString::number(timer.elapsed())); break;
        case CheckedSave::Declined: giveBack(QString::number(timer.elapsed()) + QStringLiteral(" again")); break;
        case CheckedSave::Failed: report("failed", id, cn.LastError()); break;
        case CheckedSave::Raced: report("failed", id, QStringLiteral("conflicts kept appearing")); break;
        }
    }
    return 0;
}
