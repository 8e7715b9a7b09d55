#include "platform/forms/MessageBoxes.h"
#include "reminder/frmReminder.h"

#include "platform/forms/Application.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    InstallWidgetBoxes();
    QApplication::setApplicationName(QStringLiteral("Reminder"));
    frmReminder::instance().Show();
    return app.exec();
}
