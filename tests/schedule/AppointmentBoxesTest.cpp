#include "MainWindowFixture.h"

#include "quillmark/core/SkinColours.h"
#include "quillmark/core/Skins.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QCalendarWidget>
#include <QLabel>

class AppointmentBoxesTest : public MainWindowTest
{
protected:
    void book(int id, const QString &start, const QString &finish, QList<int> resources, int colour = 0,
              const QDate &day = QDate(2026, 1, 7))
    {
        exec(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, [TimeStamp], Duration, RealDate, ReminderColor, "
                            "[Type]) VALUES (?, ?, ?, ?, ?, 1)"),
             {id, QTime::fromString(start, QStringLiteral("HH:mm")), QTime::fromString(finish, QStringLiteral("HH:mm")),
              day, colour});
        for (int r : resources)
            exec(QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (?, ?)"), {id, r});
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
    book(10, QStringLiteral("09:00"), QStringLiteral("10:00"), {2}, 0x0000FF);
    book(11, QStringLiteral("09:30"), QStringLiteral("10:05"), {2});
    w.ShowAppointments();

    ASSERT_EQ(tags(w), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
    EXPECT_EQ(glngAppLabelIndex, 3);
    const int W = CellWidth, H = CellHeight;
    struct Expect
    {
        int n;
        int top;     // twips of the start row
        int height;  // twips of the box
    };
    // 9:00 is row 4; 9:30 is row 6; 10:05 lies a third of a row below row 8.
    for (const Expect &e : {Expect{1, 4 * H, 4 * H}, Expect{2, 6 * H, int((8 + 1.0f / 3 - 6) * H)}}) {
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
        EXPECT_EQ(caption->Caption, ClsBusLogic().AppContent(caption->Tag.toInt()));
        EXPECT_EQ(bg->FillColor, SkinColToLong(QStringLiteral("Blue"), true));
        EXPECT_LT(bg->z, caption->z);
    }
    // The strip shows only with a reminder colour; the later box lies on top of the earlier.
    EXPECT_TRUE(el(w, "ShaApp", 1)->Visible == w.bolShowApps);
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
    exec(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, Duration, RealDate, [Type]) VALUES (25, ?, ?, 2)"),
         {QTime(10, 0), QDate(2026, 1, 7)});                                    // a sale
    exec(QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (25, 1)"));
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
