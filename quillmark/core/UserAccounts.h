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

    // --- the user-accounts window ---

    // An account as the window shows it; the password and the secret answer are never read back.
    struct Account
    {
        qint64 ID = 0;
        QString UserName;
        int Permission = 0;
        int Question = 0;
    };
    // The account with that ID; nullopt when there is none or the table cannot be read.
    static std::optional<Account> AccountOf(Connection &cn, qint64 id);
    // Adds an account, its password and answer hashed; the new ID, or nullopt when it could not
    // be hashed or written.
    static std::optional<qint64> Add(Connection &cn, const Account &account, const QString &password,
                                     const QString &answer);
    // Writes an account's user name, level and question, and its password and answer hashed; an
    // empty password or answer keeps the stored one. False when no such account exists or the write
    // failed.
    static bool Update(Connection &cn, const Account &account, const QString &password, const QString &answer);
    // Deletes an account; false when the statement failed.
    static bool Delete(Connection &cn, qint64 id);
};
