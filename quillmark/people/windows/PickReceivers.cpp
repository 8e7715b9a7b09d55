#include "quillmark/people/windows/PickReceivers.h"

#include "quillmark/people/windows/frmClient.h"
#include "quillmark/people/windows/frmEmployee.h"
#include "quillmark/people/windows/frmPermissions.h"

#include <QHash>

namespace {

QHash<QString, std::function<void(int)>> &receivers()
{
    static QHash<QString, std::function<void(int)>> map{
        {QStringLiteral("frmClient::glngNewClientID"), [](int id) { frmClient::glngNewClientID = id; }},
        {QStringLiteral("frmEmployee::glngNewEmployeeID"), [](int id) { frmEmployee::glngNewEmployeeID = id; }},
        {QStringLiteral("frmPermissions::glngNewUID"), [](int id) { frmPermissions::glngNewUID = id; }},
    };
    return map;
}

} // namespace

void SetPickReceiver(const QString &name, std::function<void(int)> receiver)
{
    if (receiver)
        receivers().insert(name, std::move(receiver));
    else
        receivers().remove(name);
}

void HandPick(const QString &name, int id)
{
    const auto it = receivers().constFind(name);
    if (it != receivers().constEnd())
        (*it)(id);
}

QString CustomerPickTarget(const QString &clientForm)
{
    if (clientForm == QLatin1String("frmMarketing"))
        return QStringLiteral("frmMarketing::lngClientID");
    if (clientForm == QLatin1String("frmClient"))
        return QStringLiteral("frmClient::glngNewClientID");
    return QStringLiteral("frmNote::lngClientID");
}

QString ResourcePickTarget(const QString &clientForm)
{
    return clientForm == QLatin1String("frmEmployee") ? QStringLiteral("frmEmployee::glngNewEmployeeID")
                                                      : QStringLiteral("frmNote::lngEmployeeID");
}

QString UserPickTarget(const QString &clientForm)
{
    Q_UNUSED(clientForm)
    return QStringLiteral("frmPermissions::glngNewUID");
}
