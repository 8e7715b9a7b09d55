#pragma once

#include <QString>
#include <QStringList>

// The resolver settings of this machine as /etc/resolv.conf gives them: the DNS servers in the
// order listed and the machine's DNS domain.
struct ResolverSettings
{
    QStringList nameServers; // "nameserver" lines, in order
    QString domain;          // the "domain" line, else the first name of the "search" line
    QStringList search;      // the names of the last "search" line
};

// The default file, "/etc/resolv.conf".
QString DefaultResolvConfPath();

// Reads the settings from `path`; a missing or unreadable file gives empty settings. Comments
// ("#" or ";") and unknown lines are skipped; as the resolver does, the last "domain" or "search"
// line wins.
ResolverSettings ReadResolverSettings(const QString &path = DefaultResolvConfPath());
