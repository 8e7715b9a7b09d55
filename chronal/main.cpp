#include "chronal/sync/MachineTimeZones.h"
#include "chronal/sync/frmMain.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/registry/RegistryStore.h"

#include "platform/forms/Application.h"
#include <QStringList>

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    InstallWidgetBoxes();
    QApplication::setApplicationName(QStringLiteral("Chronal"));
    // The machine's time zones are read through the registry, as the zone keys of the system.
    InstallMachineTimeZones(RegistryStore::instance());
    frmMain::CommandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    frmMain::instance().Show();
    return app.exec();
}
