#include "platform/forms/MessageBoxes.h"
#include "chronal/sync/MachineTimeZones.h"
#include "platform/registry/RegistryStore.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallWidgetBoxes();
    QApplication::setApplicationName(QStringLiteral("Chronal"));
    // The machine's time zones are read through the registry, as the zone keys of the system.
    InstallMachineTimeZones(RegistryStore::instance());
    return 0;
}
