#include "SalesWindowsFixture.h"

#include "quillmark/appointments/windows/NoteWindows.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/sales/windows/frmGSList.h"

#include "platform/grid/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using TB = RecordEditorToolbar;

class frmGSTest : public SalesWindowsTest
{
protected:
    frmGS &openWith(int id)
    {
        frmGS::glngNewGSID = id;
        frmGS &w = frmGS::instance();
        w.Show();
        return w;
    }
    // New, then the title, description, price and time typed.
    static void fillNew(frmGS &w, const QString &title, const QString &description, const QString &price,
                        const QString &time = QStringLiteral("1:00"))
    {
        press(*w.Toolbar, TB::New);
        w.setBoxText(0, title);
        w.setBoxText(1, description);
        w.setBoxText(2, price);
        w.setBoxText(4, time);
    }
    QVariant column(const char *name, int id)
    {
        return value(QStringLiteral("SELECT %1 FROM tblGS WHERE ID = ?").arg(QString::fromLatin1(name)), {id});
    }
    // Refuses every later write to the catalogue, as a record another user holds does.
    void refuseWrites()
    {
        exec("CREATE TRIGGER refuse_gs_update BEFORE UPDATE ON tblGS BEGIN SELECT RAISE(ABORT, 'locked'); END");
        exec("CREATE TRIGGER refuse_gs_insert BEFORE INSERT ON tblGS BEGIN SELECT RAISE(ABORT, 'locked'); END");
    }
    const QString conflict = QStringLiteral("A conflict occured, two user must be editing the same record");
};

} // namespace

TEST_F(frmGSTest, TimesAreStoredAsHoursColonMinutesWithoutLeadingZeros)
{
    frmGS &w = openWith(0);
    EXPECT_EQ(flags(*w.Toolbar), "N----") << "opened without an item: Empty";
    const struct
    {
        const char *typed, *stored;
    } cases[] = {{"0.5", "0:5"}, {"1.30", "1:30"}, {"01:05", "1:5"}, {"23:59", "23:59"}};
    for (const auto &c : cases) {
        fillNew(w, "Cut", "A haircut", "25", c.typed);
        press(*w.Toolbar, TB::Save);
        const int id = frmGS::glngNewGSID;
        ASSERT_GT(id, 1) << c.typed;
        EXPECT_EQ(column("GSTime", id).toString(), c.stored) << c.typed;
        EXPECT_EQ(w.BoxText(4), c.stored) << "the new item is shown as stored";
        EXPECT_EQ(flags(*w.Toolbar), "NE-4-") << "Browse on the new item";
    }
    EXPECT_EQ(column("GSPrice", frmGS::glngNewGSID).toDouble(), 25.0);
    EXPECT_EQ(column("Active", frmGS::glngNewGSID).toInt(), 1) << "the column's default";
    EXPECT_EQ(w.lblStatus->text(), "ACTIVE");
    EXPECT_EQ(w.Toolbar->PictureName(TB::Fourth), "Deactivate.gif");
}

TEST_F(frmGSTest, ATimeThatIsNoTimeOfDayAsksFirst)
{
    addItem(5, "Wax");
    exec("UPDATE tblGS SET GSTime = '0:45' WHERE ID = 5");
    frmGS &w = openWith(0);
    const int before = value("SELECT Count(*) FROM tblGS").toInt();
    {
        MsgBoxScript script;
        script.expect("The G/S Time:\"soon\" is not in the correct Hour:Minute format, continue to save?", vbNo);
        fillNew(w, "Cut", "A haircut", "25", "soon");
        press(*w.Toolbar, TB::Save);
    }
    EXPECT_EQ(value("SELECT Count(*) FROM tblGS").toInt(), before) << "No: nothing is saved";
    EXPECT_EQ(flags(*w.Toolbar), "N-S-C") << "still New, with the input";
    EXPECT_EQ(w.BoxText(0), "Cut");

    const struct
    {
        const char *typed;
        const char *stored; // a new item
    } cases[] = {{"", ""}, {"soon", "0:00"}, {"25:00", "0:00"}};
    for (const auto &c : cases) {
        MsgBoxScript script;
        script.expect(QStringLiteral("The G/S Time:\"%1\" is not").arg(c.typed), vbYes);
        fillNew(w, "Cut", "A haircut", "25", c.typed);
        press(*w.Toolbar, TB::Save);
        EXPECT_EQ(column("GSTime", frmGS::glngNewGSID).toString(), c.stored) << c.typed;
    }

    // An edited item keeps its time when the word is saved; an emptied one is written empty.
    frmGS::glngNewGSID = 5;
    int id = 5;
    w.ShowGS(id);
    for (const auto &c : {std::pair{"soon", "0:45"}, std::pair{"", ""}}) {
        press(*w.Toolbar, TB::Edit);
        w.setBoxText(4, c.first);
        MsgBoxScript script;
        script.expect("is not in the correct Hour:Minute format", vbYes);
        press(*w.Toolbar, TB::Save);
        EXPECT_EQ(column("GSTime", 5).toString(), c.second) << c.first;
    }
}

