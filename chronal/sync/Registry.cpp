#include "chronal/sync/Registry.h"

#include "chronal/sync/SystemFormat.h"
#include "chronal/sync/Utilities.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/Form.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/registry/RegistryStore.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const QString kFamilyKey = QStringLiteral("Software\\Oxtavel\\Gimbrel\\");
const QString kAppKey = QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync");

// The window state as the form memory stores it: 0 normal, 1 minimised, 2 maximised.
int windowStateNumber(const QWidget *w)
{
    if (w->windowState() & Qt::WindowMinimized)
        return 1;
    if (w->windowState() & Qt::WindowMaximized)
        return 2;
    return 0;
}

// A stored size or position as a whole number, halves to the even neighbour; nullopt when the
// value is not a number.
std::optional<int> wholeNumber(const QVariant &v)
{
    double d = 0;
    if (v.typeId() == QMetaType::QString) {
        const auto n = TextToNumber(v.toString());
        if (!n)
            return std::nullopt;
        d = *n;
    } else {
        bool ok = false;
        d = v.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (!std::isfinite(d) || std::fabs(d) > 2147483647.0)
        return std::nullopt;
    return int(std::nearbyint(d));
}

QSize screenTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize px = screen ? screen->geometry().size() : QSize(1024, 768);
    return QSize(PixelsToTwips(px.width()), PixelsToTwips(px.height()));
}

// The text of a stored multi-string as the ANSI calls hand it over: each text with its NUL, then
// the closing NUL.
QString multiStringText(const QStringList &strings)
{
    QString text;
    for (const QString &s : strings)
        text += s + QChar(0);
    return text + QChar(0);
}

// Size in bytes of a stored value as the Win32 calls count it.
qsizetype dataSize(const RegValue &v)
{
    switch (v.type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        return v.text.size();
    case RegType::MultiSz:
        return multiStringText(v.strings).size();
    default:
        return v.rawBytes().size();
    }
}

qint32 typeCode(const RegValue &v)
{
    return qint32(static_cast<quint32>(v.type));
}

int compareText(const QCollator &collator, const QString &a, const QString &b)
{
    const int byCollation = collator.compare(a, b);
    if (byCollation != 0 && a.compare(b, Qt::CaseInsensitive) == 0)
        return 0; // keys that differ only in case are equal
    return byCollation;
}

template <class List, class KeyOf>
void stableSort(List &entries, KeyOf key)
{
    if (entries.size() < 2)
        return;
    QCollator collator(QLocale(RegionalSettings::user().name));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const auto &a, const auto &b) { return compareText(collator, key(a), key(b)) < 0; });
}

