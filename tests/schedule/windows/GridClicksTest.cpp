#include "MainWindowFixture.h"
#include "ScheduleLinkStubs.h"

#include "platform/forms/RichTextBox.h"
#include "quillmark/components/TextAPIs.h"
#include "quillmark/core/SkinColours.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QListWidget>
#include <QMouseEvent>

// Two resources, Ann (column 0) and Bob (column 1), on Wednesday 7 January 2026; rows of 240
// twips from 8 o'clock in quarter hours, columns of 1935 twips.
class GridClicksTest : public MainWindowTest
{
protected:
    frmMain &openDay()
    {
        exec(QStringLiteral("DELETE FROM tblEmployees"));
        addResource(1, QStringLiteral("Ann"), 1);
        addResource(2, QStringLiteral("Bob"), 2);
        gblnShowAppointments = true;
        frmMain &w = open();
        w.Calendar->setSelectedDate(QDate(2026, 1, 7));
        w.ChangeView(true, false);
        return w;
    }
    void book(int id, const QString &start, const QString &finish, int resource, int customer = 0)
    {
        const QDate day(2026, 1, 7);
        add().appointment({.id = id,
                           .day = day,
                           .start = QTime::fromString(start, QStringLiteral("HH:mm")),
                           .finish = QTime::fromString(finish, QStringLiteral("HH:mm")),
                           .resources = {resource},
                           .customers = customer ? QList<int>{customer} : QList<int>{}});
    }
    // A sale marker drawn at (left, top).
    static void marker(frmMain &w, int left, int top)
    {
        ScheduleSurface &s = w.PicSurface;
        if (!s.element(QStringLiteral("shaSale"), 0)) {
            SceneElement &t = s.design(SceneElement::Kind::Shape, QStringLiteral("shaSale"));
            t.Width = t.Height = 135;
            t.Visible = false;
        }
        SceneElement *e = s.Load(QStringLiteral("shaSale"), s.UBound(QStringLiteral("shaSale")) + 1);
        e->Left = left;
        e->Top = top;
        e->Visible = true;
    }
    static QString shortDate(const QDate &d) { return Format(VbDate::fromDate(d), QStringLiteral("Short Date")); }
    static const SceneElement *bg(frmMain &w, int i) { return w.PicSurface.element(QStringLiteral("ShaAppBg"), i); }
    static const SceneElement *caption(frmMain &w, int i) { return w.PicSurface.element(QStringLiteral("lblApp"), i); }

    ScheduleLinkStubs stubs;
};

TEST_F(GridClicksTest, PressOnAnEmptySlotHandsTheSlotToANewAppointment)
{
    struct Press
    {
        const char *what;
        float x, y;
        bool snap;
        bool opens;
        float xCell;
        double yCell;
        int resource;
    };
    const int H = 240;
    const Press presses[] = {
        {"on the grid's left edge", 0, 500, true, false, 0, 0, 0},
        {"first slot", 100, 10, true, true, 0, 0, 1},
        {"second column, sixth row", 1936, 5 * H + 1, true, true, 1, 5, 2},
        {"top edge of a row with snap", 1936, 3 * H, true, true, 1, 3, 2},
        {"strip right of the last column", 2 * 1935 + 10, 500, true, false, 0, 0, 0},
        {"top edge of a row without snap", 100, 3 * H, false, true, 0, 2.95, 1},
        {"top twentieth of a row without snap", 100, 3 * H + 11, false, true, 0, 3 + 11.0 / H - 0.05, 1},
    };
    frmMain &w = openDay();
    for (const Press &p : presses) {
        SCOPED_TRACE(p.what);
        stubs.opened.clear();
        gblnSnapToGrid = p.snap;
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmNote"), [](Form &f) { f.Hide(); });
        w.Pic_MouseDown(1, 0, p.x, p.y);
        if (!p.opens) {
            EXPECT_TRUE(stubs.opened.isEmpty());
            continue;
        }
        ASSERT_EQ(stubs.names(), QStringList{QStringLiteral("frmNote")});
        const auto &o = stubs.opened.first();
        EXPECT_TRUE(o.newAppointment);
        EXPECT_EQ(o.xCell, p.xCell);
        EXPECT_NEAR(o.yCell, p.yCell, 1e-4);
        EXPECT_EQ(o.link.resourceID, p.resource);
        EXPECT_EQ(o.link.date, shortDate(QDate(2026, 1, 7)));
        EXPECT_EQ(o.link.sharedAppID, 0);
        EXPECT_EQ(o.link.resources, w.GetResources());
    }
    gblnSnapToGrid = false;
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmNote"), [](Form &f) { f.Hide(); });
    w.Pic_MouseDown(1, 0, 100, 3 * H + 11);
    EXPECT_LT(gsngYCell, 3) << "the top twentieth of a row counts below it";
}

