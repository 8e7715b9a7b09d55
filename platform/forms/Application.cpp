#include "platform/forms/Application.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"

#include <QtDebug>

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

QString Application::RunTimeErrorMessage(const VbError &error)
{
    return QStringLiteral("Run-time error '%1':\r\n\r\n%2").arg(error.number()).arg(error.description());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const VbError &error) {
        const QString message = RunTimeErrorMessage(error);
        // The receiver may be gone with the handler that failed: the log names the error alone.
        qCritical().noquote() << "An event handler ended with"
                              << QString(message).replace(QStringLiteral("\r\n\r\n"), QStringLiteral(" "));
        // An error raised again while its box is up (a paint behind the box) is only logged, so
        // that boxes do not pile up.
        static bool showing = false;
        if (!showing) {
            showing = true;
            MsgBox(message, vbCritical);
            showing = false;
        }
        return true;
    }
}
