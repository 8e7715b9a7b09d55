// Every window of the main program as a user first sees it, at the program's own font on a
// 96-DPI screen: no label, button, heading or list entry is cut short unless its column shows it
// cut with an ellipsis and whole as its tool tip.

#include "support/FixedClock.h"
#include "support/FixtureRows.h"
#include "support/MsgBoxTest.h"
#include "support/ProgramFolderTest.h"
#include "support/RecordingMediaPlayers.h"
#include "support/TemplateDatabase.h"
#include "support/TextFit.h"

#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/RegionalSettingsWindow.h"
#include "platform/forms/TextContrast.h"
#include "platform/forms/VbColor.h"
#include "platform/interaction/MsgBox.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/reportview/ReportPreview.h"
#include "quillmark/app.h"
#include "quillmark/components/RecordEditorToolbar.h"
#include "platform/grid/FlexGrid.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/SkinColours.h"
#include "quillmark/core/Skins.h"
#include "quillmark/rules/ClsResourceEmployee.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/rules/cUnzip.h"
#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/DataReport4.h"
#include "quillmark/schedule/ScheduleTables.h"

#include "quillmark/admin/windows/frmBackUp.h"
#include "quillmark/admin/windows/frmDBOptions.h"
#include "quillmark/admin/windows/frmExport.h"
#include "quillmark/admin/windows/frmImport.h"
#include "quillmark/admin/windows/frmLetterHead.h"
#include "quillmark/admin/windows/frmRegionalOptions.h"
#include "quillmark/admin/windows/frmSettings.h"
#include "quillmark/admin/windows/frmSounds.h"
#include "quillmark/admin/windows/frmSpeech.h"
#include "quillmark/appointments/windows/frmAppConflicts.h"
#include "quillmark/appointments/windows/frmApps.h"
#include "quillmark/appointments/windows/frmChooseApp.h"
#include "quillmark/appointments/windows/frmEditRepeats.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/appointments/windows/frmRepeats.h"
#include "quillmark/appointments/windows/frmSickDay.h"
#include "quillmark/appointments/windows/frmWaitList.h"
#include "quillmark/components/frmWebLinks.h"
#include "quillmark/core/windows/frmAbout.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/core/windows/frmDBPath.h"
#include "quillmark/core/windows/frmEULA.h"
#include "quillmark/core/windows/frmLogin.h"
#include "quillmark/marketing/windows/frmBulkEmail.h"
#include "quillmark/marketing/windows/frmMakeMkting.h"
#include "quillmark/marketing/windows/frmMarketing.h"
#include "quillmark/marketing/windows/frmSMSBilling.h"
#include "quillmark/marketing/windows/frmSMSNotice.h"
#include "quillmark/marketing/windows/frmSMSReplies.h"
#include "quillmark/marketing/windows/frmSMSSettings.h"
#include "quillmark/marketing/windows/frmSMSoptions.h"
#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/people/windows/frmEmployee.h"
#include "quillmark/people/windows/frmOrder.h"
#include "quillmark/people/windows/frmPermissions.h"
#include "quillmark/sales/windows/frmCloseApp.h"
#include "quillmark/sales/windows/frmCustSelect.h"
#include "quillmark/sales/windows/frmGS.h"
#include "quillmark/sales/windows/frmGSList.h"
#include "quillmark/sales/windows/frmReport.h"
#include "quillmark/sales/windows/frmResourceSummary.h"
#include "quillmark/sales/windows/frmSales.h"
#include "quillmark/sales/windows/frmSalesEdit.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/schedule/windows/frmMain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLocale>
#include <QTextCharFormat>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QListWidget>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <tuple>