TEST_F(GridClicksTest, WeekViewColumnsAreDaysOfTheSelectedResource)
{
    frmMain &w = openDay();
    w.Check1->setChecked(true);
    w.lstEmployee->setCurrentRow(1);
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmNote"), [](Form &f) { f.Hide(); });
    w.Pic_MouseDown(1, 0, 100, 10);
    w.Pic_MouseDown(1, 0, 2 * CellWidth + 100, 10);
    ASSERT_EQ(stubs.opened.size(), 2);
    EXPECT_EQ(stubs.opened.at(0).link.date, shortDate(QDate(2026, 1, 4)));
    EXPECT_EQ(stubs.opened.at(1).link.date, shortDate(QDate(2026, 1, 6)));
    EXPECT_EQ(stubs.opened.at(0).link.resourceID, 2);
}

TEST_F(GridClicksTest, PressInTheZoneOfOneBoxSelectsAndOpensIt)
{
    book(10, QStringLiteral("09:00"), QStringLiteral("10:00"), 2);
    frmMain &w = openDay();
    const SceneElement *label = caption(w, 1);
    ASSERT_EQ(label->Left, 2078);
    ASSERT_EQ(label->Top, 995);
    ASSERT_EQ(label->Left + label->Width, 3861);
    ASSERT_EQ(label->Top + label->Height, 1905);
    struct Press
    {
        float x, y;
        bool box;
    };
    // 155 twips left of and above the caption, 55 right of and below it, the edges outside.
    for (const Press &p : {Press{1924, 1400, true}, Press{1923, 1400, false}, Press{3000, 841, true},
                           Press{3000, 840, false}, Press{3000, 1959, true}, Press{3000, 1960, false}}) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(p.x).arg(p.y).toStdString());
        stubs.opened.clear();
        glngSelectedAppIndex = 0;
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmNote"), [](Form &f) { f.Hide(); });
        w.Pic_MouseDown(1, 0, p.x, p.y);
        ASSERT_EQ(stubs.opened.size(), 1);
        EXPECT_EQ(stubs.opened.first().newAppointment, !p.box);
        EXPECT_EQ(stubs.opened.first().link.sharedAppID, p.box ? 10 : 0);
        EXPECT_EQ(glngSelectedAppIndex, p.box ? 1 : 0);
    }
}

TEST_F(GridClicksTest, OpeningABoxHandsItsOwnColumnAndCellsToTheEditor)
{
    book(10, QStringLiteral("09:00"), QStringLiteral("10:00"), 2);
    struct Case
    {
        const char *what;
        int cellWidth;
        bool week;
        QString column;
        float xCell;
    };
    // At 145 twips a box's caption starts so far into its column that dividing its left edge by
    // the width would give the next column.
    for (const Case &c : {Case{"day view", 1935, false, QStringLiteral("1"), 1},
                          Case{"day view zoomed narrow", 145, false, QStringLiteral("1"), 1},
                          Case{"week view: the resource's list index", 1935, true, QStringLiteral("1"), 3}}) {
        SCOPED_TRACE(c.what);
        CellWidth = c.cellWidth;
        frmMain &w = openDay();
        if (c.week) {
            w.Check1->setChecked(true);
            w.lstEmployee->setCurrentRow(1);
        }
        w.ChangeView(true, false);
        ASSERT_EQ(w.PicSurface.Count(QStringLiteral("lblApp")), 2);
        stubs.opened.clear();
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmNote"), [](Form &f) { f.Hide(); });
        w.lblApp_DblClick(1);
        ASSERT_EQ(stubs.opened.size(), 1);
        const auto &o = stubs.opened.first();
        const SceneElement *label = caption(w, 1);
        EXPECT_FALSE(o.newAppointment);
        EXPECT_EQ(o.sharedAppID, 10);
        EXPECT_EQ(o.link.sharedAppID, 10);
        EXPECT_EQ(o.appColumn, c.column);
        EXPECT_EQ(o.xCell, c.xCell);
        EXPECT_EQ(o.topCell, CStr(double(label->Top) / CellHeight));
        EXPECT_EQ(o.cellSpan, CStr(double(label->Height) / CellHeight));
        EXPECT_EQ(o.link.resourceID, 2);
        EXPECT_EQ(o.link.date, shortDate(QDate(2026, 1, 7)));
        EXPECT_EQ(glngOpenedAppLabel, 1);
        Form::DiscardAll();
        flushDeletedWindows();
    }
}