TEST_F(frmGSTest, TitleDescriptionAndANonZeroPriceAreRequired)
{
    frmGS &w = openWith(0);
    const int before = value("SELECT Count(*) FROM tblGS").toInt();
    {
        MsgBoxScript script;
        script.expect("You must enter the Title.", vbOK)
            .expect("You must enter the Description.", vbOK)
            .expect("You must enter a valid Price", vbOK);
        fillNew(w, "", "", "0");
        press(*w.Toolbar, TB::Save);
        ASSERT_EQ(script.shown().size(), 3);
        EXPECT_EQ(script.shown().at(0).title, "No Title");
        EXPECT_EQ(script.shown().at(1).title, "No Description");
        EXPECT_EQ(script.shown().at(2).title, "No Price");
    }
    for (const char *price : {"0", "0.00", "abc", ""}) {
        MsgBoxScript script;
        script.expect("You must enter a valid Price", vbOK);
        fillNew(w, "Cut", "A haircut", price);
        press(*w.Toolbar, TB::Save);
    }
    EXPECT_EQ(value("SELECT Count(*) FROM tblGS").toInt(), before);
    EXPECT_EQ(flags(*w.Toolbar), "N-S-C");

    fillNew(w, "Voucher", "A refund", "-5");
    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(column("GSPrice", frmGS::glngNewGSID).toDouble(), -5.0);
    EXPECT_EQ(w.BoxText(2), "-5");
}

TEST_F(frmGSTest, APriceWhoseGroupingSymbolsStandAmissIsNoPrice)
{
    frmGS &w = openWith(0);
    const struct
    {
        const char *typed;
        double stored; // 0: refused
    } cases[] = {{"49,90", 0}, {"1,049.90", 1049.9}, {"1,04", 0}, {"49.90", 49.9}};
    for (const auto &c : cases) {
        const int before = value("SELECT Count(*) FROM tblGS").toInt();
        MsgBoxScript script;
        if (c.stored == 0)
            script.expect("You must enter a valid Price", vbOK);
        fillNew(w, "Cut", "A haircut", c.typed);
        press(*w.Toolbar, TB::Save);
        if (c.stored == 0) {
            EXPECT_EQ(value("SELECT Count(*) FROM tblGS").toInt(), before) << c.typed;
            press(*w.Toolbar, TB::Cancel);
        } else {
            EXPECT_EQ(column("GSPrice", frmGS::glngNewGSID).toDouble(), c.stored) << c.typed;
        }
    }
}

TEST_F(frmGSTest, ViewersOnlySeeTheMessage)
{
    addItem(5, "Wax");
    gintUserPermission = 4;
    frmGS &w = openWith(5);
    ASSERT_EQ(flags(*w.Toolbar), "NE-4-");
    MsgBoxScript script;
    for (int button : {TB::New, TB::Edit, TB::Fourth}) {
        script.expect("You only have permission view data.", vbOK);
        press(*w.Toolbar, button);
        EXPECT_EQ(flags(*w.Toolbar), "NE-4-") << button;
    }
    // Save, reached while the flag is on (a level changed while editing), refuses too.
    w.Toolbar->setFlagOnly(TB::Save, true);
    script.expect("You only have permission view data.", vbOK);
    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(column("Active", 5).toInt(), 1);
    EXPECT_EQ(w.BoxText(0), "Wax");
    EXPECT_FALSE(w.txtServiceDet(0)->isEnabled());
}