namespace {

const QDate kToday(2026, 1, 7);

// A salon's first day: staff and customers with accented and apostrophe names, a few goods, one
// appointment with its sale and a waiting-list entry, the Blue skin as shipped.
class WindowTextsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        gstrDBPath = TemplateDatabase::PathOf();
        gstrConnString = TemplateDatabase::Create();
        gstrSkins = SkinNames();
        gstrSkin = QStringLiteral("Blue");
        DayStartHour = 8;
        DayFinishHour = 18;
        SlotsPerHour = 4;
        CellHeight = 240;
        CellWidth = 1935;
        gintUserPermission = 1;
        gblnShowAppointments = gblnShowSales = true;
        ScheduleTables::SetTimeRefs();
        wearSkin(gstrSkin);
        RegisterScheduleWindows();
        QFile::copy(QStringLiteral(QM_PROGRAM_DIR "/License.txt"), inProgramFolder(QStringLiteral("License.txt")));

        exec("DELETE FROM tblEmployees");
        exec("INSERT INTO tblEmployees (ID, FirstName, LastName, DisplayName, Active, OrderID) VALUES "
             "(1, 'Zoë', 'O''Brien', 'Zoë O''Brien', 1, 1), (2, 'Anaïs', 'Lefèvre', 'Anaïs', 1, 2)");
        exec("INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Mobile) VALUES "
             "(20, 3, 'Renée', 'D''Arcy', '0400 111 222'), (21, 2, 'Seán', 'Ó Briain', '0400 333 444')");
        exec("INSERT INTO tblGS (ID, GSTitle, GSDescription, GSPrice, GSCode, Active) VALUES "
             "(5, 'Cut & Finish', 'Wash, cut and blow-dry', 45, '0', 1), (6, 'Colour', 'Full head', 80, '0', 1)");
        FixtureRows rows(gstrConnString);
        rows.appointment(
            {.id = 40, .day = kToday, .start = "10:00:00", .finish = "11:00:00", .resources = {1}, .customers = {20}});
        // A second booking at the same times, for the overlap report and the slot chooser.
        rows.appointment(
            {.id = 41, .day = kToday, .start = "10:00:00", .finish = "11:00:00", .resources = {1}, .customers = {21}});
        // The shipped administrator renamed, so the sign-in window shows no warning.
        exec("UPDATE tblUsers SET UserName = 'Owner' WHERE ID = 1");
        exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price) VALUES "
             "(40, 1, 20, 5, 45), (40, 1, 20, 6, 80)");
    }
    void TearDown() override
    {
        Form::DiscardAll();
        flushDeletedWindows();
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }
    void exec(const char *sql, const QVariantList &params = {})
    {
        Connection c;
        ASSERT_TRUE(c.Open(gstrConnString));
        ASSERT_TRUE(c.Execute(QString::fromUtf8(sql), params)) << qPrintable(c.LastError());
    }

public:
    // The shipped pictures of a skin in the program folder, as the first start unpacks them.
    void wearSkin(const QString &skin)
    {
        const QString folder = inProgramFolder(QStringLiteral("Skins/") + skin + QLatin1Char('/'));
        if (QDir(folder).exists())
            return;
        QDir().mkpath(folder);
        cUnzip unzip;
        unzip.setZipFile(QStringLiteral(QM_PROGRAM_DIR "/") + skin + QStringLiteral(".zip"));
        unzip.setUnzipFolder(folder);
        unzip.Unzip();
    }
    // The main window's resources as the windows opened from it receive them.
    ClsResourseS resources()
    {
        ClsResourseS list;
        for (auto [id, first, last] : {std::tuple {1, "Zoë", "O'Brien"}, std::tuple {2, "Anaïs", "Lefèvre"}}) {
            auto r = std::make_shared<ClsResourceEmployee>();
            r->ResourceID = id;
            r->EmployeeID = QString::number(id);
            r->FirstName = QString::fromUtf8(first);
            r->Surname = QString::fromUtf8(last);
            r->DisplayName = r->FirstName;
            list.AddEmployee(r);
        }
        return list;
    }
    // The appointment editor of a new appointment at 10 o'clock in Zoë's column.
    frmNote *editor()
    {
        gblnNewAppointment = true;
        gsngYCell = 8;
        gsngXCell = 0;
        frmNote &w = frmNote::instance();
        w.Load();
        w.cmbSingleDate->setDate(kToday);
        w.lngEmployeeID = 1;
        if (!w.MyFormInitialise(resources()))
            return nullptr;
        w.Show();
        return &w;
    }

    // The checkout of appointment 40 as the editor hands it over.
    Form *checkout()
    {
        frmNote *note = editor();
        note->lstCust->addItem(QStringLiteral("Renée D'Arcy"));
        note->lstResource->addItem(QStringLiteral("Zoë O'Brien"));
        frmCloseApp &w = frmCloseApp::instance();
        w.Load();
        w.Editor = note;
        w.lngShareAppID = 40;
        bool failed = false;
        w.MyFormInitialise(nullptr, {20}, {1}, failed);
        w.Show();
        return &w;
    }
    // Zoë's record being edited, with the weekly times' editor open on a cell.
    Form *resourceHours(int row, int col)
    {
        frmEmployee::glngNewEmployeeID = 1;
        frmEmployee &w = frmEmployee::instance();
        w.Show();
        w.Toolbar->Pointer(1, w.Toolbar->ButtonLeft(RecordEditorToolbar::Edit) + 100, 300);
        w.Grid->setRow(row);
        w.Grid->setCol(col);
        w.Grid_Click();
        return &w;
    }

