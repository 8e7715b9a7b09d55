#include "support/GoldenFile.h"
#include "support/GoldenText.h"
#include "support/ProgramFolderTest.h"
#include "support/ShopHistory.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/core/AppointmentLists.h"

namespace {

class IdenticalBookingsGoldenTest : public ProgramFolderTest
{
};

} // namespace

// The overlapping appointments of the shop's history: every pair in the order the report lists it.
TEST_F(IdenticalBookingsGoldenTest, TheHistoryGivesTheRecordedPairsInTheirOrder)
{
    Connection cn;
    ASSERT_TRUE(cn.Open(TemplateDatabase::Create()));
    ASSERT_TRUE(ShopHistory::Fill(cn));
    const auto pairs = AppointmentLists::IdenticalBookings(cn);
    ASSERT_TRUE(pairs) << cn.LastError().toStdString();
    QString text;
    for (const AppointmentLists::Overlap &pair : *pairs)
        for (const AppointmentLists::Booking &b : {pair.First, pair.Partner})
            text += GoldenLine({b.SharedAppID, b.DisplayName, b.RealDate, b.TimeStamp, b.Duration});
    GoldenFile::Check(QStringLiteral("core/golden/IdenticalBookings.tsv"), text);
}
