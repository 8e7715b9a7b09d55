#include "platform/crypto/PasswordHash.h"

#include <QByteArray>

#include <sodium.h>

#include <atomic>

namespace {

bool ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::atomic<int> &costSetting()
{
    static std::atomic<int> cost(qEnvironmentVariableIntValue("QUILLMARK_FAST_PASSWORD_HASH") == 1
                                     ? int(PasswordHashCost::FastForTests)
                                     : int(PasswordHashCost::Interactive));
    return cost;
}

} // namespace

void SetPasswordHashCost(PasswordHashCost cost)
{
    costSetting().store(int(cost));
}

PasswordHashCost CurrentPasswordHashCost()
{
    return PasswordHashCost(costSetting().load());
}

QString HashPassword(const QString &password)
{
    if (!ensureSodium())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    const bool fast = CurrentPasswordHashCost() == PasswordHashCost::FastForTests;
    const unsigned long long ops = fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), ops, mem) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString &text)
{
    return text.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) && text.size() < crypto_pwhash_STRBYTES;
}

bool VerifyPassword(const QString &hash, const QString &password)
{
    if (!ensureSodium() || !IsPasswordHash(hash))
        return false;
    const QByteArray h = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}
