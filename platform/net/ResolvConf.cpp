#include "platform/net/ResolvConf.h"

#include <QFile>
#include <QRegularExpression>

QString DefaultResolvConfPath()
{
    return QStringLiteral("/etc/resolv.conf");
}

ResolverSettings ReadResolverSettings(const QString &path)
{
    ResolverSettings settings;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return settings;
    QString explicitDomain;
    bool domainLast = false;
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        const QString keyword = words.first();
        if (keyword == QLatin1String("nameserver") && words.size() >= 2) {
            settings.nameServers.append(words.at(1));
        } else if (keyword == QLatin1String("domain") && words.size() >= 2) {
            explicitDomain = words.at(1);
            domainLast = true;
        } else if (keyword == QLatin1String("search")) {
            settings.search = words.mid(1);
            domainLast = false;
        }
    }
    if (domainLast || settings.search.isEmpty())
        settings.domain = explicitDomain;
    else
        settings.domain = settings.search.first();
    if (settings.domain == QLatin1String("."))
        settings.domain.clear();
    return settings;
}