TEST_F(GridClicksTest, SeveralHitsOrASaleMarkerOpenTheSlotChooser)
{
    book(10, QStringLiteral("09:00"), QStringLiteral("10:00"), 2);
    book(11, QStringLiteral("09:00"), QStringLiteral("10:00"), 2);
    book(12, QStringLiteral("13:00"), QStringLiteral("14:00"), 2);
    frmMain &w = openDay();
    marker(w, 3000, 4650); // just above box 12 (13:00 is row 20: its caption's top is 4835)
    marker(w, 500, 4000);  // alone in Ann's column
    struct Press
    {
        const char *what;
        float x, y;
        int resource;
    };
    for (const Press &p : {Press{"two boxes", 3000, 1400, 2}, Press{"a box and a marker", 3000, 4700, 2},
                           Press{"a marker alone", 550, 4050, 1}}) {
        SCOPED_TRACE(p.what);
        stubs.opened.clear();
        int shown = 0;
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmChooseApp"), [&](Form &f) {
            ++shown;
            f.Hide();
        });
        w.Pic_MouseDown(1, 0, p.x, p.y);
        ASSERT_EQ(stubs.names(), QStringList{QStringLiteral("frmChooseApp")});
        const auto &o = stubs.opened.first();
        EXPECT_EQ(o.link.resourceID, p.resource);
        EXPECT_EQ(o.link.date, shortDate(QDate(2026, 1, 7)));
        const int entry = CLng(p.y / 240.0 * 3) + 8 * 12;
        EXPECT_EQ(o.link.fromTime, gstrTimes.at(entry));
        EXPECT_EQ(shown, 1);
        EXPECT_FALSE(stubs.windows.last() && stubs.windows.last()->IsLoaded()) << "unloaded after the press";
    }
    // 1400 twips is 17.5 rows of 5 minutes: the half goes to the even 18, 9:30.
    EXPECT_EQ(gstrTimes.at(CLng(1400 / 240.0 * 3) + 96), gstrTimes.at(9 * 12 + 6));

    // A chooser that opened its only row itself is not shown.
    stubs.opened.clear();
    stubs.nextTag = QStringLiteral("Unload");
    MsgBoxScript noModal;
    w.Pic_MouseDown(1, 0, 3000, 1400);
    ASSERT_EQ(stubs.opened.size(), 1);
    EXPECT_TRUE(noModal.modalsShown().isEmpty());
    EXPECT_FALSE(stubs.windows.last() && stubs.windows.last()->IsLoaded());
}

TEST_F(GridClicksTest, WeekViewChooserTakesTheColumnFiveTwipsRight)
{
    frmMain &w = openDay();
    w.Check1->setChecked(true);
    w.lstEmployee->setCurrentRow(0);
    marker(w, CellWidth, 1000);
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmChooseApp"), [](Form &f) { f.Hide(); });
    w.Pic_MouseDown(1, 0, float(CellWidth - 3), 1050);
    ASSERT_EQ(stubs.names(), QStringList{QStringLiteral("frmChooseApp")});
    EXPECT_EQ(stubs.opened.first().link.date, shortDate(QDate(2026, 1, 5)));
    EXPECT_EQ(stubs.opened.first().link.resourceID, 1);
}

TEST_F(GridClicksTest, EditorIsShownAgainAfterGoingBackFromCheckoutThenUnloaded)
{
    frmMain &w = openDay();
    int shows = 0;
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmNote"), [&](Form &f) {
        if (++shows == 1)
            f.Tag = QStringLiteral("BackFromSales");
        f.Hide();
    });
    w.Pic_MouseDown(1, 0, 100, 10);
    EXPECT_EQ(shows, 2);
    ASSERT_EQ(stubs.windows.size(), 1);
    EXPECT_FALSE(stubs.windows.first() && stubs.windows.first()->IsLoaded());
}

