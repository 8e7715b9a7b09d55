#include "FinishedProcess.h"

#include <QProcess>

qint64 FinishedProcessId()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    if (!p.waitForStarted())
        return 0;
    const qint64 id = p.processId();
    p.waitForFinished();
    return id;
}
