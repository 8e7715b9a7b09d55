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

std::optional<UserAccounts::Account> UserAccounts::AccountOf(Connection &cn, qint64 id)
{
    const auto rs =
        cn.OpenRecordset(QStringLiteral("SELECT ID, Username, Permission, Question FROM tblUsers WHERE ID = ?"), {id});
    if (!rs || rs->Eof())
        return std::nullopt;
    return Account{rs->value(0).toLongLong(), rs->text(1), rs->value(2).toInt(), rs->value(3).toInt()};
}

std::optional<qint64> UserAccounts::Add(Connection &cn, const Account &account, const QString &password,
                                        const QString &answer)
{
    const QString passwordHash = HashPassword(password);
    const QString answerHash = HashPassword(answer);
    if (passwordHash.isEmpty() || answerHash.isEmpty())
        return std::nullopt;
    if (!cn.Execute(QStringLiteral("INSERT INTO tblUsers (Username, Password, Permission, Question, Answer) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {account.UserName, passwordHash, account.Permission, account.Question, answerHash}))
        return std::nullopt;
    return cn.LastInsertId();
}

bool UserAccounts::Update(Connection &cn, const Account &account, const QString &password, const QString &answer)
{
    QString sql = QStringLiteral("UPDATE tblUsers SET Username = ?, Permission = ?, Question = ?");
    QVariantList values{account.UserName, account.Permission, account.Question};
    for (const auto &[column, secret] :
         {std::pair{QStringLiteral("Password"), password}, std::pair{QStringLiteral("Answer"), answer}}) {
        if (secret.isEmpty())
            continue;
        const QString hash = HashPassword(secret);
        if (hash.isEmpty())
            return false;
        sql += QStringLiteral(", ") + column + QStringLiteral(" = ?");
        values << hash;
    }
    sql += QStringLiteral(" WHERE ID = ?");
    values << account.ID;
    qint64 changed = 0;
    return cn.Execute(sql, values, &changed) && changed == 1;
}

bool UserAccounts::Delete(Connection &cn, qint64 id)
{
    return cn.Execute(QStringLiteral("DELETE FROM tblUsers WHERE ID = ?"), {id});
}
