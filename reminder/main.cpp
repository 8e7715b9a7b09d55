#include "platform/forms/MessageBoxes.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallWidgetBoxes();
    QApplication::setApplicationName(QStringLiteral("Reminder"));
    return 0;
}
