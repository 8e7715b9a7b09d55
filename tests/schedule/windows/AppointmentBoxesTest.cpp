#include "MainWindowFixture.h"

#include "quillmark/core/SkinColours.h"
#include "quillmark/core/Skins.h"

#include <QCalendarWidget>
#include <QLabel>

class AppointmentBoxesTest : public MainWindowTest
{
protected:
    void book(int id, const QString &start, const QString &finish, QList<int> resources, int colour = 0,
              const QDate &day = QDate(2026, 1, 7))
    {
        add().appointment({.id = id,
                           .day = day,
                           .start = QTime::fromString(start, QStringLiteral("HH:mm")),
                           .finish = QTime::fromString(finish, QStringLiteral("HH:mm")),
                           .resources = resources,
                           .reminderColor = colour});
    }
    frmMain &openDay()
    {
        exec(QStringLiteral("DELETE FROM tblEmployees"));
        addResource(1, QStringLiteral("Ann"), 1);
        addResource(2, QStringLiteral("Bob"), 2);
        frmMain &w = open();
        w.Calendar->setSelectedDate(QDate(2026, 1, 7));
        return w;
    }
    static const SceneElement *el(frmMain &w, const char *name, int i)
    {
        return w.PicSurface.element(QString::fromLatin1(name), i);
    }
    static QStringList tags(frmMain &w)
    {
        QStringList out;
        for (int i : w.PicSurface.indexes(QStringLiteral("lblApp")))
            if (i > 0)
                out << el(w, "lblApp", i)->Tag;
        return out;
    }
};

