#include "quillmark/marketing/LetterTemplates.h"

#include "quillmark/marketing/LetterKeyWords.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

std::optional<QList<LetterTemplates::Entry>> LetterTemplates::Listed(Connection &cn)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT ID, Title FROM tblLetters WHERE COALESCE(IsDeleted, 0) = 0"));
    if (!r)
        return std::nullopt;
    QList<Entry> entries;
    while (r->Next())
        entries << Entry{r->value(0).toInt(), r->value(1).toString()};
    if (r->Failed())
        return std::nullopt;
    return entries;
}

std::optional<QString> LetterTemplates::Letter(Connection &cn, int id)
{
    const QVariant content = cn.ScalarValue(QStringLiteral("SELECT Content FROM tblLetters WHERE ID = ?"), {id});
    if (content.isNull())
        return std::nullopt;
    return DecodeLetterContent(content.toString());
}

std::optional<qint64> LetterTemplates::Add(Connection &cn, const QString &title, const QString &rtf)
{
    if (!cn.Execute(QStringLiteral("INSERT INTO tblLetters (Title, Subject, Content) VALUES (?, ?, ?)"),
                    {title, title, EncodeLetterContent(rtf)}))
        return std::nullopt;
    return cn.LastInsertId();
}

bool LetterTemplates::Update(Connection &cn, int id, const QString &title, const QString &rtf)
{
    qint64 changed = 0;
    return cn.Execute(QStringLiteral("UPDATE tblLetters SET Title = ?, Subject = ?, Content = ? WHERE ID = ?"),
                      {title, title, EncodeLetterContent(rtf), id}, &changed)
           && changed > 0;
}

bool LetterTemplates::MarkDeleted(Connection &cn, int id)
{
    qint64 changed = 0;
    return cn.Execute(QStringLiteral("UPDATE tblLetters SET IsDeleted = 1 WHERE ID = ?"), {id}, &changed)
           && changed > 0;
}
