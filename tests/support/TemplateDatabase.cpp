#include "TemplateDatabase.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/files/ProgramFolder.h"
#include "quillmark/core/DefaultAdmin.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString cachedTemplate(Schema::Origins parts)
{
    static QTemporaryDir cacheDir;
    static QHash<Schema::Origins, QString> made;
    const auto it = made.constFind(parts);
    if (it != made.constEnd())
        return it.value();
    if (!cacheDir.isValid())
        return QString();

    const PasswordHashCost previous = CurrentPasswordHashCost();
    SetPasswordHashCost(PasswordHashCost::FastForTests);
    Schema::CreateOptions options;
    options.parts = parts;
    options.adminUserName = DefaultAdmin::ShippedUserName();
    options.adminPasswordHash = HashPassword(DefaultAdmin::ShippedPassword());
    SetPasswordHashCost(previous);

    const QString path = cacheDir.filePath(QStringLiteral("template-%1.resources").arg(parts));
    QString error;
    if (!Schema::createDatabase(path, options, &error)) {
        ADD_FAILURE() << "template database: " << error.toStdString();
        return QString();
    }
    made.insert(parts, path);
    return path;
}

} // namespace

QString TemplateDatabase::PathOf(const QString &fileName)
{
    return ProgramFolder() + QLatin1Char('/') + fileName;
}

QString TemplateDatabase::Create(const QString &fileName, Schema::Origins parts)
{
    const QString source = cachedTemplate(parts);
    if (source.isEmpty())
        return QString();
    const QString target = PathOf(fileName);
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        ADD_FAILURE() << "cannot copy the template database to " << target.toStdString();
        return QString();
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return Connection::ConnectionStringFor(target);
}

Schema::Origins TemplateDatabase::Without(std::initializer_list<Schema::Origin> left)
{
    Schema::Origins parts = Schema::AllOrigins;
    for (Schema::Origin o : left)
        parts &= ~Schema::origin(o);
    return parts;
}