TEST_F(AppointmentBoxesTest, OverlappingAppointmentsOfOneResourceLieAtTheSamePlaceTheLaterOnTop)
{
    frmMain &w = openDay();
    w.bolShowApps = true;
    book(10, QStringLiteral("09:00"), QStringLiteral("10:00"), {2}, 0x0000FF);
    book(11, QStringLiteral("09:30"), QStringLiteral("10:05"), {2});
    exec(QStringLiteral("INSERT INTO tblCustomers (ID, FirstName, LastName, Active) VALUES (50, 'Cara', 'Lee', 1)"));
    exec(QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (10, 50), (11, 50)"));
    exec(QStringLiteral("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (10, 0, 'Cut and colour')"));
    w.ShowAppointments();

    ASSERT_EQ(tags(w), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
    EXPECT_EQ(glngAppLabelIndex, 3);
    const int W = CellWidth, H = CellHeight;
    struct Expect
    {
        int n;
        int top;     // twips of the start row
        int height;  // twips of the box
        const char *text;
    };
    // 9:00 is row 4; 9:30 is row 6; 10:05 lies a third of a row below row 8.
    for (const Expect &e : {Expect{1, 4 * H, 4 * H, "Cara Lee\r\n9:00 AM-10:00 AM 07th Jan\r\nCut and colour\r\nBob\r\n"},
                            Expect{2, 6 * H, int((8 + 1.0f / 3 - 6) * H), "Cara Lee\r\n9:30 AM-10:05 AM 07th Jan\r\nBob\r\n"}}) {
        SCOPED_TRACE(e.n);
        const SceneElement *bg = el(w, "ShaAppBg", e.n);
        const SceneElement *caption = el(w, "lblApp", e.n);
        EXPECT_EQ(bg->Left, W + 10);
        EXPECT_EQ(bg->Top, e.top + 20);
        EXPECT_EQ(bg->Width, W - 6);
        EXPECT_NEAR(bg->Height, e.height - 10, 1);
        EXPECT_EQ(caption->Left, bg->Left + 133);
        EXPECT_EQ(caption->Top, bg->Top + 15);
        EXPECT_EQ(caption->Width, bg->Width - 146);
        EXPECT_EQ(caption->Height, bg->Height - 40);
        EXPECT_EQ(caption->Caption, QString::fromLatin1(e.text));
        EXPECT_TRUE(bg->Visible && caption->Visible);
        EXPECT_EQ(bg->FillColor, SkinColToLong(QStringLiteral("Blue"), true));
        EXPECT_LT(bg->z, caption->z);
    }
    // The strip shows only with a reminder colour; the later box lies on top of the earlier.
    EXPECT_TRUE(el(w, "ShaApp", 1)->Visible);
    EXPECT_EQ(el(w, "ShaApp", 1)->FillColor, 0x0000FFu);
    EXPECT_EQ(el(w, "ShaApp", 1)->Left, W + 15);
    EXPECT_FALSE(el(w, "ShaApp", 2)->Visible);
    EXPECT_LT(el(w, "ShaApp", 1)->z, el(w, "ShaAppBg", 2)->z);
}

TEST_F(AppointmentBoxesTest, WhichRowsGetBoxes)
{
    frmMain &w = openDay();
    book(20, QStringLiteral("09:00"), QStringLiteral("09:30"), {1, 2});         // two columns
    book(21, QStringLiteral("11:00"), QStringLiteral("11:00"), {1});            // no length
    book(22, QStringLiteral("12:00"), QStringLiteral("13:00"), {});             // no resource
    book(23, QStringLiteral("12:00"), QStringLiteral("13:00"), {1}, 0, QDate(2026, 1, 8)); // another day
    book(24, QStringLiteral("12:00"), QStringLiteral("13:00"), {99});           // resource not shown
    add().appointment(
        {.id = 25, .day = QDate(2026, 1, 7), .finish = QTime(10, 0), .type = 2, .resources = {1}, .stamped = false});
    w.ShowAppointments();

    EXPECT_EQ(tags(w), (QStringList{QStringLiteral("20"), QStringLiteral("20")}));
    EXPECT_EQ(el(w, "ShaAppBg", 1)->Left, 10);
    EXPECT_EQ(el(w, "ShaAppBg", 2)->Left, CellWidth + 10);
    EXPECT_EQ(headers(w), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));

    // A second drawing starts again from index 1.
    w.ShowAppointments();
    EXPECT_EQ(w.PicSurface.indexes(QStringLiteral("lblApp")), (QList<int>{0, 1, 2}));
    EXPECT_EQ(glngAppLabelIndex, 3);
}

TEST_F(AppointmentBoxesTest, ATimeOffTheFiveMinuteMarksCountsAsTheStartOfTheDay)
{
    frmMain &w = openDay();
    book(70, QStringLiteral("09:03"), QStringLiteral("10:00"), {1}); // from the top of the grid
    book(71, QStringLiteral("09:00"), QStringLiteral("09:58"), {2}); // a finish at the top: no box
    w.ShowAppointments();
    ASSERT_EQ(tags(w), QStringList{QStringLiteral("70")});
    // 10:00 is row 8.
    EXPECT_EQ(el(w, "ShaAppBg", 1)->Top, 20);
    EXPECT_EQ(el(w, "ShaAppBg", 1)->Height, 8 * CellHeight - 10);
}

TEST_F(AppointmentBoxesTest, AnAppointmentEndingAtMidnightReachesTheEndOfTheDay)
{
    frmMain &w = openDay();
    book(30, QStringLiteral("17:00"), QStringLiteral("00:00"), {1});
    w.ShowAppointments();
    ASSERT_EQ(tags(w), QStringList{QStringLiteral("30")});
    // 17:00 is row 36; midnight lies (24 - 8) hours below the top of the day.
    EXPECT_EQ(el(w, "ShaAppBg", 1)->Top, 36 * CellHeight + 20);
    EXPECT_EQ(el(w, "ShaAppBg", 1)->Height, (64 - 36) * CellHeight - 10);
}

TEST_F(AppointmentBoxesTest, AnUnpaidAppointmentIsHatchedRed)
{
    frmMain &w = openDay();
    book(40, QStringLiteral("09:00"), QStringLiteral("10:00"), {1}, 0x00FF00);
    book(41, QStringLiteral("10:00"), QStringLiteral("11:00"), {1});
    exec(QStringLiteral("INSERT INTO tblSales (SharedAppID, CustPaid) VALUES (40, 0)"));
    exec(QStringLiteral("INSERT INTO tblSales (SharedAppID, CustPaid) VALUES (41, 1)"));
    w.ShowAppointments();
    EXPECT_EQ(el(w, "ShaAppBg", 1)->FillColor, 0x0000FFu);
    EXPECT_EQ(el(w, "ShaAppBg", 1)->FillStyle, vbDownwardDiagonal);
    EXPECT_EQ(el(w, "ShaApp", 1)->FillStyle, vbUpwardDiagonal);
    EXPECT_EQ(el(w, "ShaAppBg", 2)->FillStyle, vbFSSolid);
}

TEST_F(AppointmentBoxesTest, HiddenBoxesStillCarryTheirTags)
{
    frmMain &w = openDay();
    book(50, QStringLiteral("09:00"), QStringLiteral("10:00"), {1}, 0x00FF00);
    w.bolShowApps = false;
    w.ShowAppointments();
    ASSERT_EQ(tags(w), QStringList{QStringLiteral("50")});
    for (const char *name : {"ShaAppBg", "lblApp", "ShaApp"})
        EXPECT_FALSE(el(w, name, 1)->Visible) << name;
}

TEST_F(AppointmentBoxesTest, BoxGeometryFromColumnRowAndLength)
{
    frmMain &w = openDay();
    CellWidth = 1200;
    CellHeight = 300;
    const struct
    {
        float x, y, rows;
        int colour;
        QList<int> bg, caption, strip;  // left, top, width, height
    } cases[] = {
        // The worked example: column 1, row 2, two rows long.
        {1, 2, 2, 0xFF, {1210, 620, 1194, 590}, {1343, 635, 1048, 550}, {1215, 620, 135, 585}},
        // A length of 0 counts as one row.
        {0, 0, 0, 0xFF, {10, 20, 1194, 290}, {143, 35, 1048, 250}, {15, 20, 135, 285}},
        // Fractional rows: a third of a row below row 4, two thirds of a row long.
        {2, 4 + 1.0f / 3, 2.0f / 3, 0xFF, {2410, 1320, 1194, 190}, {2543, 1335, 1048, 150}, {2415, 1320, 135, 185}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x);
        w.UnloadAppointmentLabels();
        gsngXCell = c.x;
        gsngYCell = c.y;
        w.AddAppointmentLabel(QStringLiteral("Cut"), c.rows, 7, QString(), c.colour, true);
        auto geometry = [&](const char *name) {
            const SceneElement *e = el(w, name, 1);
            return QList<int>{e->Left, e->Top, e->Width, e->Height};
        };
        EXPECT_EQ(geometry("ShaAppBg"), c.bg);
        EXPECT_EQ(geometry("lblApp"), c.caption);
        EXPECT_EQ(geometry("ShaApp"), c.strip);
        // Background, caption, strip from back to front.
        EXPECT_LT(el(w, "ShaAppBg", 1)->z, el(w, "lblApp", 1)->z);
        EXPECT_LT(el(w, "lblApp", 1)->z, el(w, "ShaApp", 1)->z);
        EXPECT_EQ(glngAppLabelIndex, 2);
    }
}

TEST_F(AppointmentBoxesTest, ColourZeroLeavesTheStripHiddenEvenWhenUnpaid)
{
    frmMain &w = openDay();
    w.bolShowApps = true;
    gsngXCell = 0;
    gsngYCell = 0;
    w.AddAppointmentLabel(QStringLiteral("Cut"), 2, 7, QString(), 0, false);
    const SceneElement *strip = el(w, "ShaApp", 1);
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->Visible);
    EXPECT_EQ(strip->FillStyle, vbFSSolid);
    EXPECT_TRUE(el(w, "ShaAppBg", 1)->Visible);
    EXPECT_EQ(el(w, "ShaAppBg", 1)->FillStyle, vbDownwardDiagonal);
}

TEST_F(AppointmentBoxesTest, WhileF1IsHeldBoxesAreSeeThroughWithABorderTwoWide)
{
    frmMain &w = openDay();
    book(60, QStringLiteral("09:00"), QStringLiteral("10:00"), {1});
    book(61, QStringLiteral("09:30"), QStringLiteral("10:30"), {1});
    setKeyDownForTests(vbKeyF1, true);
    w.ShowAppointments();
    setKeyDownForTests(vbKeyF1, false);
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(el(w, "ShaAppBg", n)->DrawMode, vbMergePenNot);
        EXPECT_EQ(el(w, "ShaAppBg", n)->BorderWidth, 2);
        EXPECT_EQ(el(w, "lblApp", n)->BackStyle, 0);
    }

    // Let go, the next drawing is opaque again.
    w.ShowAppointments();
    EXPECT_EQ(el(w, "ShaAppBg", 1)->DrawMode, vbCopyPen);
    EXPECT_EQ(el(w, "ShaAppBg", 1)->BorderWidth, 1);
    EXPECT_EQ(el(w, "lblApp", 1)->BackStyle, 1);
}
