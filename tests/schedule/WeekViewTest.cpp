#include "MainWindowFixture.h"

#include "platform/vb/Vb.h"

#include <QLocale>

class WeekViewTest : public MainWindowTest
{
};

TEST_F(WeekViewTest, BoxesOfOneResourceInTheirDayColumns)
{
    exec(QStringLiteral("DELETE FROM tblEmployees"));
    addResource(1, QStringLiteral("Ann"), 1);
    addResource(2, QStringLiteral("Bob"), 2);
    auto book = [&](int id, QDate day, int resource) {
        exec(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, [TimeStamp], Duration, RealDate, [Type]) "
                            "VALUES (?, ?, ?, ?, 1)"),
             {id, QTime(9, 0), QTime(10, 0), day});
        exec(QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (?, ?)"), {id, resource});
    };
    book(60, QDate(2026, 1, 7), 2);
    book(61, QDate(2026, 1, 7), 1);
    book(62, QDate(2026, 1, 10), 2);
    frmMain &w = open();
    w.ShowWeeklyAppointments(CStr(VbDate::fromDate(QDate(2026, 1, 4))), 2, 7);

    QList<QPair<QString, int>> boxes;
    for (int i : w.PicSurface.indexes(QStringLiteral("lblApp")))
        if (i > 0) {
            const SceneElement *bg = w.PicSurface.element(QStringLiteral("ShaAppBg"), i);
            boxes << qMakePair(w.PicSurface.element(QStringLiteral("lblApp"), i)->Tag, (bg->Left - 10) / CellWidth);
        }
    EXPECT_EQ(boxes, (QList<QPair<QString, int>>{{QStringLiteral("60"), 3}, {QStringLiteral("62"), 6}}));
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