TEST_F(frmGSTest, ToolbarAreasChooseTheirButtonAndFindIsBarredWhileAdding)
{
    addItem(5, "Wax");
    frmGS &w = openWith(5);
    const struct
    {
        double x, y;
        int hover; // -1: the position does nothing
    } cases[] = {{2500, 89, -1},          {2500, 90, TB::New},     {2500, 570, TB::New},    {2500, 571, -1},
                 {920, 300, -1},          {921, 300, TB::Find},    {2180, 300, TB::Find},   {2181, 300, TB::New},
                 {3460, 300, TB::New},    {3461, 300, TB::Edit},   {4735, 300, TB::Edit},   {4736, 300, TB::Save},
                 {6015, 300, TB::Save},   {6016, 300, TB::Fourth}, {7290, 300, TB::Fourth}, {7291, 300, TB::Cancel},
                 {8568, 300, TB::Cancel}, {8569, 300, -1}};
    for (const auto &c : cases) {
        w.Toolbar->setHoverIndex(c.hover < 0 ? TB::Edit : (c.hover == TB::Find ? TB::Cancel : TB::Find));
        const int before = w.Toolbar->HoverIndex();
        w.Toolbar->Pointer(0, c.x, c.y);
        EXPECT_EQ(w.Toolbar->HoverIndex(), c.hover < 0 ? before : c.hover) << c.x << "," << c.y;
    }

    // Opened to add an item for the appointment editor, Find is never chosen.
    w.Unload();
    frmGS::AddingNew = true;
    frmGS &adding = openWith(0);
    EXPECT_EQ(flags(*adding.Toolbar), "N-S-C");
    EXPECT_EQ(adding.Toolbar->PictureName(TB::Find), "Search0.gif");
    adding.Toolbar->setHoverIndex(TB::New);
    adding.Toolbar->Pointer(1, 1500, 300);
    EXPECT_EQ(adding.Toolbar->HoverIndex(), TB::New);
    EXPECT_EQ(adding.Toolbar->PictureName(TB::Find), "Search0.gif");
}

TEST_F(frmGSTest, AddingNewHandsTheSavedItemToTheAppointmentEditor)
{
    frmNote &note = frmNote::instance();
    note.lngServiceID = 0;
    MsgBoxScript script;
    script.onModal("frmGS", [](Form &f) {
        auto &w = static_cast<frmGS &>(f);
        EXPECT_EQ(flags(*w.Toolbar), "N-S-C") << "opens on a new, empty item";
        EXPECT_TRUE(w.txtServiceDet(0)->isEnabled());
        w.setBoxText(0, "Colour");
        w.setBoxText(1, "Full colour");
        w.setBoxText(2, "$1,200.50");
        w.setBoxText(4, "2.15");
        w.setBoxText(5, "C1");
        press(*w.Toolbar, TB::Save); // hides the window
    });
    NoteWindowRequest request;
    request.AddingNew = true;
    ShowNoteWindow("frmGS", note, request);
    const int id = note.lngServiceID;
    ASSERT_GT(id, 1);
    EXPECT_EQ(column("GSTitle", id).toString(), "Colour");
    EXPECT_EQ(column("GSPrice", id).toDouble(), 1200.5);
    EXPECT_EQ(column("GSTime", id).toString(), "2:15");
    EXPECT_EQ(column("GSCode", id).toString(), "C1");
    EXPECT_FALSE(frmGS::AddingNew) << "set back after the window closed";
    EXPECT_EQ(frmGS::glngNewGSID, 0) << "unloading forgets the item";

    // Closed without saving: nothing is handed back.
    note.lngServiceID = 0;
    script.onModal("frmGS", [](Form &f) { f.Hide(); });
    ShowNoteWindow("frmGS", note, request);
    EXPECT_EQ(note.lngServiceID, 0);
}

TEST_F(frmGSTest, ShowingEditingAndCancelling)
{
    addItem(5, "Wax", "W1");
    exec("UPDATE tblGS SET GSTime = NULL, GSPrice = 12.5 WHERE ID = 5");
    frmGS &w = openWith(5);
    EXPECT_EQ(w.txtGSName->text(), "Wax");
    EXPECT_EQ(w.BoxText(2), "12.5") << "a plain number";
    EXPECT_EQ(w.BoxText(4), "") << "Null leaves the box as it was";
    EXPECT_EQ(w.BoxText(5), "W1");

    press(*w.Toolbar, TB::Edit);
    EXPECT_EQ(flags(*w.Toolbar), "-ES4C");
    EXPECT_TRUE(w.txtServiceDet(1)->isEnabled());
    EXPECT_FALSE(w.txtServiceDet(3)->isEnabled()) << "the item count is never edited";
    w.setBoxText(0, "Leg wax");
    press(*w.Toolbar, TB::Cancel);
    EXPECT_EQ(w.BoxText(0), "Wax") << "Cancel in Edit reads the item again";
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");

    press(*w.Toolbar, TB::Edit);
    w.setBoxText(0, "Leg wax");
    w.setBoxText(4, "0.30");
    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(column("GSTitle", 5).toString(), "Leg wax");
    EXPECT_EQ(column("GSTime", 5).toString(), "0:30");
    EXPECT_EQ(w.BoxText(4), "0:30") << "the edited item keeps the typed text, its dots replaced";
    EXPECT_EQ(w.txtGSName->text(), "Wax") << "the heading keeps the title shown before the edit";
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");

    press(*w.Toolbar, TB::New);
    EXPECT_EQ(w.Toolbar->PictureName(TB::Fourth), "Activate0.gif");
    press(*w.Toolbar, TB::Cancel);
    EXPECT_EQ(flags(*w.Toolbar), "N----") << "Cancel in New: Empty";
    EXPECT_EQ(w.BoxText(0), "");
    EXPECT_EQ(frmGS::glngNewGSID, 5);
}