protected:
    RecordingMediaPlayers players; // the media window plays nothing
    LocaleOverride us {QStringLiteral("en_US")};
    FixedClock clock {QDateTime(kToday, QTime(9, 30))};
};

struct WindowCase
{
    const char *name;
    std::function<Form *(WindowTextsTest &)> open; // the window loaded and shown, as a user first sees it
};

template <class T>
Form *Shown()
{
    T &w = T::instance();
    w.Show();
    return &w;
}

// Every window of the program, each as a user first sees it, and the grids' floating editors
// opened on a cell as a click opens them.
const std::vector<WindowCase> &Windows()
{
    static const std::vector<WindowCase> windows = {
        {"frmMain", [](WindowTextsTest &) { return Shown<frmMain>(); }},
        {"frmAbout", [](WindowTextsTest &) { return Shown<frmAbout>(); }},
        {"frmAuthorise", [](WindowTextsTest &) { return Shown<frmAuthorise>(); }},
        {"frmDBPath", [](WindowTextsTest &) { return Shown<frmDBPath>(); }},
        {"frmEULA", [](WindowTextsTest &) { return Shown<frmEULA>(); }},
        {"frmBackUp", [](WindowTextsTest &) { return Shown<frmBackUp>(); }},
        {"frmDBOptions", [](WindowTextsTest &) { return Shown<frmDBOptions>(); }},
        {"frmExport", [](WindowTextsTest &) { return Shown<frmExport>(); }},
        {"frmImport", [](WindowTextsTest &) { return Shown<frmImport>(); }},
        {"frmLetterHead", [](WindowTextsTest &) { return Shown<frmLetterHead>(); }},
        {"frmRegionalOptions", [](WindowTextsTest &) { return Shown<frmRegionalOptions>(); }},
        {"frmSettings", [](WindowTextsTest &) { return Shown<frmSettings>(); }},
        {"frmSounds", [](WindowTextsTest &) { return Shown<frmSounds>(); }},
        {"frmMedia",
         [](WindowTextsTest &) {
             ScheduleLink link;
             link.fileName = QStringLiteral("/media/chime.wav");
             return OpenScheduleWindow(QStringLiteral("frmMedia"), link);
         }},
        {"RegionalSettingsWindow",
         [](WindowTextsTest &) {
             auto *w = new RegionalSettingsWindow;
             w->setDeleteOnUnload(true);
             w->Show();
             return static_cast<Form *>(w);
         }},
        {"frmSpeech", [](WindowTextsTest &) { return Shown<frmSpeech>(); }},
        {"frmAppConflicts", [](WindowTextsTest &) { return Shown<frmAppConflicts>(); }},
        {"frmApps", [](WindowTextsTest &) { return Shown<frmApps>(); }},
        {"frmWaitList", [](WindowTextsTest &) { return Shown<frmWaitList>(); }},
        {"frmWebLinks", [](WindowTextsTest &) { return Shown<frmWebLinks>(); }},
        {"frmBulkEmail", [](WindowTextsTest &) { return Shown<frmBulkEmail>(); }},
        {"frmMakeMkting", [](WindowTextsTest &) { return Shown<frmMakeMkting>(); }},
        {"frmMarketing", [](WindowTextsTest &) { return Shown<frmMarketing>(); }},
        {"frmSMSBilling", [](WindowTextsTest &) { return Shown<frmSMSBilling>(); }},
        {"frmSMSNotice", [](WindowTextsTest &) { return Shown<frmSMSNotice>(); }},
        {"frmSMSReplies", [](WindowTextsTest &) { return Shown<frmSMSReplies>(); }},
        {"frmSMSSettings", [](WindowTextsTest &) { return Shown<frmSMSSettings>(); }},
        {"frmSMSoptions", [](WindowTextsTest &) { return Shown<frmSMSoptions>(); }},
        {"frmClient", [](WindowTextsTest &) { return Shown<frmClient>(); }},
        {"frmEmployee", [](WindowTextsTest &) { return Shown<frmEmployee>(); }},
        {"frmOrder", [](WindowTextsTest &) { return Shown<frmOrder>(); }},
        {"frmPermissions", [](WindowTextsTest &) { return Shown<frmPermissions>(); }},
        {"frmClientList", [](WindowTextsTest &) { return Shown<frmClientList>(); }},
        {"frmEmployeeList", [](WindowTextsTest &) { return Shown<frmEmployeeList>(); }},
        {"frmPermissionFind", [](WindowTextsTest &) { return Shown<frmPermissionFind>(); }},
        {"frmGS", [](WindowTextsTest &) { return Shown<frmGS>(); }},
        {"frmGSList", [](WindowTextsTest &) { return Shown<frmGSList>(); }},
        {"frmReport", [](WindowTextsTest &) { return Shown<frmReport>(); }},
        {"frmLogin",
         [](WindowTextsTest &) {
             frmLogin &w = frmLogin::loaded();
             w.Show();
             return static_cast<Form *>(&w);
         }},
        {"frmNote", [](WindowTextsTest &t) { return t.editor(); }},
        {"frmRepeats",
         [](WindowTextsTest &t) {
             frmRepeats &w = frmRepeats::instance();
             w.Editor = t.editor();
             w.Show();
             return static_cast<Form *>(&w);
         }},
        {"frmEditRepeats", [](WindowTextsTest &) { return Shown<frmEditRepeats>(); }},
        {"frmChooseApp",
         [](WindowTextsTest &) {
             frmChooseApp &w = frmChooseApp::loaded();
             w.MyFormInitialise(QStringLiteral("10:00 AM"), 1, QStringLiteral("1/7/2026"));
             w.Show();
             return static_cast<Form *>(&w);
         }},
        {"frmSickDay",
         [](WindowTextsTest &) {
             frmSickDay &w = frmSickDay::instance();
             w.MyFormInitialise(1);
             w.Show();
             return static_cast<Form *>(&w);
         }},
        {"frmCloseApp", [](WindowTextsTest &t) { return t.checkout(); }},
        {"frmSales",
         [](WindowTextsTest &t) {
             frmSales &w = frmSales::instance();
             w.MyFormInitialise(t.resources());
             w.Show();
             return static_cast<Form *>(&w);
         }},
        {"frmSalesEdit",
         [](WindowTextsTest &t) {
             frmSalesEdit *w =
                 frmSalesEdit::OpenSale(40, t.resources(), {20, 20}, {1, 2}, QStringLiteral("1/7/2026"), false);
             if (w)
                 w->Show();
             return static_cast<Form *>(w);
         }},
        // The invoice of appointment 40 in the report preview, as the editor's Invoice shows it.
        {"ReportPreview",
         [](WindowTextsTest &) {
             DataEnvironment1 &env = DataEnvironment1::instance();
             env.Unload();
             env.Run(QStringLiteral("InvoiceSelect"), {40, 20, kToday});
             auto report = std::make_shared<DataReport4>();
             report->SetDataSource(&env, QStringLiteral("InvoiceSelect"));
             report->InvoiceDate = kToday;
             report->CustName(QStringLiteral("Renée D'Arcy"));
             return static_cast<Form *>(ReportPreview::Show(report));
         }},
        {"frmCustSelect",
         [](WindowTextsTest &) {
             frmCustSelect &w = frmCustSelect::loaded();
             w.MyFormInitialise({20, 21}, QStringLiteral("frmSalesEdit"), false, 40, kToday);
             w.Show();
             return static_cast<Form *>(&w);
         }},
        // The floating editors of the grids, opened on a cell as a click opens them.
        {"frmEmployee (start time)", [](WindowTextsTest &t) { return t.resourceHours(2, 3); }},
        {"frmEmployee (finish time)", [](WindowTextsTest &t) { return t.resourceHours(3, 7); }},
        {"frmCloseApp (resource)",
         [](WindowTextsTest &t) {
             auto *w = static_cast<frmCloseApp *>(t.checkout());
             w->Grid->setRow(1);
             w->Grid->setCol(0);
             w->ShowCellEditor();
             return static_cast<Form *>(w);
         }},
        {"frmCloseApp (customer)",
         [](WindowTextsTest &t) {
             auto *w = static_cast<frmCloseApp *>(t.checkout());
             w->Grid->setRow(1);
             w->Grid->setCol(1);
             w->ShowCellEditor();
             return static_cast<Form *>(w);
         }},
        {"frmSickDay (assign to)",
         [](WindowTextsTest &) {
             frmSickDay &w = frmSickDay::instance();
             w.MyFormInitialise(1);
             w.Show();
             w.Grid->setRow(1);
             w.Grid->setCol(3);
             w.Grid_Click();
             return static_cast<Form *>(&w);
         }},
        {"frmResourceSummary",
         [](WindowTextsTest &) {
             ScheduleLink link;
             link.resourceID = 1;
             link.resourceName = QStringLiteral("Zoë O'Brien");
             link.date = QStringLiteral("1/7/2026");
             Form *w = OpenScheduleWindow(QStringLiteral("frmResourceSummary"), link);
             if (w)
                 w->Show();
             return w;
         }},
    };
    return windows;
}

} // namespace

