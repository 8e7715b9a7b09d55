#include "MainWindowFixture.h"

#include "platform/vb/Vb.h"

#include <QLocale>

#include <algorithm>

class WeekViewTest : public MainWindowTest
{
protected:
    void book(int id, QDate day, QList<int> resources, QTime start = QTime(9, 0), QTime finish = QTime(10, 0))
    {
        add().appointment(
            {.id = id, .day = day, .start = start, .finish = finish, .resources = resources, .stamped = false});
    }
    void twoResources()
    {
        exec(QStringLiteral("DELETE FROM tblEmployees"));
        addResource(1, QStringLiteral("Ann"), 1);
        addResource(2, QStringLiteral("Bob"), 2);
    }
    // Each box as its tag and day column.
    static QList<QPair<QString, int>> boxes(frmMain &w)
    {
        QList<QPair<QString, int>> out;
        for (int i : w.PicSurface.indexes(QStringLiteral("lblApp")))
            if (i > 0) {
                const SceneElement *bg = w.PicSurface.element(QStringLiteral("ShaAppBg"), i);
                out << qMakePair(w.PicSurface.element(QStringLiteral("lblApp"), i)->Tag, (bg->Left - 10) / CellWidth);
            }
        return out;
    }
};

TEST_F(WeekViewTest, BoxesOfOneResourceInTheirDayColumns)
{
    twoResources();
    book(60, QDate(2026, 1, 7), {2});
    book(61, QDate(2026, 1, 7), {1});
    book(62, QDate(2026, 1, 10), {2});
    frmMain &w = open();
    w.ShowWeeklyAppointments(CStr(VbDate::fromDate(QDate(2026, 1, 4))), 2, 7);

    EXPECT_EQ(boxes(w), (QList<QPair<QString, int>>{{QStringLiteral("60"), 3}, {QStringLiteral("62"), 6}}));
    EXPECT_EQ(headers(w).size(), 8);
    EXPECT_EQ(headers(w).at(3), frmMain::WeekHeaderText(QDate(2026, 1, 7), CellWidth));
}

TEST_F(WeekViewTest, HeaderTextByColumnWidth)
{
    const QDate day(2026, 1, 3);
    const QString shortMonth = QLocale::system().monthName(1, QLocale::ShortFormat);
    const QString longMonth = QLocale::system().monthName(1, QLocale::LongFormat);
    const struct
    {
        int width;
        QString text;
    } cases[] = {
        {299, QStringLiteral("3")},
        {300, QStringLiteral("3rd")},
        {500, QStringLiteral("3rd ") + shortMonth},
        {700, QStringLiteral("Saturday\r\n3rd ") + shortMonth},
        {1100, QStringLiteral("Saturday\r\n3rd ") + longMonth},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frmMain::WeekHeaderText(day, c.width), c.text) << c.width;
}

TEST_F(WeekViewTest, AWeekOverAMonthEndRunsOnIntoTheNextMonth)
{
    twoResources();
    book(70, QDate(2026, 1, 31), {1});
    book(71, QDate(2026, 2, 2), {1});
    book(72, QDate(2026, 2, 5), {1}); // the day after the last column
    book(73, QDate(2026, 2, 1), {1}, QTime(11, 0), QTime(11, 0));          // no length
    exec(QStringLiteral("INSERT INTO tblSales (SharedAppID, CustPaid) VALUES (71, 0)"));
    frmMain &w = open();
    CellWidth = 400;
    w.ShowWeeklyAppointments(CStr(VbDate::fromDate(QDate(2026, 1, 29))), 1, 6);

    EXPECT_EQ(boxes(w), (QList<QPair<QString, int>>{{QStringLiteral("70"), 2}, {QStringLiteral("71"), 4}}));
    EXPECT_EQ(headers(w), (QStringList{QStringLiteral("29th"), QStringLiteral("30th"), QStringLiteral("31st"),
                                       QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"),
                                       QStringLiteral("4th")}));
    // Only the appointment with an unpaid sale is hatched.
    EXPECT_EQ(w.PicSurface.element(QStringLiteral("ShaAppBg"), 1)->FillStyle, vbFSSolid);
    EXPECT_EQ(w.PicSurface.element(QStringLiteral("ShaAppBg"), 2)->FillStyle, vbDownwardDiagonal);
}

TEST_F(WeekViewTest, WhileF1IsHeldEveryResourcesAppointmentsShowSeeThrough)
{
    twoResources();
    book(80, QDate(2026, 1, 7), {1});
    book(81, QDate(2026, 1, 7), {2});
    book(82, QDate(2026, 1, 8), {1, 2});
    frmMain &w = open();
    const QString start = CStr(VbDate::fromDate(QDate(2026, 1, 4)));
    w.ShowWeeklyAppointments(start, 1, 6);
    EXPECT_EQ(boxes(w), (QList<QPair<QString, int>>{{QStringLiteral("80"), 3}, {QStringLiteral("82"), 4}}));

    setKeyDownForTests(vbKeyF1, true);
    w.ShowWeeklyAppointments(start, 1, 6);
    auto all = boxes(w);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (QList<QPair<QString, int>>{{QStringLiteral("80"), 3},
                                                {QStringLiteral("81"), 3},
                                                {QStringLiteral("82"), 4},
                                                {QStringLiteral("82"), 4}}));
    for (int n = 1; n <= 4; ++n) {
        const SceneElement *bg = w.PicSurface.element(QStringLiteral("ShaAppBg"), n);
        EXPECT_EQ(bg->DrawMode, vbMergePenNot) << n;
        EXPECT_EQ(bg->BorderWidth, 2) << n;
    }
}
