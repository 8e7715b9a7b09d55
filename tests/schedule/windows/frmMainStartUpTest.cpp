#include "MainWindowFixture.h"

#include "platform/forms/MinuteTimer.h"

#include "platform/media/WaveOut.h"

#include "platform/db/SchemaEditor.h"
#include "quillmark/core/clsADOfuncts.h"
#include "platform/interaction/EndProgram.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Vb.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

class frmMainStartUpTest : public MainWindowTest
{
protected:
    static QString exeName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }
    static QString today() { return Format(Date(), QStringLiteral("Short Date")); }
};

TEST_F(frmMainStartUpTest, OpensMaximisedOnTodayWithTheResourcesInDisplayOrder)
{
    exec("UPDATE tblEmployees SET OrderID = 2 WHERE ID = 1");
    addResource(2, "Alice", 3);
    addResource(3, "Bob", 1);
    addResource(4, "Gone", 0, false);
    writeProgramFile("Exceptions.log", "old\r\n");
    MsgBoxScript script;
    frmMain &w = open();

    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.Caption(), exeName() + QStringLiteral(", V%1.%2.%3").arg(QUILLMARK_VERSION_MAJOR).arg(QUILLMARK_VERSION_MINOR).arg(QUILLMARK_VERSION_PATCH));
    EXPECT_EQ(w.Calendar->selectedDate(), QDate(2026, 1, 7));
    EXPECT_EQ(w.lblScheduleDay->text(), "Wednesday, 7th January 2026");
    EXPECT_EQ(w.strResourceNames, QStringList({"Bob", "Resource 1", "Alice"}));
    ASSERT_EQ(w.lstEmployee->count(), 3);
    EXPECT_EQ(w.lstEmployee->item(0)->text(), "Bob");
    EXPECT_EQ(w.lstEmployee->item(2)->text(), "Alice");
    EXPECT_EQ(headers(w), QStringList({"Bob", "Resource 1", "Alice"}));
    EXPECT_EQ(w.PicHeaderSurface.element("lblHeader", 2)->Left, 2 * CellWidth);
    EXPECT_EQ(w.PicSurface.Width, 3 * CellWidth + 20);
    EXPECT_EQ(w.PicMarginSurface.printed().first().text, "8:00 AM");
    EXPECT_EQ(w.PicSurface.element("LineTime", 0)->Y1, 1440); // 9:30
    EXPECT_TRUE(w.rtfNotes->isVisibleTo(&w));
    EXPECT_FALSE(w.lstEmployee->isVisibleTo(&w));
    EXPECT_EQ(w.lblWLEmployee->text(), " Daily Notes");
    EXPECT_TRUE(w.TimerReminder->isActive());
    EXPECT_EQ(w.TimerReminder->interval(), MinuteTimer::CheckMs); // a whole minute to wait, read in steps
    EXPECT_FALSE(w.RefreshPeriod().has_value());

    EXPECT_TRUE(gblnMainLoaded);
    EXPECT_FALSE(gblnMainLoadGuard);
    EXPECT_TRUE(gblnWebLinkDialog);
    EXPECT_TRUE(gblnCanPlayWavs);
    EXPECT_EQ(glngAppLabelIndex, 1);
    EXPECT_EQ(w.PicSurface.element("lblApp", 0)->Left, -2200);
    EXPECT_EQ(readProgramFile("Colour.txt"), "Blue\r\n");
    EXPECT_EQ(readProgramFile("Exceptions.log"), "old\r\n"); // only the first of a month clears it
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(w.lblCalNav(i)->font().underline()) << i;
        EXPECT_EQ(w.lblCalNav(i)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
    EXPECT_EQ(w.ImaMenu(0)->pixmap().toImage().pixelColor(1, 1), QColor(255, 200, 0)); // highlighted
    EXPECT_EQ(w.ImaMenu(1)->pixmap().toImage().pixelColor(1, 1), QColor(0, 112, 247));
    EXPECT_EQ(w.ImaMenu(5)->pixmap().toImage().pixelColor(1, 1), QColor(255, 200, 0));

    // What the user sees, kept beside the test program.
    const QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QCoreApplication::applicationDirPath() + "/frmMain-day.png"));
    // The grid's white cells and its grey rule lines are there.
    const QPoint gridAt = w.Pic->mapTo(&w, QPoint(5, 5));
    EXPECT_EQ(shot.pixelColor(gridAt), QColor(255, 255, 255));
    const QPoint ruleAt = w.Pic->mapTo(&w, QPoint(5, CellHeight / 15));
    EXPECT_EQ(shot.pixelColor(ruleAt), QColor(192, 192, 192));
}

TEST_F(frmMainStartUpTest, ColourFileHoldsTheSkinNameWhateverItHeld)
{
    gstrSkin = "Grey (TS)";
    QDir().mkpath(inProgramFolder("Skins/Grey (TS)"));
    for (const char *name : {"1Customers.gif", "1Day.gif"})
        writeProgramFile(QStringLiteral("Skins/Grey (TS)/") + name, SolidPicture(Qt::gray));
    writeProgramFile("Colour.txt", "Orange\r\nmore lines\r\n");
    open();
    EXPECT_EQ(readProgramFile("Colour.txt"), "Grey (TS)\r\n");
}