QString dropTrailingSeparator(QString key)
{
    if (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

} // namespace

Registry::Registry(RegistryStore &store)
    : m_store(store), m_defaultHKEY(HKEY_CURRENT_USER), m_defaultKey(kFamilyKey + QStringLiteral("Sync"))
{
}

Registry::Registry() : Registry(RegistryStore::instance()) {}

QString Registry::OlderPublisherKey()
{
    return QStringLiteral("Software\\Gimbrel Software\\Gimbrel\\Sync");
}

QString Registry::StoreKey(qint32 root, const QString &key) const
{
    QString hive;
    if (root == HKEY_CURRENT_USER)
        hive = QStringLiteral("HKEY_CURRENT_USER");
    else if (root == HKEY_LOCAL_MACHINE)
        hive = QStringLiteral("HKEY_LOCAL_MACHINE");
    else
        return QString();
    return key.isEmpty() ? hive : hive + QLatin1Char('\\') + key;
}

QString Registry::GetAppSubKey(const QString &AppID) const
{
    return kFamilyKey + AppID;
}

QString Registry::GetFormSubKey(const Form *Frm, const QString &AppID) const
{
    QString name = Frm ? Frm->objectName() : QString();
    if (Frm && name.isEmpty())
        name = QString::fromLatin1(Frm->metaObject()->className());
    if (name.startsWith(QLatin1String("frm"))) // case matters: FrmMain keeps its name
        name.remove(0, 3);
    return kFamilyKey + AppID + QLatin1Char('\\') + name;
}

void Registry::SaveFormSize(const Form *Frm, const QString &AppID)
{
    if (!Frm)
        return;
    const QString key = GetFormSubKey(Frm, AppID);
    const int state = windowStateNumber(Frm);
    WriteValue(QStringLiteral("State"), state, key, HKEY_CURRENT_USER);
    if (state == 0) {
        WriteValue(QStringLiteral("Width"), Frm->Width(), key, HKEY_CURRENT_USER);
        WriteValue(QStringLiteral("Height"), Frm->Height(), key, HKEY_CURRENT_USER);
    }
}

bool Registry::GetFormSize(Form *Frm, const QString &AppID)
{
    if (!Frm)
        return false;
    const QString key = GetFormSubKey(Frm, AppID);
    // Every step that fails is skipped.
    auto read = [&](const QString &name, const QVariant &def) -> std::optional<int> {
        try {
            return wholeNumber(ReadValue(name, def, key, HKEY_CURRENT_USER));
        } catch (const VbError &) {
            return std::nullopt;
        }
    };
    const auto width = read(QStringLiteral("Width"), Frm->Width());
    const auto height = read(QStringLiteral("Height"), Frm->Height());
    if (width && *width > 0)
        Frm->setWidth(*width);
    if (height && *height > 0)
        Frm->setHeight(*height);

    // No program here is started with a show-window request, so the first form opens normal.
    int state = 0;
    const QList<Form *> forms = Form::Forms();
    const bool firstForm = !forms.isEmpty() && forms.first() == Frm;
    if (!firstForm)
        state = read(QStringLiteral("State"), 0).value_or(0);
    Qt::WindowStates states = Frm->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == 1)
        states |= Qt::WindowMinimized;
    else if (state == 2)
        states |= Qt::WindowMaximized;
    Frm->setWindowState(states);
    return state == 1;
}

void Registry::SaveFormPos(const Form *Frm, const QString &AppID)
{
    if (!Frm || windowStateNumber(Frm) != 0)
        return;
    const QString key = GetFormSubKey(Frm, AppID);
    WriteValue(QStringLiteral("Top"), Frm->Top(), key, HKEY_CURRENT_USER);
    WriteValue(QStringLiteral("Left"), Frm->Left(), key, HKEY_CURRENT_USER);
}

void Registry::GetFormPos(Form *Frm, const QString &AppID)
{
    if (!Frm)
        return;
    const QString key = GetFormSubKey(Frm, AppID);
    const QSize screen = screenTwips();
    auto read = [&](const QString &name, int def) -> std::optional<int> {
        try {
            return wholeNumber(ReadValue(name, def, key, HKEY_CURRENT_USER));
        } catch (const VbError &) {
            return std::nullopt;
        }
    };
    const int centredTop = (screen.height() - Frm->Height()) / 2;
    const int centredLeft = (screen.width() - Frm->Width()) / 2;
    if (const auto top = read(QStringLiteral("Top"), centredTop))
        Frm->setTop(*top);
    if (const auto left = read(QStringLiteral("Left"), centredLeft))
        Frm->setLeft(*left);
    if (Frm->Top() < 0 || Frm->Top() > screen.height() - 1000)
        Frm->setTop(centredTop);
    if (Frm->Left() < 0 || Frm->Left() > screen.width() - 1000)
        Frm->setLeft(centredLeft);
}

void Registry::SaveFormValue(const Form *Frm, const QString &DataName, const QVariant &DataValue, const QString &AppID)
{
    WriteValue(DataName, DataValue, GetFormSubKey(Frm, AppID), 0);
}

QVariant Registry::GetFormValue(const Form *Frm, const QString &DataName, const QVariant &DefaultValue,
                                const QString &AppID) const
{
    return ReadValue(DataName, DefaultValue, GetFormSubKey(Frm, AppID), 0);
}

