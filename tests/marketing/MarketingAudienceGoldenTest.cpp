#include "support/GoldenFile.h"
#include "support/GoldenText.h"
#include "support/ProgramFolderTest.h"
#include "support/ShopHistory.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/marketing/MarketingAudience.h"

using namespace MarketingAudience;

namespace {

QString Dump(const std::optional<Rows> &rows)
{
    if (!rows)
        return QStringLiteral("failed\n");
    QString text;
    for (const Row &row : *rows)
        text += GoldenLine({row.id, row.sharedAppID, row.firstName, row.lastName, row.email, row.mobile});
    return text;
}

class MarketingAudienceGoldenTest : public ProgramFolderTest
{
};

} // namespace

// The audiences of a period over the shop's history: whole weeks, single days, the bounds of the
// history and a period that lies outside it, in both sort orders, and the letter's appointment of
// every customer in each period.
TEST_F(MarketingAudienceGoldenTest, PeriodAudiencesGiveTheRecordedRowsInTheirOrder)
{
    Connection cn;
    ASSERT_TRUE(cn.Open(TemplateDatabase::Create()));
    ASSERT_TRUE(ShopHistory::Fill(cn));
    const QDate f = ShopHistory::First;
    const std::pair<QDate, QDate> periods[] = {
        {f, ShopHistory::Last},          {f.addDays(4), f.addDays(10)}, {f.addDays(6), f.addDays(6)},
        {f.addDays(-3), f},              {ShopHistory::Last, ShopHistory::Last.addDays(9)},
        {f.addDays(30), f.addDays(40)}, {f.addDays(12), f.addDays(5)},
    };
    QString text;
    for (const auto &[from, to] : periods) {
        const QString period = from.toString(Qt::ISODate) + QLatin1Char(' ') + to.toString(Qt::ISODate);
        for (bool bySurname : {false, true}) {
            text += QStringLiteral("== customers' appointments %1 by %2\n")
                        .arg(period, bySurname ? QStringLiteral("surname") : QStringLiteral("first name"));
            text += Dump(CustomerAppointments(cn, from, to, bySurname));
        }
        text += QStringLiteral("== resources' appointments %1\n").arg(period);
        text += Dump(ResourceAppointments(cn, from, to));
        text += QStringLiteral("== letter appointments %1\n").arg(period);
        for (int customer = 1; customer <= 41; ++customer) {
            const auto times = LetterAppointment(cn, customer, 0, from, to);
            if (!times)
                text += QStringLiteral("%1\tfailed\n").arg(customer);
            else if (times->found)
                text += QString::number(customer) + QLatin1Char('\t')
                        + GoldenLine({times->start, times->finish, times->date});
        }
    }
    GoldenFile::Check(QStringLiteral("marketing/golden/PeriodAudiences.tsv"), text);
}
