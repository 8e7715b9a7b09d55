#include "quillmark/marketing/SmsSettingsFile.h"

#include "quillmark/core/clsFile.h"

#include "platform/crypto/SecretBox.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/FileNames.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Vb.h"

#include <QFileInfo>

namespace {

const QString cCrLf = QStringLiteral("\r\n");
const QString cApp = QStringLiteral("Tovani");
const QString cPasswordSection = QStringLiteral("sms");
const QString cKey = QStringLiteral("0");
constexpr int cLineCount = 9;

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A secret found in clear is rewritten encrypted, once the user's key can be had (a failed
// encryption leaves the clear value where it was rather than lose it).
bool needsRewrite(const OpenedSecret &opened)
{
    return opened.form == OpenedSecret::Clear && !opened.text.isEmpty() && !ProtectSecret(opened.text).isEmpty();
}

} // namespace

namespace SmsSettingsFile {

QString Path()
{
    return ProgramFolder() + QStringLiteral("/sms.txt");
}

bool Exists()
{
    return QFileInfo::exists(Path());
}

void CreateEmpty()
{
    QString text;
    clsFile().WriteTextFile(text, Path(), false);
}

std::optional<QStringList> Lines()
{
    try {
        return clsFile().ReadTextFileContents(Path()).split(cCrLf);
    } catch (const VbError &) {
        return std::nullopt;
    }
}

std::optional<bool> FlagOf(const QString &line)
{
    if (!IsNumeric(line))
        return std::nullopt;
    return CDbl(line) != 0;
}

QString ProxyPasswordOf(const QString &line)
{
    return OpenSecret(line).text;
}

std::optional<SmsSettings> Read()
{
    const std::optional<QStringList> lines = Lines();
    if (!lines || lines->size() < cLineCount)
        return std::nullopt;
    const QStringList &l = *lines;
    const std::optional<bool> serverPC = FlagOf(l.at(1));
    const std::optional<bool> ntlm = FlagOf(l.at(2));
    const std::optional<bool> ssl = FlagOf(l.at(3));
    const std::optional<bool> proxy = FlagOf(l.at(4));
    if (!serverPC || !ntlm || !ssl || !proxy)
        return std::nullopt;
    const OpenedSecret proxyPassword = OpenSecret(l.at(8));
    SmsSettings s{l.at(0), *serverPC, *ntlm, *ssl, *proxy, l.at(5), l.at(6), l.at(7), proxyPassword.text};
    // A proxy password written in clear by an older version is written back encrypted.
    if (needsRewrite(proxyPassword))
        Write(s);
    return s;
}

void Write(const SmsSettings &s)
{
    const QStringList lines = {s.UserName,      flagText(s.ServerPC), flagText(s.NTLMChallenge),
                               flagText(s.SSL), flagText(s.Proxy),    s.ProxyName,
                               s.ProxyPort,     s.ProxyUserName,      ProtectSecret(s.ProxyPassword)};
    QString text = lines.join(cCrLf);
    clsFile().WriteTextFile(text, Path(), false);
}

QString AccountPassword()
{
    const QString stored = GetSetting(cApp, cPasswordSection, cKey);
    if (stored.isNull())
        return QStringLiteral("0");
    const OpenedSecret opened = OpenSecret(stored);
    // A password written in clear by an older version is written back encrypted.
    if (needsRewrite(opened))
        SaveAccountPassword(opened.text);
    return opened.text;
}

void SaveAccountPassword(const QString &password)
{
    SaveSetting(cApp, cPasswordSection, cKey, ProtectSecret(password));
}

bool IsNoPassword(const QString &password)
{
    return IsNumeric(password) && CDbl(password) == 0;
}

} // namespace SmsSettingsFile