TEST_F(frmMainStartUpTest, LayoutRecordIsAppliedFieldByField)
{
    struct Case
    {
        const char *record;
        int cellHeight, cellWidth, left, markerLeft, markerTop;
    };
    const Case cases[] = {
        {"1/2/2020,20,145,300,200,0,480,240", 20, 145, 300, 480, 240},
        {"1/2/2020,30,160,450", 30, 160, 450, 480, 240},     // four fields: the marker stays designed
        {"x,abc,170,,,2,600,9", 240, 170, 0, 600, 9},       // a field that is no number is skipped
        {"1/2/2020,40,180,90,90,1,630", 40, 180, 90, 480, 240}, // the marker needs both fields
    };
    for (const Case &c : cases) {
        CellHeight = 240;
        CellWidth = 1935;
        SaveSetting(exeName(), "StartUp", "0", c.record);
        frmMain &w = open();
        SCOPED_TRACE(c.record);
        EXPECT_EQ(CellHeight, c.cellHeight);
        EXPECT_EQ(CellWidth, c.cellWidth);
        EXPECT_EQ(w.normalGeometry().x() * 15, c.left);
        EXPECT_TRUE(w.isMaximized());
        EXPECT_EQ(w.Calendar->selectedDate(), QDate(2026, 1, 7)); // the date field changes nothing
        const SceneElement *marker = w.PicScaleSurface.element("ShaScale", 0);
        EXPECT_EQ(marker->Left, c.markerLeft);
        EXPECT_EQ(marker->Top, c.markerTop);
        Form::DiscardAll();
        flushDeletedWindows();
        gblnMainLoadGuard = false;
    }
}

TEST_F(frmMainStartUpTest, ClosingWritesTheLayoutRecordAndAsksFirst)
{
    SaveSetting(exeName(), "StartUp", "0", "1/2/2020,200,1500,300,200,0,510,270");
    frmMain &w = open();
    w.Calendar->setSelectedDate(QDate(2026, 2, 3));
    MsgBoxScript script;
    script.expect("Are you sure you want to exit ?", vbNo);
    EXPECT_FALSE(w.Unload(vbFormControlMenu));
    EXPECT_EQ(script.shown().at(0).buttons, vbQuestion + vbYesNo);
    EXPECT_TRUE(w.Visible());
    const QString record = GetSetting(exeName(), "StartUp", "0");
    EXPECT_EQ(record, Format(DateSerial(2026, 2, 3), "Short Date") + QStringLiteral(",200,1500,%1,%2,2,510,270")
                          .arg(w.Left()).arg(w.Top()));

    script.expect("Are you sure you want to exit ?", vbYes);
    EndProgramCatcher end;
    w.Unload(vbFormControlMenu);
    EXPECT_TRUE(end.called());
    EXPECT_FALSE(QFileInfo::exists(inProgramFolder("BackUp/QmarkAutoFortnightlyBackup.resources")));
}

TEST_F(frmMainStartUpTest, OnTheFourteenthTheDatabaseIsCopiedBeforeTheQuestion)
{
    clock->set(QDate(2026, 1, 14), QTime(17, 0));
    addResource(2, "Copied", 2);
    frmMain &w = open();
    const QString copy = inProgramFolder("BackUp/QmarkAutoFortnightlyBackup.resources");
    MsgBoxScript script;
    script.expect("Are you sure you want to exit ?", vbNo);
    EXPECT_FALSE(w.Unload(vbFormControlMenu));
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(SchemaEditor::VerifyDatabase(copy));
    {
        Connection c;
        ASSERT_TRUE(c.OpenFile(copy));
        EXPECT_EQ(c.ScalarValue("SELECT DisplayName FROM tblEmployees WHERE ID = 2").toString(), "Copied");
    }

    // Without the helpful prompts the program ends at once, the copy made again.
    QFile::remove(copy);
    gblnNoHelpfulPrompts = true;
    EndProgramCatcher end;
    w.Unload(vbFormControlMenu);
    EXPECT_TRUE(end.called());
    EXPECT_TRUE(QFileInfo::exists(copy));
}

TEST_F(frmMainStartUpTest, TimerFilePeriods)
{
    const std::pair<const char *, int> valid[] = {{"30\r\n", 30}, {" 1.5 ", 2}, {"2.5", 2}, {"0", 0}};
    for (const auto &[text, seconds] : valid)
        EXPECT_EQ(frmMain::ParseRefreshPeriod(text), seconds) << text;
    for (const char *text : {"", "\r\n", "soon", "99999999999"})
        EXPECT_THROW(frmMain::ParseRefreshPeriod(text), VbError) << text;
}

