// Where the gateway lives: the three endpoints, the maker's web host with its connectivity marker,
// and whether plain http may be used. All are settings (application "Kxt", section "Gateway");
// the built-in defaults use https with certificate checks.
//
// The built-in host names lie under ".invalid", a domain that never resolves: a fresh installation
// talks to nobody until the operator names the gateway's hosts. A host under ".invalid" counts as
// not configured, and no request is ever made to it.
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

// Whether `host` (a name with an optional ":port") names a host the operator chose: not empty and
// not under ".invalid".
bool IsConfigured(const QString &host);
// The failure text while the hosts a request needs are not configured.
QString NotConfiguredText();

} // namespace Paxtel::GatewaySettings
