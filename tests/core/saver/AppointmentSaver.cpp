// Saves appointments into one database file the way the appointment editor does, for the tests
// and the stress tool that run several of these at once:
//     appointment_saver <database file> <saves> <writer number>
// Each save reserves an id (as opening a new entry does), then writes the entry with two
// resources and two customers through the editor's one-transaction rewrite. A save that reported
// success prints "<id> <milliseconds>" on a line of its own, flushed at once; a failed one prints
// "failed <id> <reason>".
#include "platform/db/Connection.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/AppointmentSave.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: appointment_saver <database file> <saves> <writer number>\n");
        return 2;
    }
    const int saves = args.at(2).toInt();
    const int writer = args.at(3).toInt();
    Connection::setDefaultBusyTimeout(60000);
    Connection::setOpenTimeout(60000);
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
            std::printf("failed 0 %s\n", qPrintable(cn.LastError()));
            std::fflush(stdout);
            continue;
        }
        AppointmentEntry entry;
        entry.Time.SharedAppID = id;
        entry.Time.Start = QTime(8 + i % 9, 0);
        entry.Time.Finish = QTime(9 + i % 9, 0);
        entry.Time.Day = QDate(2025, 1, 1).addDays(i % 60);
        entry.ResourceIDs = {1 + writer % 4, 5 + i % 3};
        entry.CustomerIDs = {1 + writer, 100 + i};
        entry.Tasks = QStringLiteral("writer %1 save %2").arg(writer).arg(i);
        entry.Attachments = QStringLiteral("/tmp/a**_**/tmp/b");
        if (ReplaceAppointmentRows(cn, id, {entry}))
            std::printf("%lld %lld\n", static_cast<long long>(id), static_cast<long long>(timer.elapsed()));
        else
            std::printf("failed %lld %s\n", static_cast<long long>(id), qPrintable(cn.LastError()));
        std::fflush(stdout);
    }
    return 0;
}
