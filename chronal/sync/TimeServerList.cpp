#include "chronal/sync/TimeServerList.h"

#include "chronal/sync/Resources.h"

#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"

#include <QFileInfo>
#include <QRegularExpression>

std::vector<std::shared_ptr<TimeServer>> TimeServerList;
qint32 TimeServerCount = 0;
std::shared_ptr<TimeServer> SelectedServer;
std::shared_ptr<TimeServer> ClientServer;

namespace {

void CreateFromResource(const QString &path)
{
    QString text;
    if (OpenTextResource(QStringLiteral("DefServers"), QStringLiteral("DATA"))) {
        while (!TextResourceAtEnd())
            text += ReadTextResourceLine() + QStringLiteral("\r\n");
    }
    CloseTextResource();
    WriteTextFile(path, text);
}

} // namespace

void LoadTimeServers(const QString &autoHostName, const QString &clientHostName)
{
    const QString path = ProgramFile(QStringLiteral("TimeServers.txt"));
    if (!QFileInfo::exists(path))
        CreateFromResource(path);
    const std::optional<QString> text = ReadTextFile(path);
    if (!text)
        return;
    QStringList lines = text->split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    for (const QString &line : lines) {
        auto server = std::make_shared<TimeServer>();
        try {
            server->setSerialize(0, line);
        } catch (const VbError &) {
            // A partly read line keeps the fields taken before the failing one.
        }
        if (server->HostName().trimmed().isEmpty())
            continue; // nothing to synchronise with
        TimeServerList.push_back(server);
        ++TimeServerCount;
        if (server->HostName().compare(autoHostName, Qt::CaseInsensitive) == 0)
            SelectedServer = server;
        if (server->HostName().compare(clientHostName, Qt::CaseInsensitive) == 0)
            ClientServer = server;
    }
}
