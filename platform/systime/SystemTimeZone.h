#pragma once

#include <QString>

// The system's time zone as its time-zone service sets it: systemd-timedated's SetTimezone on the
// system's message bus (D-Bus), the bus of $DBUS_SYSTEM_BUS_ADDRESS when that is set. Tests
// install a service of their own, as they install a clock (UtcClock).
class ZoneService
{
public:
    virtual ~ZoneService() = default;
    // Makes the database zone `name` ("Europe/Berlin") the system's zone. False when the service
    // refused it or could not be asked, with the reason.
    virtual bool setZone(const QString &name, QString &reason) = 0;

    // The service in effect.
    static ZoneService &current();
    // The system's own service (timedated), whatever is installed.
    static ZoneService &system();
    // Installs a service (nullptr puts the system's back) and returns the one it replaces
    // (nullptr for the system's). The service must outlive its installation.
    static ZoneService *install(ZoneService *service);
};

// Asks the time-zone service to make the database zone `name` the system's zone. The user may be
// asked to authorise the change (the service's own password prompt); the call waits up to two
// minutes for the answer. A missing bus or service, a refusal or no answer return false with the
// reason in `reason`; the system's zone is then unchanged.
bool SetSystemTimeZone(const QString &name, QString *reason = nullptr);