TEST_F(GridClicksTest, ViewOnlyUsersAndAHeldViewKeyReachNoEditor)
{
    book(10, QStringLiteral("09:00"), QStringLiteral("10:00"), 2);
    frmMain &w = openDay();
    gintUserPermission = 4;
    {
        const QString refusal = QStringLiteral("You do not have permission to edit data, please consult your system "
                                               "administrator.");
        MsgBoxScript script;
        script.expect(refusal, vbOK).expect(refusal, vbOK);
        w.Pic_MouseDown(1, 0, 100, 10);
        w.lblApp_DblClick(1);
        EXPECT_EQ(script.pending(), 0);
    }
    gintUserPermission = 1;
    w.bolViewKeyHeld = true;
    glngSelectedAppIndex = 0;
    MsgBoxScript script;
    w.Pic_MouseDown(1, 0, 100, 10);
    w.Pic_MouseDown(1, 0, 3000, 1400);
    w.lblApp_Click(1);
    w.lblApp_DblClick(1);
    EXPECT_TRUE(stubs.opened.isEmpty());
    EXPECT_EQ(glngSelectedAppIndex, 0);
}

TEST_F(GridClicksTest, DragScrollsAFewUnitsPerMoveWithinTheBars)
{
    CellWidth = 6000;
    frmMain &w = openDay();
    ASSERT_FALSE(w.VScroll->isHidden());
    ASSERT_FALSE(w.HScroll->isHidden());
    w.Pic_MouseDown(2, 0, 1000, 1000);
    w.Pic_MouseMove(2, 0, 9000, 9000); // far in one move
    EXPECT_EQ(w.VScroll->Value(), 3);
    EXPECT_EQ(w.HScroll->Value(), 2);
    w.Pic_MouseMove(1, 1, 9001, 9001); // the left button with Shift drags too
    EXPECT_EQ(w.VScroll->Value(), 6);
    EXPECT_EQ(w.HScroll->Value(), 4);
    w.Pic_MouseMove(1, 0, 9500, 9500); // the left button alone does not
    EXPECT_EQ(w.VScroll->Value(), 6);
    w.Pic_MouseMove(2, 0, 9000, 9000);
    w.Pic_MouseMove(2, 0, 8000, 8000);
    w.Pic_MouseMove(2, 0, 7000, 7000); // below the bars' minimum: refused, the state follows the bar
    EXPECT_EQ(w.VScroll->Value(), 0);
    EXPECT_EQ(w.HScroll->Value(), 0);
    w.Pic_MouseMove(2, 0, 8000, 8000);
    EXPECT_EQ(w.VScroll->Value(), 3);
}

TEST_F(GridClicksTest, TooltipShowsTheSlotsTimeAndResourceOrDay)
{
    frmMain &w = openDay();
    gblnSnapToGrid = true;
    w.Pic_MouseMove(0, 0, 1936, 2 * 240 + 100); // Bob, row 2: 8:30
    EXPECT_EQ(w.Pic->toolTip(), gstrTimes.at(8 * 12 + 6) + QStringLiteral(" Bob"));
    w.Pic_MouseMove(0, 0, 2 * 1935 + 50, 100); // right of the last column: unchanged
    EXPECT_EQ(w.Pic->toolTip(), gstrTimes.at(8 * 12 + 6) + QStringLiteral(" Bob"));

    w.Check1->setChecked(true);
    w.lstEmployee->setCurrentRow(0);
    w.Pic_MouseMove(0, 0, 100, 100);
    EXPECT_EQ(w.Pic->toolTip(), gstrTimes.at(8 * 12) + QLatin1Char(' ') + shortDate(QDate(2026, 1, 4)));
}

TEST_F(GridClicksTest, HeaderClickOpensTheTillReconciliationOfItsResourceAndDay)
{
    frmMain &w = openDay();
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmResourceSummary"), [](Form &f) { f.Hide(); });
    w.lblHeader_Click(1);
    w.Check1->setChecked(true);
    w.lstEmployee->setCurrentRow(0);
    w.lblHeader_Click(2);
    ASSERT_EQ(stubs.opened.size(), 2);
    EXPECT_EQ(stubs.opened.at(0).link.resourceID, 2);
    EXPECT_EQ(stubs.opened.at(0).link.resourceName, QStringLiteral("Bob"));
    EXPECT_EQ(stubs.opened.at(0).link.date, shortDate(QDate(2026, 1, 7)));
    EXPECT_EQ(stubs.opened.at(1).link.resourceID, 1);
    EXPECT_EQ(stubs.opened.at(1).link.resourceName, QStringLiteral("Ann"));
    EXPECT_EQ(stubs.opened.at(1).link.date, shortDate(QDate(2026, 1, 6)));
}

