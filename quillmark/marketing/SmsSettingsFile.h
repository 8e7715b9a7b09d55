#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The SMS gateway account and connection options: sms.txt in the program folder, nine lines each
// ended by CR LF, written whole and read whole; and the account password in the per-user setting
// "sms" (application Tovani, key "0"). Both passwords are kept encrypted for the user
// (platform/crypto/SecretBox.h); a value an older version wrote in clear is read as it stands and
// written back encrypted at once.
struct SmsSettings
{
    QString UserName;           // line 1
    bool ServerPC = false;      // line 2
    bool NTLMChallenge = false; // line 3
    bool SSL = true;            // line 4
    bool Proxy = false;         // line 5: lines 6 to 9 are applied only when it is set
    QString ProxyName;          // line 6
    QString ProxyPort;          // line 7
    QString ProxyUserName;      // line 8
    QString ProxyPassword;      // line 9, clear here and encrypted in the file
};

namespace SmsSettingsFile {

// sms.txt in the program folder.
QString Path();
bool Exists();
// Writes the empty settings a first opening leaves: a file holding one CR LF.
void CreateEmpty();

// The file's lines (split at CR LF); nullopt when it cannot be read.
std::optional<QStringList> Lines();
// A line 2 to 5 as a flag: nullopt unless it reads as a number; zero is false, any other true.
std::optional<bool> FlagOf(const QString &line);
// Line 9 in clear.
QString ProxyPasswordOf(const QString &line);

// All nine values, or nullopt when the file is missing or unreadable, has fewer than nine lines
// or a line 2 to 5 is not a number.
std::optional<SmsSettings> Read();
// Replaces the file with the nine lines (flags as "1" / "0"); a failure is not reported.
void Write(const SmsSettings &settings);

// The account password in clear: "0" (no password) when the setting is absent.
QString AccountPassword();
// Stores the account password encrypted; a failure is not reported.
void SaveAccountPassword(const QString &password);
// Whether a password text reads as the number zero ("0", "00"): the form of no password.
bool IsNoPassword(const QString &password);

} // namespace SmsSettingsFile
