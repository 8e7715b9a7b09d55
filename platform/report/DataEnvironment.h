#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

// The declared type of a command parameter; a value is converted to it when it is bound.
enum class ParamType {
    DateTime, // a date alone binds as 'YYYY-MM-DD', a date with a time of day as 'YYYY-MM-DD HH:MM:SS'
    Date,     // 'YYYY-MM-DD' (a time of day is dropped)
    Time,     // 'HH:MM:SS'
    Long,     // a whole number (a text is read as one)
    Text,     // the value's plain text (an id held as a number binds as its digits)
};

struct CommandParameter
{
    QString name;
    ParamType type = ParamType::Text;
};

// The child rows of a shaped command: one query, its rows related to each parent row on pairs of
// (parent field, child field) that must be equal. `childName` is the child set's name (`Items1`).
// With `takesParameters` the child query gets the parent's values too (one "?" per parameter, in
// the same order), so that it reads only the rows the parent's can relate to.
struct ShapeRelation
{
    QString childName;
    QString childSql;
    QList<QPair<QString, QString>> keys; // parent field, child field
    bool takesParameters = false;
};

// One command of a data environment: a name, an SQL text with one "?" per parameter in the
// parameter order, and, for a shaped command, its child query and relation.
struct DataCommand
{
    QString name;
    QString sql;
    QList<CommandParameter> parameters;
    std::optional<ShapeRelation> shape = std::nullopt;
};

// The rows of a shaped command: the parent rows and, for each parent row, the child rows that
// relate to it (in the child query's order).
class ShapedRecordset
{
public:
    ShapedRecordset(std::unique_ptr<Recordset> parent, QString childName, QList<Recordset> children);

    Recordset &Parent() { return *m_parent; }
    const Recordset &Parent() const { return *m_parent; }
    QString ChildName() const { return m_childName; }
    // The child rows of parent row `parentRow` (0-based); an empty set outside the rows.
    const Recordset &Children(int parentRow) const;

    // Relates child rows to parent rows on the key pairs (values compared as text, so 5 and "5"
    // match, as the engine's shape provider compares them).
    static std::unique_ptr<ShapedRecordset> Relate(std::unique_ptr<Recordset> parent, const Recordset &child,
                                                   const ShapeRelation &relation);

private:
    std::unique_ptr<Recordset> m_parent;
    QString m_childName;
    QList<Recordset> m_children;
    Recordset m_empty;
};

// A data environment: named commands over one database connection of its own. Running a command
// opens its recordset ("rs" + the command name) on the first row; the recordset stays open, and a
// command whose recordset is open is not run again (Run hands back the open rows) until Unload
// closes the connection and every recordset. The next Run reconnects: the design-time connection
// string goes through Connection1_WillConnect first, so a subclass points it at the database in
// use.
//     DataEnvironment env(QStringLiteral("Provider=...;Data Source=C:\\design.mdb;Persist Security Info=False"));
//     env.AddCommand({QStringLiteral("Sales"), QStringLiteral("SELECT ... WHERE RealDate >= ?"),
//                     {{QStringLiteral("a"), ParamType::DateTime}}});
//     Recordset *rs = env.Run(QStringLiteral("Sales"), {QDate(2005, 3, 5)});
class DataEnvironment
{
public:
    explicit DataEnvironment(QString designConnectionString);
    virtual ~DataEnvironment();
    DataEnvironment(const DataEnvironment &) = delete;
    DataEnvironment &operator=(const DataEnvironment &) = delete;

    void AddCommand(DataCommand command);
    bool HasCommand(const QString &name) const;
    const DataCommand *Command(const QString &name) const;
    QString DesignConnectionString() const { return m_designConnectionString; }

    // Runs the command with its values in parameter order and gives its open recordset (of a
    // shaped command: its parent rows). An open recordset of the command is handed back as it
    // is, not queried again. nullptr when the connection or the query fails (LastError says why).
    Recordset *Run(const QString &name, const QVariantList &values = {});
    // A shaped command's rows with their child sets; nullptr when it failed or is not shaped.
    ShapedRecordset *RunShaped(const QString &name, const QVariantList &values = {});

    // The open recordset of a command (by command name or by "rs" + name); nullptr when closed.
    Recordset *OpenRecordset(const QString &name) const;
    ShapedRecordset *OpenShaped(const QString &name) const;
    // The open rows as shared objects, for a report that keeps them after the environment unloads.
    std::shared_ptr<Recordset> SharedRecordset(const QString &name) const;
    std::shared_ptr<ShapedRecordset> SharedShaped(const QString &name) const;

    // Closes every recordset and the connection.
    void Unload();
    bool IsConnected() const;
    QString LastError() const { return m_lastError; }

    // Binds `value` as parameter type `type` (null stays null).
    static QVariant BindValue(const QVariant &value, ParamType type);

protected:
    // Raised just before the connection opens; the string may be rewritten. The default leaves it.
    virtual void Connection1_WillConnect(QString &ConnectionString);

private:
    bool connect();
    QString keyOf(const QString &name) const;

    QString m_designConnectionString;
    QList<DataCommand> m_commands;
    std::unique_ptr<Connection> m_connection;
    QMap<QString, std::shared_ptr<Recordset>> m_open;         // by upper-cased command name
    QMap<QString, std::shared_ptr<ShapedRecordset>> m_shaped; // by upper-cased command name
    QString m_lastError;
};
