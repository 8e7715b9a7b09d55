#include "quillmark/core/UserAccounts.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "quillmark/core/DefaultAdmin.h"

std::optional<int> UserAccounts::PermissionFor(Connection &cn, const QString &userName, const QString &password)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT Password, Permission FROM tblUsers WHERE Username = ? ORDER BY ID"),
                               {userName});
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        if (VerifyPassword(rs->text(QStringLiteral("Password")), password))
            return rs->value(QStringLiteral("Permission")).toInt();
    }
    return std::nullopt;
}

bool UserAccounts::DefaultAdminExists(Connection &cn)
{
    return PermissionFor(cn, DefaultAdmin::UserName(), DefaultAdmin::Password()).has_value();
}

std::optional<qint64> UserAccounts::AccountForSecretAnswer(Connection &cn, int question, const QString &answer)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT ID, Answer FROM tblUsers WHERE Question = ? ORDER BY ID"), {question});
    for (; rs && !rs->Eof(); rs->MoveNext()) {
        if (VerifyPassword(rs->text(QStringLiteral("Answer")), answer))
            return rs->value(QStringLiteral("ID")).toLongLong();
    }
    return std::nullopt;
}

QString UserAccounts::UserName(Connection &cn, qint64 id)
{
    return cn.ScalarValue(QStringLiteral("SELECT Username FROM tblUsers WHERE ID = ?"), {id}).toString();
}

bool UserAccounts::SetPassword(Connection &cn, qint64 id, const QString &password)
{
    const QString hash = HashPassword(password);
    qint64 changed = 0;
    return !hash.isEmpty()
           && cn.Execute(QStringLiteral("UPDATE tblUsers SET Password = ? WHERE ID = ?"), {hash, id}, &changed)
           && changed == 1;
}