REG_VAL_ARRAY Registry::GetValues(const QString &SubKey, qint32 hKey) const
{
    REG_VAL_ARRAY va;
    const QString key = StoreKey(ResolveRoot(hKey), SubKey);
    if (key.isEmpty() || !m_store.keyExists(key))
        return va;

    QList<std::pair<QString, RegValue>> values;
    qsizetype longestData = 0;
    for (const QString &name : m_store.valueNames(key)) {
        const auto v = m_store.value(key, name);
        if (!v)
            break; // the enumeration stops at the first failure
        values.append({name, *v});
        longestData = std::max(longestData, dataSize(*v));
    }

    for (const auto &[name, v] : values) {
        const qsizetype bytes = dataSize(v);
        QVariant data;
        qint32 size = 0;
        switch (v.type) {
        case RegType::Sz:
            data = TrimAtNul(v.text + QChar(0));
            size = qint32(bytes + 1);
            break;
        case RegType::ExpandSz:
            data = v.text + QChar(0);
            size = qint32(2 * bytes);
            break;
        case RegType::MultiSz:
            data = multiStringText(v.strings) + QChar(0);
            size = qint32(2 * bytes);
            break;
        case RegType::Dword:
            data = double(qint32(v.dword));
            size = 4;
            break;
        case RegType::Binary:
            data = v.bytes;
            size = qint32(bytes);
            break;
        default: {
            QByteArray buffer = v.rawBytes();
            buffer.append(QByteArray(longestData + 2 - buffer.size(), '\0'));
            data = buffer;
            size = qint32(bytes);
            break;
        }
        }
        va.ValueAdd(TrimAtNul(name), typeCode(v), data, size, QString());
    }
    return va;
}

REG_KEY_ARRAY Registry::GetSubKeys(const QString &SubKey, qint32 hKey) const
{
    REG_KEY_ARRAY ka;
    const QString key = StoreKey(ResolveRoot(hKey), SubKey);
    if (key.isEmpty() || !m_store.keyExists(key))
        return ka;
    for (const QString &name : m_store.subKeys(key)) {
        const qint32 inx = ka.KeyAdd(QString(), QString());
        REG_KEY_ENTRY &entry = ka.Key(inx);
        entry.Name = TrimAtNul(name);
        QDateTime written = m_store.lastWriteTime(key + QLatin1Char('\\') + name);
        if (written.isValid()) {
            written = written.toLocalTime();
            written.setTime(QTime(written.time().hour(), written.time().minute(), written.time().second()));
        }
        entry.LastWriteTime = written;
    }
    return ka;
}

QVariant Registry::ReadValue(const QString &ValueName, const QVariant &DefaultValue, const QString &Key,
                             qint32 hKey) const
{
    return ReadRawValue(ResolveRoot(hKey), ResolveKey(Key), ValueName, DefaultValue);
}

QVariant Registry::ReadRawValue(qint32 root, const QString &key, const QString &name,
                                const QVariant &defaultValue) const
{
    const QString storeKey = StoreKey(root, key);
    if (storeKey.isEmpty())
        return defaultValue;
    const auto v = m_store.value(storeKey, name);
    if (!v || v->type == RegType::None || dataSize(*v) <= 0)
        return defaultValue;

    switch (v->type) {
    case RegType::Sz:
    case RegType::ExpandSz: {
        QString text = v->text;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        text = TrimAtNul(text);
        const int kind = defaultValue.typeId();
        if (kind == QMetaType::Float || kind == QMetaType::Double) {
            const auto number = TextToNumber(text);
            if (!number)
                throw VbError(13); // Type mismatch
            if (kind == QMetaType::Float)
                return QVariant(float(*number));
            return QVariant(*number);
        }
        return text;
    }
    case RegType::Dword:
        return QVariant(qint32(v->dword));
    case RegType::Binary:
        return v->bytes;
    case RegType::MultiSz:
        return multiStringText(v->strings);
    default:
        return defaultValue;
    }
}

bool Registry::WriteString(qint32 root, const QString &key, const QString &name, const QString &data)
{
    const QString storeKey = StoreKey(root, key);
    return !storeKey.isEmpty() && m_store.setValue(storeKey, name, RegValue::fromString(data));
}

bool Registry::WriteLong(qint32 root, const QString &key, const QString &name, qint32 data)
{
    const QString storeKey = StoreKey(root, key);
    return !storeKey.isEmpty() && m_store.setValue(storeKey, name, RegValue::fromDword(quint32(data)));
}

