// Where the gateway lives: the three endpoints, the maker's web host with its connectivity marker,
// and whether plain http may be used. All are settings (application "Kxt", section "Gateway");
// the built-in defaults use https with certificate checks.
#pragma once

#include <QString>
#include <QStringList>

namespace Paxtel::GatewaySettings {

// "Server1" to "Server3": host names (with ":port" where needed), in the order they are tried.
QStringList Endpoints();
// "WebHost": the host of the connectivity test file and of the notice.
QString WebHost();
// "ConnectivityMarker": the 20 letters and digits the connectivity test file begins with.
QString ConnectivityMarker();
// "PlainHttp" = "1": requests may go over plain http where the options ask for it; otherwise
// they always use https.
bool PlainHttpAllowed();

} // namespace Paxtel::GatewaySettings
