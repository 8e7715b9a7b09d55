#include "quillmark/rules/mUnzip.h"

#include "platform/vb/VbError.h"
#include "quillmark/rules/cUnzip.h"

#include <QByteArray>
#include <QDate>
#include <QPointer>
#include <QTime>

#include <cstring>
#include <exception>
#include <vector>

namespace mUnzip {

struct Access
{
    static void addListEntry(cUnzip &o, const QString &name, const QString &folder, const VbDate &date,
                             int size, int crc, bool encrypted, int factor, const QString &method)
    {
        o.AddListEntry(name, folder, date, size, crc, encrypted, factor, method);
    }
    static bool raiseCancel(cUnzip &o, const QString &msg) { return o.RaiseCancel(msg); }
    static int raiseOverwritePrompt(cUnzip &o, const QString &file) { return o.RaiseOverwritePrompt(file); }
    static bool raisePasswordRequest(cUnzip &o, QString &password) { return o.RaisePasswordRequest(password); }
    static void raiseProgress(cUnzip &o, const QString &msg) { o.RaiseProgress(msg); }
};

namespace {

QPointer<cUnzip> s_current;
bool s_passwordRefused = false;

// A NUL-terminated text of the library, taken up to its first NUL and at most `limit` bytes.
QString libraryText(const char *text, qsizetype limit = -1)
{
    if (!text)
        return QString();
    qsizetype n = qsizetype(std::strlen(text));
    if (limit >= 0 && n > limit)
        n = limit;
    return QString::fromLocal8Bit(text, n);
}

QString backslashes(QString text)
{
    return text.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The slots of one name list: the names from slot 0, an empty slot after the last.
std::vector<QByteArray> nameSlots(int count, const QStringList &names)
{
    if (count > MaxNames || names.size() > MaxNames)
        throw VbError(vbErrSubscriptOutOfRange, VbError::descriptionOf(vbErrSubscriptOutOfRange));
    std::vector<QByteArray> list;
    for (int i = 0; i < count && i < names.size(); ++i)
        list.push_back(QString(names.at(i)).replace(QLatin1Char('\\'), QLatin1Char('/')).toLocal8Bit());
    list.push_back(QByteArray());
    return list;
}

} // namespace

cUnzip *CurrentObject()
{
    return s_current.data();
}

void BeginRun(cUnzip *object)
{
    s_current = object;
    s_passwordRefused = false;
}

UnzipCallbacks Callbacks()
{
    UnzipCallbacks callbacks;
    callbacks.print = &UnzipPrintCallback;
    callbacks.sound = nullptr;
    callbacks.replace = &UnzipReplaceCallback;
    callbacks.password = &UnzipPasswordCallback;
    callbacks.listing = &UnzipListCallback;
    callbacks.service = &UnzipServiceCallback;
    return callbacks;
}

int RunUnzip(cUnzip &object, UnzipOptions &options, int includeCount, const QStringList &includeNames,
             int excludeCount, const QStringList &excludeNames)
{
    s_current = &object;
    const UnzipCallbacks callbacks = Callbacks();
    std::vector<QByteArray> includes;
    std::vector<QByteArray> excludes;
    try {
        includes = nameSlots(includeCount, includeNames);
        excludes = nameSlots(excludeCount, excludeNames);
    } catch (const VbError &) {
        s_current = nullptr;
        throw;
    }
    s_passwordRefused = false;

    std::vector<const char *> includePointers;
    for (const QByteArray &name : includes)
        includePointers.push_back(name.constData());
    std::vector<const char *> excludePointers;
    for (const QByteArray &name : excludes)
        excludePointers.push_back(name.constData());

    UnzipOptions record = options;
    const int result = UnzipSingleEntry(int(includes.size()) - 1, includePointers.data(),
                                        int(excludes.size()) - 1, excludePointers.data(), record, callbacks);
    options = record;
    return result;
}

int UnzipPrintCallback(const char *buffer, unsigned long length)
{
    if (!buffer || length <= 1 || length >= 1024)
        return 0;
    cUnzip *object = CurrentObject();
    if (!object)
        return 0;
    const QString message = backslashes(QString::fromLocal8Bit(buffer, qsizetype(length)));
    tryStep([&] { Access::raiseProgress(*object, message); });
    return 0;
}

int UnzipReplaceCallback(const char *fileName)
{
    int answer = UnzipReplace::No;
    cUnzip *object = CurrentObject();
    if (!object)
        return answer;
    const QString name = backslashes(libraryText(fileName));
    tryStep([&] { answer = Access::raiseOverwritePrompt(*object, name); });
    return answer;
}

int UnzipPasswordCallback(char *buffer, int size, const char *prompt, const char *entryName)
{
    Q_UNUSED(prompt)
    Q_UNUSED(entryName)
    if (s_passwordRefused)
        return 1;
    cUnzip *object = CurrentObject();
    QString password;
    bool cancel = false;
    if (object)
        tryStep([&] { cancel = Access::raisePasswordRequest(*object, password); });
    password = password.trimmed();
    if (password.isEmpty() || cancel || !buffer || size < 1) {
        s_passwordRefused = true;
        return 1;
    }
    QByteArray bytes = password.toLocal8Bit();
    const qsizetype n = std::min<qsizetype>({bytes.size(), 254, qsizetype(size) - 1});
    std::memcpy(buffer, bytes.constData(), size_t(n));
    buffer[n] = '\0';
    bytes.fill('\0');
    return 0;
}

void UnzipListCallback(unsigned long uncompressedSize, unsigned long compressedSize,
                       unsigned compressionFactor, unsigned month, unsigned day, unsigned year,
                       unsigned hour, unsigned minute, char flag, const char *fileName,
                       const char *method, unsigned long crc, char encryption)
{
    Q_UNUSED(uncompressedSize)
    Q_UNUSED(flag)
    cUnzip *object = CurrentObject();
    if (!object)
        return;
    QString folder;
    QString name;
    tryStep([&] {
        const QString full = backslashes(libraryText(fileName, 256));
        const qsizetype cut = full.lastIndexOf(QLatin1Char('\\'));
        folder = cut < 0 ? QString() : full.left(cut);
        name = cut < 0 ? full : full.mid(cut + 1);
    });
    VbDate date;
    tryStep(
        [&] { date = VbDate::fromDateTime(QDate(int(year), int(month), int(day)), QTime(int(hour), int(minute))); });
    QString methodText;
    tryStep([&] { methodText = libraryText(method, 256); });
    if (name.isEmpty())
        return;
    const bool encrypted = (static_cast<unsigned char>(encryption) & 0x40) != 0;
    tryStep([&] {
        Access::addListEntry(*object, name, folder, date, int(qint32(compressedSize)), int(qint32(crc)), encrypted,
                             int(compressionFactor), methodText);
    });
}

int UnzipServiceCallback(const char *fileName, unsigned long number)
{
    if (number <= 1 || number >= 1024)
        return 0;
    cUnzip *object = CurrentObject();
    if (!object)
        return 0;
    bool cancel = false;
    const QString name = backslashes(libraryText(fileName, qsizetype(number)));
    tryStep([&] { cancel = Access::raiseCancel(*object, name); });
    return cancel ? 1 : 0;
}

} // namespace mUnzip