TEST_F(frmGSTest, ToggleActiveInvertsAndReportsAFailedWrite)
{
    addItem(1 + 4, "Wax");
    exec("UPDATE tblGS SET Active = NULL WHERE ID = 5");
    frmGS &w = openWith(5);
    EXPECT_EQ(w.lblStatus->text(), "INACTIVE") << "Null";
    MsgBoxScript script;
    script.expect("This Good/Service will now be set INACTIVE.", vbOK);
    press(*w.Toolbar, TB::Fourth);
    EXPECT_EQ(column("Active", 5).toInt(), 0);
    EXPECT_EQ(w.lblStatus->text(), "INACTIVE");
    script.expect("This Good/Service will now be reset to ACTIVE.", vbOK);
    press(*w.Toolbar, TB::Fourth);
    EXPECT_EQ(column("Active", 5).toInt(), 1);
    EXPECT_EQ(w.lblStatus->text(), "ACTIVE");
    EXPECT_EQ(w.Toolbar->Prefix, "De");

    // The built-in item is treated like any other.
    frmGS::glngNewGSID = 1;
    script.expect("will now be set INACTIVE.", vbOK);
    press(*w.Toolbar, TB::Fourth);
    EXPECT_EQ(column("Active", 1).toInt(), 0);

    // A write that fails is reported; the label stays.
    frmGS::glngNewGSID = 5;
    refuseWrites();
    script.expect("will now be set INACTIVE.", vbOK).expect(conflict, vbOK);
    press(*w.Toolbar, TB::Fourth);
    EXPECT_EQ(w.lblStatus->text(), "INACTIVE") << "from item 1";
    EXPECT_EQ(column("Active", 5).toInt(), 1);
}

TEST_F(frmGSTest, AFailedSaveIsReportedAndKeepsTheInput)
{
    addItem(5, "Wax");
    frmGS &w = openWith(5);
    refuseWrites();
    MsgBoxScript script;
    press(*w.Toolbar, TB::Edit);
    w.setBoxText(0, "Leg wax");
    script.expect(conflict, vbOK);
    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(flags(*w.Toolbar), "-ES4C") << "still editing";
    EXPECT_EQ(w.BoxText(0), "Leg wax");

    press(*w.Toolbar, TB::Cancel);
    fillNew(w, "Cut", "A haircut", "25");
    script.expect(conflict, vbOK);
    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(flags(*w.Toolbar), "N-S-C");
    EXPECT_EQ(frmGS::glngNewGSID, 5);
}

TEST_F(frmGSTest, FindShowsThePickOrLeavesTheWindowEmpty)
{
    addItem(5, "apple");
    frmGS &w = openWith(0);
    MsgBoxScript script;
    script.onModal("frmGSList", [](Form &f) {
        auto &d = static_cast<frmGSList &>(f);
        EXPECT_EQ(d.ClientForm, "frmGS");
        d.Grid->setRow(1);
    });
    press(*w.Toolbar, TB::Find);
    EXPECT_EQ(frmGS::glngNewGSID, 5);
    EXPECT_EQ(w.txtGSName->text(), "apple");
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");

    script.onModal("frmGSList", [](Form &f) { f.Hide(); });
    press(*w.Toolbar, TB::Find);
    EXPECT_EQ(frmGS::glngNewGSID, 0);
    EXPECT_EQ(w.txtGSName->text(), "");
    EXPECT_EQ(flags(*w.Toolbar), "N----");
}
