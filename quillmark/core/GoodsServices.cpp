#include "quillmark/core/GoodsServices.h"

#include "platform/db/Connection.h"

std::optional<QStringList> GoodsServices::TitlesOf(Connection &cn, qint64 sharedAppID)
{
    const auto rs = cn.OpenRecordset(QStringLiteral("SELECT * FROM qryGS WHERE SharedAppID = ?"), {sharedAppID});
    if (!rs)
        return std::nullopt;
    QStringList titles;
    for (; !rs->Eof(); rs->MoveNext())
        titles << rs->text(QStringLiteral("GSTitle"));
    return titles;
}
