#pragma once

#include <QString>

#include <optional>

class Connection;

// Checks of the accounts in tblUsers, whose passwords and secret answers are stored as salted
// hashes: user names compare without regard to case (as the database compares text), passwords
// and answers exactly, in code.
class UserAccounts
{
public:
    // The Permission of the first account (in ID order) with that user name and password;
    // nullopt when none matches or the table cannot be read.
    static std::optional<int> PermissionFor(Connection &cn, const QString &userName, const QString &password);
    // Whether an account still has the configured default administrator's name and password.
    static bool DefaultAdminExists(Connection &cn);
    // The ID of the first account whose secret question and answer match; nullopt when none.
    static std::optional<qint64> AccountForSecretAnswer(Connection &cn, int question, const QString &answer);
    // The user name of an account; "" when there is none.
    static QString UserName(Connection &cn, qint64 id);
    // Stores a new password of an account, hashed; false when it could not be hashed or written,
    // or no account has the ID.
    static bool SetPassword(Connection &cn, qint64 id, const QString &password);
};