TEST_F(WindowTextsTest, EveryWindowShowsItsTextsWhole)
{
    ASSERT_EQ(QApplication::primaryScreen()->logicalDotsPerInch(), 96);
    const QFontInfo font(QApplication::font());
    SCOPED_TRACE(QStringLiteral("%1 %2 px").arg(font.family()).arg(font.pixelSize()).toStdString());


    for (const WindowCase &c : Windows()) {
        SCOPED_TRACE(c.name);
        MsgBoxScript script;
        Form *w = c.open(*this);
        EXPECT_NE(w, nullptr) << "not shown";
        if (!w)
            continue;
        const QList<TextCut> cuts = TextCuts(*w);
        EXPECT_TRUE(cuts.isEmpty()) << qPrintable(Describe(QString::fromLatin1(c.name), cuts));
        Form::DiscardAll();
        flushDeletedWindows();
    }
}

// The schedule's own drawing: the column headings of the day, week and month views and the times
// of the margin, at the font sizes the views give them. An appointment box shows as much of its
// appointment as the box's length allows (the details pane shows it whole), so its caption is no
// heading and is not looked at.
TEST_F(WindowTextsTest, TheScheduleShowsItsHeadingsAndTimesWhole)
{
    frmMain &w = frmMain::instance();
    w.Show();
    // Maximised on a 1600 × 1000 desktop, less the window's title and frame.
    w.resize(1600, 940);
    w.Form_Resize();
    const auto px = [](int twips) { return twips / 15; };
    const auto fontOf = [](const double points, bool bold) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(std::max(1.0, points));
        f.setBold(bold);
        return f;
    };
    const struct
    {
        const char *view;
        int button; // the toolbar button that shows it
    } views[] = {{"day", 5}, {"week", 6}, {"month", 7}};
    for (const auto &v : views) {
        SCOPED_TRACE(v.view);
        w.ImaMenu_MouseDown(v.button, 1, 0, 200, 200);
        QStringList cut;
        for (int i : w.PicHeaderSurface.indexes(QStringLiteral("lblHeader"))) {
            const SceneElement *h = w.PicHeaderSurface.element(QStringLiteral("lblHeader"), i);
            if (!h->Visible || h->Caption.isEmpty())
                continue;
            // The words wrapped as the drawing wraps them: from one pixel inside the label's left edge
            // to its right edge, where the drawing clips.
            const QRect box(0, 0, px(h->Width) - 1, px(h->Height) - 1);
            const QFontMetrics metrics(fontOf(h->FontSize, h->FontBold));
            QString text = h->Caption;
            text.replace(QLatin1Char('\r'), QLatin1Char(' '));
            const QRect needed = metrics.boundingRect(box, Qt::TextWordWrap, text);
            if (needed.width() > box.width() || needed.height() > box.height())
                cut << QStringLiteral("heading %1 \"%2\": needs %3 x %4 px, has %5 x %6")
                           .arg(i)
                           .arg(h->Caption)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(box.width())
                           .arg(box.height());
        }
        for (const PrintedText &t : w.PicMarginSurface.printed()) {
            const QFontMetrics metrics(fontOf(t.fontSize, false));
            const int right = px(t.x) + metrics.horizontalAdvance(t.text);
            if (right > px(w.PicMarginSurface.Width))
                cut << QStringLiteral("time \"%1\": ends at %2 px, the margin at %3")
                           .arg(t.text)
                           .arg(right)
                           .arg(px(w.PicMarginSurface.Width));
        }
        EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
    }
}

