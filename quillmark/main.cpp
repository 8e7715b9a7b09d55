#include "platform/forms/KeyState.h"
#include "platform/forms/MessageBoxes.h"
#include "quillmark/app.h"
#include "quillmark/core/windows/frmStart.h"

#include "platform/forms/Application.h"

// The main program starts in the start-up window: its load runs everything before the login and
// hands over to the login window; the program then runs from the event loop.
int main(int argc, char *argv[])
{
    Application app(argc, argv);
    InstallWidgetBoxes();
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    InstallKeyStateFilter();
    RegisterScheduleWindows();
    InstallRtfConversionChecks();
    frmStart::instance().Load();
    return app.exec();
}
