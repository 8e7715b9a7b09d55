#include "support/GoldenFile.h"
#include "support/GoldenText.h"
#include "support/ProgramFolderTest.h"
#include "support/ShopHistory.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/sales/DESummary.h"

namespace {

// Both shaped commands of the till reconciliation for every resource and day of the shop's
// history, and a day without sales: the parent rows in their order, each with its child rows.
QString ShapedRows(DESummary &env, const QString &command, int resource, const QDate &day)
{
    env.Unload();
    const ShapedRecordset *rows = env.RunShaped(command, {resource, day});
    if (!rows)
        return QStringLiteral("failed: ") + env.LastError() + QLatin1Char('\n');
    QString text;
    const Recordset &parent = rows->Parent();
    text += QStringLiteral("fields\t") + parent.FieldNames().join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int n = 0; n < parent.RecordCount(); ++n) {
        text += QStringLiteral("sale\t") + GoldenLine(parent.rows().at(n));
        const Recordset &lines = rows->Children(n);
        if (n == 0)
            text += QStringLiteral("child\t") + rows->ChildName() + QLatin1Char('\t')
                    + lines.FieldNames().join(QLatin1Char('\t')) + QLatin1Char('\n');
        for (const QVariantList &line : lines.rows())
            text += QStringLiteral("  line\t") + GoldenLine(line);
    }
    return text;
}

class TillReconciliationGoldenTest : public ProgramFolderTest
{
};

} // namespace

TEST_F(TillReconciliationGoldenTest, EveryResourceAndDayGivesTheRecordedRows)
{
    gstrConnString = TemplateDatabase::Create();
    gstrDBPath = TemplateDatabase::PathOf();
    {
        Connection cn;
        ASSERT_TRUE(cn.Open(gstrConnString));
        ASSERT_TRUE(ShopHistory::Fill(cn));
    }
    DESummary &env = DESummary::instance();
    QString text;
    for (const QString &command : {QStringLiteral("TillRecon"), QStringLiteral("Sales1")})
        for (int resource : ShopHistory::Resources)
            for (QDate day = ShopHistory::First; day <= ShopHistory::Last.addDays(1); day = day.addDays(1)) {
                text += QStringLiteral("== %1 resource %2 %3\n").arg(command).arg(resource).arg(day.toString(Qt::ISODate));
                text += ShapedRows(env, command, resource, day);
            }
    env.Unload();
    GoldenFile::Check(QStringLiteral("sales/golden/TillReconciliation.tsv"), text);
}
