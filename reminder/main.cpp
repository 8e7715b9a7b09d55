#include "platform/forms/MessageBoxes.h"
#include "reminder/frmReminder.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallWidgetBoxes();
    QApplication::setApplicationName(QStringLiteral("Reminder"));
    frmReminder::instance().Show();
    return app.exec();
}