namespace {

// The colours the design fixes for a text, kept as they stand whether or not they read well on a
// skin's colours: the control, and the colour (&H00BBGGRR&) or the colours it may take.
struct FixedColour
{
    const char *window;
    const char *control;
    QList<std::uint32_t> colours;
    const char *what;
};
const FixedColour kFixedColours[] = {
    {"frmDBOptions", "lblWarning", {SkinRGB(255, 0, 0)}, "the cleaning warning, red"},
    {"frmClient", "lblStatus", {SkinRGB(0, 192, 0), SkinRGB(255, 0, 0)}, "ACTIVE in green, INACTIVE in red"},
    {"frmEmployee", "lblStatus", {SkinRGB(0, 192, 0), SkinRGB(255, 0, 0)}, "ACTIVE in green, INACTIVE in red"},
    {"frmGS", "lblStatus", {SkinRGB(0, 192, 0), SkinRGB(255, 0, 0)}, "ACTIVE in green, INACTIVE in red"},
    {"frmCloseApp", "chkCustPaid", {SkinRGB(0, 128, 0), SkinRGB(255, 0, 0)},
     "Customer Paid: green when ticked, else red"},
    {"frmSalesEdit", "chkCustPaid", {SkinRGB(0, 128, 0), SkinRGB(255, 0, 0)},
     "Customer Paid: green when ticked, else red"},
    {"frmMain", "lblCalNav", {SkinRGB(0, 0, 255)}, "the calendar's navigation links, blue"},
    {"frmAbout", "Label1", {SkinRGB(0, 0, 255)}, "the About window's web link, blue"},
    {"frmMakeMkting", "lblUseWord", {SkinRGB(0, 0, 255)}, "the link to the word processor, blue"},
};

// The fixed colour of a control (a control array's elements share theirs).
const FixedColour *FixedColourOf(const QString &window, const QString &control)
{
    for (const FixedColour &f : kFixedColours)
        if (window.startsWith(QLatin1String(f.window))
            && (control == QLatin1String(f.control) || control.startsWith(QLatin1String(f.control) + '(')))
            return &f;
    return nullptr;
}

} // namespace

