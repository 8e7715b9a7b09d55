#include "quillmark/core/DefaultAdmin.h"

#include "platform/registry/Settings.h"

QString DefaultAdmin::ShippedUserName()
{
    return QStringLiteral("Bravo");
}

QString DefaultAdmin::ShippedPassword()
{
    return QStringLiteral("Bravo");
}

QString DefaultAdmin::UserName()
{
    return GetSetting(QStringLiteral("Tovani"), QStringLiteral("DefaultAdminUserName"), QStringLiteral("0"),
                      ShippedUserName());
}

QString DefaultAdmin::Password()
{
    return GetSetting(QStringLiteral("Tovani"), QStringLiteral("DefaultAdminPassword"), QStringLiteral("0"),
                      ShippedPassword());
}
