#pragma once

#include "chronal/sync/TimeServer.h"

#include <QString>

#include <memory>
#include <vector>

// The program-wide server list, in the order of the lines of TimeServers.txt. A record's index
// is its identity for the rest of the program.
extern std::vector<std::shared_ptr<TimeServer>> TimeServerList;
extern qint32 TimeServerCount;
// The servers the \Auto and \Client settings name, or none.
extern std::shared_ptr<TimeServer> SelectedServer;
extern std::shared_ptr<TimeServer> ClientServer;

// Appends the servers of the program folder's TimeServers.txt (created from the "DefServers"
// resource, empty without one, when missing) to TimeServerList. A line that gives no host name
// (blank, a heading, text in another format) is skipped. The last server whose host name equals
// autoHostName (without regard to case) becomes SelectedServer, likewise clientHostName
// ClientServer. Failures are not reported.
void LoadTimeServers(const QString &autoHostName, const QString &clientHostName);