TEST_F(GridClicksTest, MouseOnTheWidgetsReachesGridBoxesAndHeaders)
{
    book(10, QStringLiteral("09:00"), QStringLiteral("10:00"), 2);
    frmMain &w = openDay();
    auto send = [](QWidget *target, QEvent::Type type, int twipsX, int twipsY) {
        const QPointF pos(twipsX / 15.0, twipsY / 15.0);
        QMouseEvent e(type, pos, target->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmNote"), [](Form &f) { f.Hide(); });
    script.onModal(QStringLiteral("frmResourceSummary"), [](Form &f) { f.Hide(); });
    // A click on the caption selects the box; a double click opens it.
    send(w.Pic, QEvent::MouseButtonPress, 2500, 1200);
    send(w.Pic, QEvent::MouseButtonRelease, 2500, 1200);
    EXPECT_EQ(glngSelectedAppIndex, 1);
    EXPECT_TRUE(stubs.opened.isEmpty());
    send(w.Pic, QEvent::MouseButtonDblClick, 2500, 1200);
    send(w.Pic, QEvent::MouseButtonRelease, 2500, 1200);
    ASSERT_EQ(stubs.names(), QStringList{QStringLiteral("frmNote")});
    EXPECT_EQ(stubs.opened.first().link.sharedAppID, 10);
    // A press on the box's background reaches the grid: it opens the box at once.
    send(w.Pic, QEvent::MouseButtonPress, 1980, 1200);
    ASSERT_EQ(stubs.opened.size(), 2);
    EXPECT_EQ(stubs.opened.last().link.sharedAppID, 10);
    // A header.
    send(w.PicHeader, QEvent::MouseButtonPress, 100, 100);
    send(w.PicHeader, QEvent::MouseButtonRelease, 100, 100);
    ASSERT_EQ(stubs.opened.size(), 3);
    EXPECT_EQ(stubs.opened.last().window, QStringLiteral("frmResourceSummary"));
    EXPECT_EQ(stubs.opened.last().link.resourceID, 1);
}

TEST_F(GridClicksTest, SelectingABoxBordersItRedAndShowsItsDetailsIn12HourHours)
{
    exec(QStringLiteral("INSERT INTO tblCustomers (ID, FirstName, LastName, Mobile) VALUES (30, 'Cat', 'Lee', '555')"));
    book(10, QStringLiteral("13:05"), QStringLiteral("14:30"), 2, 30);
    book(11, QStringLiteral("09:45"), QStringLiteral("10:00"), 1, 30);
    frmMain &w = openDay();
    ASSERT_EQ(caption(w, 1)->Tag, QStringLiteral("10"));
    const std::uint32_t red = SkinRGB(255, 0, 0), blue = SkinRGB(0, 0, 255);

    w.lblApp_Click(1);
    EXPECT_EQ(bg(w, 1)->BorderColor, red);
    EXPECT_EQ(glngSelectedAppIndex, 1);
    const QString first = GetTextLine(*w.txtAppDetails, 0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("1:05 - 2:30"))) << qPrintable(first);
    EXPECT_FALSE(w.txtAppDetails->Text().contains(QStringLiteral("13:05")));
    w.txtAppDetails->setSelStart(2);
    EXPECT_TRUE(w.txtAppDetails->SelUnderline()) << "the first line is underlined";
    w.txtAppDetails->setSelStart(w.txtAppDetails->LineIndex(2) + 1);
    EXPECT_FALSE(w.txtAppDetails->SelUnderline());

    w.lblApp_Click(1); // again: stays red
    EXPECT_EQ(bg(w, 1)->BorderColor, red);
    w.lblApp_Click(2);
    EXPECT_EQ(bg(w, 1)->BorderColor, blue);
    EXPECT_EQ(bg(w, 2)->BorderColor, red);
    EXPECT_EQ(bg(w, 2)->BorderWidth, 1);
    EXPECT_TRUE(GetTextLine(*w.txtAppDetails, 0).startsWith(QStringLiteral("09:45 - 10:00")));
    EXPECT_TRUE(stubs.opened.isEmpty());
}

TEST_F(GridClicksTest, DetailsFollowTheirAppointmentThroughARedrawOrEmptyWhenItIsGone)
{
    exec(QStringLiteral("INSERT INTO tblCustomers (ID, FirstName, LastName, Mobile) VALUES (30, 'Cat', 'Lee', '555')"));
    book(10, QStringLiteral("13:05"), QStringLiteral("14:30"), 2, 30);
    book(11, QStringLiteral("09:45"), QStringLiteral("10:00"), 1, 30);
    frmMain &w = openDay();
    const auto boxOf = [&](int id) {
        for (int i : w.PicSurface.indexes(QStringLiteral("lblApp")))
            if (i > 0 && caption(w, i)->Tag == QString::number(id))
                return i;
        return 0;
    };
    const auto details = [&] { return GetTextLine(*w.txtAppDetails, 0); };
    w.lblApp_Click(boxOf(10));
    ASSERT_TRUE(details().startsWith(QStringLiteral("1:05 - 2:30")));

    // Moved by another window (a later time, the other resource): the redraw shows it afresh,
    // selected where it now is.
    exec(QStringLiteral("UPDATE tblAppTimes SET [TimeStamp] = ?, Duration = ? WHERE SharedAppID = 10"),
         {QTime(15, 0), QTime(15, 30)});
    exec(QStringLiteral("UPDATE tblAppResources SET ResourceID = 1 WHERE SharedAppID = 10"));
    w.ChangeView(false, false);
    ASSERT_NE(boxOf(10), 0);
    EXPECT_TRUE(details().startsWith(QStringLiteral("3:00 - 3:30"))) << qPrintable(details());
    EXPECT_EQ(glngSelectedAppIndex, boxOf(10));
    EXPECT_EQ(bg(w, boxOf(10))->BorderColor, SkinRGB(255, 0, 0));

    // Moved to another day: no box shows it, so the pane is empty.
    exec(QStringLiteral("UPDATE tblAppTimes SET RealDate = ?, DateStamp = ? WHERE SharedAppID = 10"),
         {QDate(2026, 1, 8), QDate(2026, 1, 8)});
    w.ChangeView(false, false);
    EXPECT_TRUE(w.txtAppDetails->Text().trimmed().isEmpty()) << qPrintable(w.txtAppDetails->Text());
    EXPECT_EQ(glngSelectedAppIndex, 0);

    // Cancelled: its rows are gone, and so are its details.
    w.lblApp_Click(boxOf(11));
    ASSERT_TRUE(details().startsWith(QStringLiteral("09:45 - 10:00")));
    ClsBusLogic().DeleteAppointmentData(11);
    w.ChangeView(false, false);
    EXPECT_EQ(boxOf(11), 0);
    EXPECT_TRUE(w.txtAppDetails->Text().trimmed().isEmpty()) << qPrintable(w.txtAppDetails->Text());

    // Another day chosen in the calendar takes the details along too.
    book(12, QStringLiteral("11:00"), QStringLiteral("11:30"), 2, 30);
    w.ChangeView(false, false);
    w.lblApp_Click(boxOf(12));
    ASSERT_FALSE(w.txtAppDetails->Text().trimmed().isEmpty());
    w.Calendar->setSelectedDate(QDate(2026, 1, 9));
    w.Calendar_DateClick();
    EXPECT_TRUE(w.txtAppDetails->Text().trimmed().isEmpty());
}

TEST(TextAPIsTest, GetTextLineKeepsToTheBoxsLines)
{
    RichTextBox box;
    box.resize(400, 200);
    box.setText(QStringLiteral("  first line  \r\nsecond\r\nlast"));
    EXPECT_EQ(GetTextLineCount(box), 3);
    EXPECT_EQ(GetTextLine(box, 0), QStringLiteral("first line"));
    EXPECT_EQ(GetTextLine(box, 1), QStringLiteral("second"));
    EXPECT_EQ(GetTextLine(box, -1), QStringLiteral("first line"));
    EXPECT_EQ(GetTextLine(box, 7), QStringLiteral("last"));
}