// Every text of every window on every skin, headings and warnings included, in a colour that reads
// on what lies behind it (a contrast of 4.5 to 1 or more), except the colours the design fixes,
// which stay as it gives them (kFixedColours). The zoom pad's marker is no text: its colours, and
// its mask-pen drawing, are the design's too, and stay.
TEST_F(WindowTextsTest, TextsReadOnEverySkin)
{
    for (const SkinColours &skin : kSkinColours) {
        gstrSkin = QString::fromLatin1(skin.name);
        SCOPED_TRACE(skin.name);
        wearSkin(gstrSkin);
        for (const WindowCase &c : Windows()) {
            SCOPED_TRACE(c.name);
            MsgBoxScript script;
            Form *w = c.open(*this);
            if (!w)
                continue;
            QStringList unreadable;
            for (const ColourPair &pair : ColourPairs(*w)) {
                if (const FixedColour *fixed = FixedColourOf(QString::fromLatin1(c.name), pair.control)) {
                    EXPECT_TRUE(fixed->colours.contains(ToVbColor(pair.foreground)))
                        << pair.control.toStdString() << ": " << fixed->what;
                    continue;
                }
                const double ratio = ContrastRatio(pair.foreground, pair.background);
                if (ratio < kReadableContrast)
                    unreadable << QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                                      .arg(pair.control, pair.text.left(40), pair.foreground.name(),
                                           pair.background.name())
                                      .arg(ratio, 0, 'f', 2);
            }
            EXPECT_TRUE(unreadable.isEmpty()) << qPrintable(unreadable.join(QLatin1Char('\n')));
            Form::DiscardAll();
            flushDeletedWindows();
        }

        // The main window's own drawing: the calendar's day names (the week-end's among them) on
        // the dark colour, and the schedule's column headings.
        MsgBoxScript script;
        frmMain &main = frmMain::instance();
        main.Show();
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
            QTextCharFormat shown = main.Calendar->headerTextFormat();
            shown.merge(main.Calendar->weekdayTextFormat(Qt::DayOfWeek(day)));
            const QColor text = shown.foreground().style() == Qt::NoBrush
                                    ? main.Calendar->palette().color(QPalette::Text)
                                    : shown.foreground().color();
            EXPECT_GE(ContrastRatio(text, shown.background().color()), kReadableContrast)
                << QLocale().dayName(day).toStdString();
        }
        for (int view : {5, 6, 7}) {
            main.ImaMenu_MouseDown(view, 1, 0, 200, 200);
            for (int i : main.PicHeaderSurface.indexes(QStringLiteral("lblHeader"))) {
                const SceneElement *h = main.PicHeaderSurface.element(QStringLiteral("lblHeader"), i);
                if (h->Visible && !h->Caption.isEmpty()) {
                    EXPECT_GE(ContrastRatio(VbColor(h->ForeColor), VbColor(h->BackColor)), kReadableContrast)
                        << h->Caption.toStdString();
                }
            }
            // The zoom pad keeps the colours its design gives it, however they read: the skin's
            // light colour behind a marker that is green after a fit (the day and week views) and
            // yellow after a drag (the month view), the colour the redraw tells the views apart by.
            EXPECT_EQ(main.PicScaleSurface.BackColor, SkinColToLong(gstrSkin, false));
            EXPECT_EQ(main.PicScaleSurface.element(QStringLiteral("ShaScale"), 0)->FillColor,
                      view == 7 ? SkinRGB(255, 255, 0) : SkinRGB(0, 255, 0))
                << view;
        }
        Form::DiscardAll();
        flushDeletedWindows();
    }
}