TEST_F(frmMainStartUpTest, InvalidTimerFileKeepsTheMinuteTimer)
{
    writeProgramFile("timer.txt", "soon\r\n");
    MsgBoxScript script;
    script.expect("timer.txt", vbOK);
    frmMain &w = open();
    EXPECT_EQ(script.shown().at(0).buttons, vbInformation);
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.TimerReminder->isActive());
    EXPECT_FALSE(w.RefreshPeriod().has_value());
}

TEST_F(frmMainStartUpTest, RefreshLoopRunsTheJobUntilTheWindowHides)
{
    writeProgramFile("timer.txt", "0\r\n");
    int runs = 0;
    frmMain::setTimerJobForTests([&] {
        if (++runs == 3)
            frmMain::instance().Hide();
    });
    frmMain &w = open(); // returns only once the loop ended
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(w.RefreshPeriod(), 0);
    EXPECT_FALSE(w.TimerReminder->isActive());
}

TEST_F(frmMainStartUpTest, ViewPermissionDisablesMenusAndWindowButtons)
{
    for (int level : {4, 0, 3}) {
        gintUserPermission = short(level);
        frmMain &w = open();
        const bool view = level == 4;
        for (QMenu *m : {w.mnuFile, w.mnuWindows, w.mnuExtras, w.mnuHelp})
            EXPECT_EQ(m->menuAction()->isEnabled(), !view) << level;
        for (int i : {0, 1, 2, 4})
            EXPECT_EQ(w.ImaMenu(i)->isEnabled(), !view) << level << " " << i;
        for (int i : {3, 5, 6, 7})
            EXPECT_TRUE(w.ImaMenu(i)->isEnabled()) << level << " " << i;
        Form::DiscardAll();
        flushDeletedWindows();
        gblnMainLoadGuard = false;
    }
}

TEST_F(frmMainStartUpTest, ReportItemOnlyWithReportProgram)
{
    frmMain &first = open();
    EXPECT_FALSE(first.mnuExtraReport->isVisible());
    EXPECT_FALSE(first.hypextraReport->isVisible());
    Form::DiscardAll();
    flushDeletedWindows();
    gblnMainLoadGuard = false;
    writeProgramFile("Report.exe", "");
    frmMain &w = open();
    EXPECT_TRUE(w.mnuExtraReport->isVisible());
    EXPECT_TRUE(w.hypextraReport->isVisible());
    const QList<QAction *> items = w.mnuExtras->actions();
    EXPECT_EQ(items.indexOf(w.hypextraReport) + 1, items.indexOf(w.mnuExtras->findChild<QAction *>("mnuSpeech")));
}

TEST_F(frmMainStartUpTest, FirstOfTheMonthRemindsAndClearsTheLog)
{
    clock->set(QDate(2026, 3, 1), QTime(9, 0));
    writeProgramFile("Exceptions.log", "old\r\n");
    MsgBoxScript script;
    script.expect("This is a freindly reminder to SMS Birthday Promotions for this month (3).\r\n\r\n"
                  "Also please remember to back up your database.\r\n\r\n\r\n"
                  "Click Extra menu > select BackUp/Restore > then click the BACKUP button.",
                  vbOK);
    open();
    EXPECT_FALSE(QFileInfo::exists(inProgramFolder("Exceptions.log")));
}

TEST_F(frmMainStartUpTest, NoWaveDeviceIsToldAndRemembered)
{
    setWaveOutDeviceCountForTests(0);
    MsgBoxScript script;
    script.expect("Your system cannot play Sound Files in the .wav format.", vbOK);
    open();
    EXPECT_EQ(script.shown().at(0).title, "SoundCard Check");
    EXPECT_FALSE(gblnCanPlayWavs);
}

TEST_F(frmMainStartUpTest, LoadGuardAndMissingConnectionStopTheStartUp)
{
    gblnMainLoadGuard = true;
    frmMain &guarded = open();
    EXPECT_EQ(guarded.Caption(), "Quillmark");
    EXPECT_FALSE(guarded.GetResources());
    Form::DiscardAll();
    flushDeletedWindows();

    gblnMainLoadGuard = false;
    gstrConnString = Connection::ConnectionStringFor(inProgramFolder("missing.resources"));
    clsADOfuncts::setRetryWaitForTests([] {});
    MsgBoxScript script;
    script.expect("", vbNo);
    frmMain &w = frmMain::instance();
    w.Load();
    clsADOfuncts::setRetryWaitForTests({});
    EXPECT_FALSE(w.GetResources());
    EXPECT_TRUE(gblnMainLoadGuard);
    EXPECT_FALSE(gblnMainLoaded);
    EXPECT_FALSE(QFileInfo::exists(inProgramFolder("Colour.txt")));
}

TEST_F(frmMainStartUpTest, FailingStepAfterTheConnectionShowsTheStartUpError)
{
    QFile::remove(inProgramFolder("Skins/Blue/1Day.gif"));
    MsgBoxScript script;
    script.expect("An error occured on start up.", vbOK);
    frmMain &w = open();
    EXPECT_EQ(script.shown().at(0).buttons, vbCritical + vbOKOnly);
    EXPECT_FALSE(w.lblCalNav(0)->font().underline()); // the later steps are skipped
}
