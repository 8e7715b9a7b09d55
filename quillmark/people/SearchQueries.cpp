#include "quillmark/people/SearchQueries.h"

#include <QStringList>

namespace {

class WhereBuilder
{
public:
    void equals(const QString &column, const QString &value)
    {
        if (!value.isEmpty())
            add(column + QStringLiteral(" = ?"), value);
    }
    void beginsWith(const QString &column, const QString &typed)
    {
        if (!typed.isEmpty())
            add(column + QStringLiteral(" LIKE ? ESCAPE '\\'"), LikePrefix(typed));
    }
    void add(const QString &condition, const QVariant &value = {})
    {
        m_conditions << condition;
        if (value.isValid())
            m_query.params << value;
    }
    SearchQuery take()
    {
        if (!m_conditions.isEmpty())
            m_query.where = QStringLiteral(" WHERE ") + m_conditions.join(QStringLiteral(" AND "));
        return m_query;
    }

private:
    QStringList m_conditions;
    SearchQuery m_query;
};

} // namespace

SearchQuery CustomerWhere(const CustomerFilter &filter)
{
    WhereBuilder b;
    // Titles are compared without regard to case: "Dr (F)" finds a stored "Dr (f)".
    if (!filter.title.isEmpty())
        b.add(QStringLiteral("Title = ? COLLATE NOCASE"), filter.title);
    b.equals(QStringLiteral("Sex"), filter.sex);
    b.beginsWith(QStringLiteral("LastName"), filter.surname);
    // With a surname the search goes by the surname's index ("+" keeps the first name's out):
    // a first-name prefix of one or two letters matches a large share of all customers.
    b.beginsWith(filter.surname.isEmpty() ? QStringLiteral("FirstName") : QStringLiteral("+FirstName"),
                 filter.firstName);
    if (filter.activeOnly)
        b.add(QStringLiteral("Active = True"));
    return b.take();
}

SearchQuery CustomerSearch(const CustomerFilter &filter, bool sortBySurname)
{
    SearchQuery q = CustomerWhere(filter);
    q.where = QStringLiteral("SELECT * FROM qryCustomers") + q.where + QStringLiteral(" ORDER BY ")
              + (sortBySurname ? QStringLiteral("LastName") : QStringLiteral("FirstName"));
    return q;
}

SearchQuery ResourceWhere(const ResourceFilter &filter)
{
    WhereBuilder b;
    if (!filter.title.isEmpty())
        b.add(QStringLiteral("Title = ? COLLATE NOCASE"), filter.title);
    if (!filter.sex.isEmpty())
        b.add(QStringLiteral("Sex = ?"), filter.sex == QLatin1String("F"));
    b.beginsWith(QStringLiteral("LastName"), filter.surname);
    b.beginsWith(QStringLiteral("FirstName"), filter.firstName);
    if (filter.activeOnly)
        b.add(QStringLiteral("Active = True"));
    return b.take();
}

SearchQuery ResourceSearch(const ResourceFilter &filter)
{
    SearchQuery q = ResourceWhere(filter);
    q.where = QStringLiteral("SELECT * FROM qryEmployees") + q.where;
    return q;
}

SearchQuery UserSearch(const QString &userName)
{
    WhereBuilder b;
    b.beginsWith(QStringLiteral("Username"), userName);
    SearchQuery q = b.take();
    q.where = QStringLiteral("SELECT ID, Username, Permission, Question FROM tblUsers") + q.where;
    return q;
}
