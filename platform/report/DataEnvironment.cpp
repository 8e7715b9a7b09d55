#include "platform/report/DataEnvironment.h"

#include "platform/vb/Currency.h"
#include "platform/vb/VbDate.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>

namespace {

// A date, time or date-time held as any of the forms callers hand in.
QDateTime dateTimeOf(const QVariant &value, bool *hasTime)
{
    *hasTime = false;
    if (value.userType() == qMetaTypeId<VbDate>()) {
        const VbDate d = value.value<VbDate>();
        *hasTime = d.timeOnly().serial() != 0.0;
        return d.toDateTime();
    }
    switch (value.metaType().id()) {
    case QMetaType::QDate: return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        *hasTime = dt.time() != QTime(0, 0);
        return dt;
    }
    case QMetaType::QTime: *hasTime = true; return QDateTime(QDate(1899, 12, 30), value.toTime());
    default: break;
    }
    const QString text = value.toString().trimmed();
    for (const char *f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(f));
        if (dt.isValid()) {
            *hasTime = dt.time() != QTime(0, 0);
            return dt;
        }
    }
    for (const char *f : {"yyyy-MM-dd", "yyyy/MM/dd", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(text, QString::fromLatin1(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const char *f : {"HH:mm:ss", "H:mm:ss", "H:mm"}) {
        const QTime t = QTime::fromString(text, QString::fromLatin1(f));
        if (t.isValid()) {
            *hasTime = true;
            return QDateTime(QDate(1899, 12, 30), t);
        }
    }
    return {};
}

} // namespace

ShapedRecordset::ShapedRecordset(std::unique_ptr<Recordset> parent, QString childName, QList<Recordset> children)
    : m_parent(std::move(parent)), m_childName(std::move(childName)), m_children(std::move(children)), m_empty({}, {})
{}

const Recordset &ShapedRecordset::Children(int parentRow) const
{
    if (parentRow < 0 || parentRow >= m_children.size())
        return m_empty;
    return m_children[parentRow];
}

std::unique_ptr<ShapedRecordset> ShapedRecordset::Relate(std::unique_ptr<Recordset> parent, const Recordset &child,
                                                         const ShapeRelation &relation)
{
    QList<int> parentKeys, childKeys;
    for (const auto &[p, c] : relation.keys) {
        parentKeys << parent->FieldIndex(p);
        childKeys << child.FieldIndex(c);
    }
    const auto keyOf = [](const QVariantList &row, const QList<int> &fields) {
        QString key;
        for (int f : fields)
            key += (f >= 0 ? row.value(f).toString() : QString()) + QChar(0x1F);
        return key;
    };
    // One pass over the child rows, grouped by key, then one look-up per parent row.
    QHash<QString, QList<QVariantList>> byKey;
    for (const QVariantList &row : child.rows())
        byKey[keyOf(row, childKeys)].append(row);
    QList<Recordset> children;
    children.reserve(parent->RecordCount());
    for (const QVariantList &row : parent->rows())
        children.append(Recordset(child.FieldNames(), byKey.value(keyOf(row, parentKeys))));
    return std::make_unique<ShapedRecordset>(std::move(parent), relation.childName, std::move(children));
}

DataEnvironment::DataEnvironment(QString designConnectionString)
    : m_designConnectionString(std::move(designConnectionString))
{}

DataEnvironment::~DataEnvironment()
{
    Unload();
}

void DataEnvironment::AddCommand(DataCommand command)
{
    m_commands.append(std::move(command));
}

bool DataEnvironment::HasCommand(const QString &name) const
{
    return Command(name) != nullptr;
}

const DataCommand *DataEnvironment::Command(const QString &name) const
{
    for (const DataCommand &c : m_commands)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString DataEnvironment::keyOf(const QString &name) const
{
    QString key = name.toUpper();
    if (!HasCommand(name) && key.startsWith(QLatin1String("RS")) && HasCommand(name.mid(2)))
        key = key.mid(2);
    return key;
}

void DataEnvironment::Connection1_WillConnect(QString &) {}

bool DataEnvironment::connect()
{
    if (m_connection && m_connection->State() == adStateOpen)
        return true;
    QString connectionString = m_designConnectionString;
    Connection1_WillConnect(connectionString);
    m_connection = std::make_unique<Connection>();
    if (!m_connection->Open(connectionString)) {
        m_lastError = m_connection->LastError();
        m_connection.reset();
        return false;
    }
    return true;
}

bool DataEnvironment::IsConnected() const
{
    return m_connection && m_connection->State() == adStateOpen;
}

QVariant DataEnvironment::BindValue(const QVariant &value, ParamType type)
{
    if (value.isNull() || !value.isValid())
        return QVariant();
    bool hasTime = false;
    switch (type) {
    case ParamType::DateTime: {
        const QDateTime dt = dateTimeOf(value, &hasTime);
        if (!dt.isValid())
            return value;
        return hasTime ? QVariant(dt) : QVariant(dt.date());
    }
    case ParamType::Date: {
        const QDateTime dt = dateTimeOf(value, &hasTime);
        return dt.isValid() ? QVariant(dt.date()) : value;
    }
    case ParamType::Time: {
        const QDateTime dt = dateTimeOf(value, &hasTime);
        return dt.isValid() ? QVariant(dt.time()) : value;
    }
    case ParamType::Long: {
        bool ok = false;
        const qlonglong n = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(qlonglong(qRound64(d))) : value;
    }
    case ParamType::Text:
        if (value.userType() == qMetaTypeId<Currency>())
            return value.value<Currency>().toString();
        return value.toString();
    }
    return value;
}

Recordset *DataEnvironment::Run(const QString &name, const QVariantList &values)
{
    const DataCommand *command = Command(name);
    if (!command) {
        m_lastError = QStringLiteral("No command ") + name;
        return nullptr;
    }
    const QString key = command->name.toUpper();
    if (auto open = m_open.value(key))
        return open.get();
    if (!connect())
        return nullptr;
    QVariantList bound;
    for (int i = 0; i < command->parameters.size(); ++i)
        bound << BindValue(values.value(i), command->parameters[i].type);
    std::unique_ptr<Recordset> rows = m_connection->OpenRecordset(command->sql, bound);
    if (!rows) {
        m_lastError = m_connection->LastError();
        return nullptr;
    }
    if (command->shape) {
        std::unique_ptr<Recordset> child =
            m_connection->OpenRecordset(command->shape->childSql, command->shape->takesParameters ? bound : QVariantList());
        if (!child) {
            m_lastError = m_connection->LastError();
            return nullptr;
        }
        std::shared_ptr<ShapedRecordset> shaped = ShapedRecordset::Relate(std::move(rows), *child, *command->shape);
        m_shaped.insert(key, shaped);
        // The parent rows are reached as the command's recordset too, sharing the shaped object.
        m_open.insert(key, std::shared_ptr<Recordset>(shaped, &shaped->Parent()));
        return &shaped->Parent();
    }
    std::shared_ptr<Recordset> shared(std::move(rows));
    m_open.insert(key, shared);
    m_lastError.clear();
    return shared.get();
}

ShapedRecordset *DataEnvironment::RunShaped(const QString &name, const QVariantList &values)
{
    if (!Run(name, values))
        return nullptr;
    return OpenShaped(name);
}

Recordset *DataEnvironment::OpenRecordset(const QString &name) const
{
    return SharedRecordset(name).get();
}

ShapedRecordset *DataEnvironment::OpenShaped(const QString &name) const
{
    return SharedShaped(name).get();
}

std::shared_ptr<Recordset> DataEnvironment::SharedRecordset(const QString &name) const
{
    return m_open.value(keyOf(name));
}

std::shared_ptr<ShapedRecordset> DataEnvironment::SharedShaped(const QString &name) const
{
    return m_shaped.value(keyOf(name));
}

void DataEnvironment::Unload()
{
    m_open.clear();
    m_shaped.clear();
    if (m_connection)
        m_connection->Close();
    m_connection.reset();
}
