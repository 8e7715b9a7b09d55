#include "quillmark/marketing/MailMerge.h"

namespace MailMerge {

QString Body(const QString &letterRtf)
{
    QString body = letterRtf.mid(1);
    const qsizetype end = body.lastIndexOf('}');
    if (end >= 0)
        body.truncate(end);
    return body;
}

QString Document(const QStringList &letters)
{
    QStringList bodies;
    for (const QString &letter : letters)
        bodies << Body(letter);
    return '{' + bodies.join(QStringLiteral(" \\page ")) + QStringLiteral(" \\par }");
}

QString MergedText(const QStringList &letters)
{
    QString text = QStringLiteral("{");
    for (const QString &letter : letters)
        text += Body(letter) + QStringLiteral("**_**");
    return text + '}';
}

} // namespace MailMerge