bool Registry::WriteBytes(qint32 root, const QString &key, const QString &name, const QByteArray &data)
{
    const QString storeKey = StoreKey(root, key);
    return !storeKey.isEmpty() && m_store.setValue(storeKey, name, RegValue::fromBinary(data));
}

qint32 Registry::WriteValue(const QString &Name, const QVariant &Data, const QString &Key, qint32 hKey)
{
    const qint32 root = ResolveRoot(hKey);
    const QString key = ResolveKey(Key);
    switch (Data.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar:
        WriteLong(root, key, Name, Data.toInt());
        break;
    case QMetaType::Bool:
        WriteLong(root, key, Name, Data.toBool() ? -1 : 0);
        break;
    case QMetaType::Float:
        WriteString(root, key, Name, NumberText(Data.toFloat(), 7));
        break;
    case QMetaType::Double:
        WriteString(root, key, Name, NumberText(Data.toDouble(), 15));
        break;
    case QMetaType::QString:
        WriteString(root, key, Name, Data.toString());
        break;
    case QMetaType::QByteArray:
        WriteBytes(root, key, Name, Data.toByteArray());
        break;
    default:
        break; // empty, null, dates, currency and objects are not written
    }
    return 0;
}

qint32 Registry::DeleteValue(const QString &ValueName, const QString &Key, qint32 hKey)
{
    const qint32 root = ResolveRoot(hKey);
    const QString storeKey = StoreKey(root, ResolveKey(Key));
    if (storeKey.isEmpty() || !m_store.keyExists(storeKey))
        return ERROR_SUCCESS;
    if (!m_store.value(storeKey, ValueName))
        return ERROR_FILE_NOT_FOUND;
    if (m_store.deleteValue(storeKey, ValueName))
        return ERROR_SUCCESS;
    // The machine's own values (those of the system's zone database) cannot be deleted.
    return root == HKEY_LOCAL_MACHINE ? ERROR_ACCESS_DENIED : ERROR_REGISTRY_IO_FAILED;
}

qint32 Registry::AddKey(const QString &SubKey, qint32 hKey)
{
    const QString storeKey = StoreKey(ResolveRoot(hKey), SubKey);
    if (!storeKey.isEmpty() && !SubKey.isEmpty())
        m_store.createKey(storeKey);
    return 0;
}

qint32 Registry::DeleteKey(const QString &SubKey, qint32 hKey)
{
    const qint32 root = ResolveRoot(hKey);
    // An empty path names the root itself, whose keys are never deleted wholesale.
    if (QString(SubKey).remove(QLatin1Char('\\')).trimmed().isEmpty())
        return ERROR_INVALID_PARAMETER;
    const QString storeKey = StoreKey(root, SubKey);
    if (storeKey.isEmpty() || !m_store.keyExists(storeKey))
        return ERROR_FILE_NOT_FOUND;

    const REG_KEY_ARRAY ka = GetSubKeys(SubKey, root);
    for (qint32 i = ka.LowerBound(); i <= ka.UpperBound(); ++i) {
        const qint32 result = DeleteKey(SubKey + QLatin1Char('\\') + ka.Key(i).Name, root);
        if (result != ERROR_SUCCESS)
            return result;
    }
    if (m_store.deleteKey(storeKey))
        return ERROR_SUCCESS;
    return root == HKEY_LOCAL_MACHINE ? ERROR_ACCESS_DENIED : ERROR_REGISTRY_IO_FAILED;
}

QString Registry::GetAppPath() const
{
    return ReadValue(QStringLiteral("AppPath"), QString(), QString(), 0).toString();
}

QString Registry::GetHome() const
{
    return ReadValue(QStringLiteral("Home"), QString(), QString(), 0).toString();
}

void Registry::Home()
{
    QString folder = ProgramFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    WriteString(ResolveRoot(0), ResolveKey(QString()), QStringLiteral("AppPath"), folder);
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    WriteString(ResolveRoot(0), ResolveKey(QString()), QStringLiteral("Home"), folder + executable);
    WriteString(ResolveRoot(0), ResolveKey(QString()), QStringLiteral("LastRun"),
                NumberText(Now().serial(), 15));
}

