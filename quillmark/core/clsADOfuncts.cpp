#include "quillmark/core/clsADOfuncts.h"

#include "platform/interaction/MsgBox.h"
#include "platform/interaction/Screen.h"
#include "quillmark/core/DatabaseFileCheck.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cmath>

namespace {

clsADOfuncts::OpenAttempt &openAttemptOverride()
{
    static clsADOfuncts::OpenAttempt attempt;
    return attempt;
}

clsADOfuncts::RetryWait &retryWaitOverride()
{
    static clsADOfuncts::RetryWait wait;
    return wait;
}

const QString kAnotherUser =
    QStringLiteral("Another user may be editing the same data, please try this operation again.");

// The message a prompt shows after every 12th failure, chosen by how often the user was asked
// already; empty where the prompt goes straight to the retry question.
QString promptForLevel(int level)
{
    if (level >= 7)
        return QStringLiteral(
                   "The issue is that the program cant connect to the database. This is usually "
                   "fixed by Right-Clicking on the Db.Resources file (usually located in the "
                   "C:\\Program Files\\Quillmark\\ folder) > a popup menu will appear > select "
                   "Properties item in the menu > goto Security tabstrip > Add Everyone > Give them "
                   "Full Control.")
               + QStringLiteral("\r\n\r\n") + QStringLiteral("Try operation again?");
    if (level == 5 || level == 6)
        return QStringLiteral(
            "The database maybe locked by another user. You may need to restart the program. To "
            "re-establish a connecting to the database, do wish to try and reconnect to the "
            "database again.");
    if (level == 3)
        return QStringLiteral(
            "The database maybe locked by another user. You may need to restart the program. To "
            "re-establish a connecting to the database, do you wish to try and reconnect to the "
            "database again.");
    if (level == 2)
        return QStringLiteral(
            "You may have a slow network connection or insufficent permissions to connect to the "
            "database. Please ensure you have Administrator privilages to the Quillmark Folder or "
            "the shared network path where the database resides. Do you wish to try this "
            "operation again.");
    return QString();
}

} // namespace

void clsADOfuncts::setOpenAttemptForTests(OpenAttempt attempt)
{
    openAttemptOverride() = std::move(attempt);
}

void clsADOfuncts::setRetryWaitForTests(RetryWait wait)
{
    retryWaitOverride() = std::move(wait);
}

bool clsADOfuncts::EstablishConnection(const QString &strConn, Connection &ado)
{
    if (ado.State() == adStateOpen)
        ado.Close();
    return ado.Open(strConn);
}

void clsADOfuncts::RetryWaitOnce()
{
    QElapsedTimer clock; // monotonic: unaffected by midnight or a change of the system clock
    clock.start();
    while (std::round(clock.elapsed() / 10.0) / 100.0 <= 1.1) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

void clsADOfuncts::CloseConnections()
{
    // Every operation closes its own connection; what is left are the connections kept for the
    // next open of the same file.
    Connection::ReleaseKeptConnections();
}

bool clsADOfuncts::ConnectDB(QString strConn, Connection &ado)
{
    int attempts = 0;
    int level = 0;
    for (;;) {
        ++attempts;
        const bool opened = openAttemptOverride() ? openAttemptOverride()(strConn, ado)
                                                  : EstablishConnection(strConn, ado);
        if (opened)
            return true;

        // Waiting cannot mend a file that is not a database or is damaged: the user is told at
        // once which file it is and how to put a backup in its place.
        if (ado.LastFailure() == Connection::Failure::Damaged) {
            ado.Close();
            MsgBox(DamagedDatabaseMessage(Connection::DataSourceOf(strConn)), vbCritical);
            return false;
        }

        {
            const BusyPointer busy;
            if (retryWaitOverride())
                retryWaitOverride()();
            else
                RetryWaitOnce();
        }

        if (attempts % 12 != 0)
            continue;

        const QString message = promptForLevel(level);
        if (!message.isEmpty()) {
            if (MsgBox(message, vbYesNo + vbExclamation) == vbYes) {
                ++level;
                continue;
            }
            ado.Close();
        }

        ++level;
        if (MsgBox(kAnotherUser, vbYesNo + vbExclamation) == vbYes) {
            ++level;
            continue;
        }
        return false;
    }
}
