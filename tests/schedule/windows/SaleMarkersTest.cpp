#include "MainWindowFixture.h"

#include "quillmark/core/SkinColours.h"
#include "quillmark/core/Skins.h"

#include <QCalendarWidget>

class SaleMarkersTest : public MainWindowTest
{
protected:
    void sale(int id, int type, QTime at, QList<int> lineResources, QVariant paid)
    {
        FixtureRows db = add();
        db.appointment({.id = id, .day = QDate(2026, 1, 7), .finish = at, .type = type, .stamped = false});
        for (int r : lineResources)
            db.saleLine({.appointment = id, .resource = r});
        db.payment({.appointment = id, .custPaid = paid.isValid() ? paid : FixtureRows::Null});
    }
    QList<QList<int>> markers(frmMain &w)
    {
        QList<QList<int>> out;
        for (int i : w.PicSurface.indexes(QStringLiteral("shaSale")))
            if (i > 0) {
                const SceneElement *e = w.PicSurface.element(QStringLiteral("shaSale"), i);
                out << QList<int>{e->Left, e->Top, int(e->BorderColor)};
            }
        return out;
    }
};

TEST_F(SaleMarkersTest, DayMarkersOnePerLineInTheSellersColumn)
{
    exec(QStringLiteral("DELETE FROM tblEmployees"));
    addResource(1, QStringLiteral("Ann"), 1);
    addResource(2, QStringLiteral("Bob"), 2);
    sale(80, 3, QTime(9, 0), {1, 1, 2}, false);   // walk-in, unpaid, three lines
    sale(81, 2, QTime(10, 30), {2}, QVariant());   // customer sale, paid state unknown
    sale(82, 1, QTime(11, 0), {1}, false);         // goods of an appointment
    // A walk-in sale without lines and without a payment row.
    add().appointment({.id = 83, .day = QDate(2026, 1, 7), .finish = QTime(12, 0), .type = 3, .stamped = false});
    frmMain &w = open();
    w.Calendar->setSelectedDate(QDate(2026, 1, 7));
    w.bolShowSales = true;
    w.ShowAppointments();

    const int W = CellWidth, H = CellHeight;
    const int red = int(SkinRGB(255, 0, 0)), dark = int(SkinColToLong(QStringLiteral("Blue"), true));
    EXPECT_EQ(markers(w), (QList<QList<int>>{{100 - W / 2, 4 * H, red},
                                             {100 - W / 2, 4 * H, red},
                                             {W + 100 - W / 2, 4 * H, red},
                                             {W + 100 - W / 2, 10 * H, dark}}));
    for (int i = 1; i <= 4; ++i) {
        const SceneElement *m = w.PicSurface.element(QStringLiteral("shaSale"), i);
        EXPECT_EQ(m->Shape, vbShapeCircle);
        EXPECT_EQ(m->Width, W);
        EXPECT_EQ(m->Height, 135);
        EXPECT_EQ(m->BorderWidth, 2);
        EXPECT_EQ(m->DrawMode, vbMaskPen) << i;
        EXPECT_EQ(m->FillColor, SkinColToLong(QStringLiteral("Blue"), false)) << i;
        EXPECT_TRUE(m->Visible);
    }

    // Without the flag the next drawing leaves none.
    w.bolShowSales = false;
    w.ShowAppointments();
    EXPECT_TRUE(markers(w).isEmpty());
}

TEST_F(SaleMarkersTest, WeekMarkersOfOneResource)
{
    exec(QStringLiteral("DELETE FROM tblEmployees"));
    addResource(1, QStringLiteral("Ann"), 1);
    addResource(2, QStringLiteral("Bob"), 2);
    sale(90, 3, QTime(9, 0), {1, 2}, true);
    frmMain &w = open();
    w.Calendar->setSelectedDate(QDate(2026, 1, 7)); // the week starts on Sunday 4 January
    const int W = CellWidth, H = CellHeight;
    w.ShowWeeklySales(2);
    EXPECT_EQ(markers(w), (QList<QList<int>>{
                              {3 * W + 115 - W / 2, 4 * H - 70, int(SkinColToLong(QStringLiteral("Blue"), true))}}));
    // The week marker keeps the template's dark fill and drawing mode.
    const SceneElement *m = w.PicSurface.element(QStringLiteral("shaSale"), 1);
    EXPECT_EQ(m->Height, 135);
    EXPECT_EQ(m->Width, W);
    EXPECT_EQ(m->DrawMode, vbNotXorPen);
    EXPECT_EQ(m->FillColor, SkinRGB(64, 64, 64));
    w.ShowWeeklySales(0);
    EXPECT_TRUE(markers(w).isEmpty());
}