QDateTime Registry::GetLastRun() const
{
    const QString text = ReadValue(QStringLiteral("LastRun"), QString(), QString(), 0).toString();
    const auto days = TextToNumber(text);
    return DaysToDateTime(days ? *days : 0.0);
}

void Registry::Migrate(QString &OldKey, QString &NewKey)
{
    OldKey = OldKey.trimmed();
    if (OldKey.isEmpty())
        OldKey = OlderPublisherKey();
    NewKey = NewKey.trimmed();
    if (NewKey.isEmpty())
        NewKey = kAppKey;
    OldKey = dropTrailingSeparator(OldKey);
    NewKey = dropTrailingSeparator(NewKey);

    // Moving a key onto itself or into its own tree would lose or multiply the settings.
    const QString oldPrefix = OldKey + QLatin1Char('\\');
    const QString newPrefix = NewKey + QLatin1Char('\\');
    if (OldKey.isEmpty() || NewKey.isEmpty() || OldKey.compare(NewKey, Qt::CaseInsensitive) == 0
        || NewKey.startsWith(oldPrefix, Qt::CaseInsensitive) || OldKey.startsWith(newPrefix, Qt::CaseInsensitive))
        return;

    MigrateKey(OldKey, NewKey);
    RemoveIfEmpty(HKEY_CURRENT_USER, OldKey);

    // The older publisher's keys go only when nothing of theirs is left (other applications).
    QString publisherKey = OlderPublisherKey();
    while (publisherKey.count(QLatin1Char('\\')) >= 1) {
        if (!RemoveIfEmpty(ResolveRoot(0), publisherKey))
            break;
        publisherKey = publisherKey.left(publisherKey.lastIndexOf(QLatin1Char('\\')));
    }
}

bool Registry::MigrateKey(const QString &oldKey, const QString &newKey)
{
    const QString oldStoreKey = StoreKey(ResolveRoot(0), oldKey);
    const QString newStoreKey = StoreKey(HKEY_CURRENT_USER, newKey);
    if (oldStoreKey.isEmpty())
        return false;
    bool allMoved = true;
    // Each value keeps its own type and data; it leaves the old key only once it is written.
    for (const QString &name : m_store.valueNames(oldStoreKey)) {
        const auto v = m_store.value(oldStoreKey, name);
        if (!v || !m_store.setValue(newStoreKey, name, *v)) {
            allMoved = false;
            continue;
        }
        if (ResolveRoot(0) == HKEY_CURRENT_USER)
            m_store.deleteValue(oldStoreKey, name);
    }
    const REG_KEY_ARRAY ka = GetSubKeys(oldKey, 0);
    for (qint32 i = ka.LowerBound(); i <= ka.UpperBound(); ++i) {
        const QString name = ka.Key(i).Name;
        allMoved = MigrateKey(oldKey + QLatin1Char('\\') + name, newKey + QLatin1Char('\\') + name) && allMoved;
        RemoveIfEmpty(HKEY_CURRENT_USER, oldKey + QLatin1Char('\\') + name);
    }
    return allMoved;
}

bool Registry::RemoveIfEmpty(qint32 root, const QString &key)
{
    const QString storeKey = StoreKey(root, key);
    if (storeKey.isEmpty() || key.isEmpty() || !m_store.keyExists(storeKey))
        return false;
    if (!m_store.valueNames(storeKey).isEmpty() || !m_store.subKeys(storeKey).isEmpty())
        return false;
    return root == HKEY_CURRENT_USER && m_store.deleteKey(storeKey);
}

void Registry::SortKeysByTag(REG_KEY_ARRAY &ka)
{
    stableSort(ka.entries(), [](const REG_KEY_ENTRY &e) { return e.Tag; });
}

void Registry::SortDatumByTag(REG_VAL_ARRAY &va)
{
    stableSort(va.entries(), [](const REG_VAL_ENTRY &e) { return e.Tag; });
}

void Registry::SortKeysByName(REG_KEY_ARRAY &ka)
{
    stableSort(ka.entries(), [](const REG_KEY_ENTRY &e) { return e.Name; });
}

void Registry::SortDatumByName(REG_VAL_ARRAY &va)
{
    stableSort(va.entries(), [](const REG_VAL_ENTRY &e) { return e.Name; });
}
