#include "quillmark/schedule/windows/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/interaction/Screen.h"
#include "platform/forms/KeyboardConventions.h"
#include "platform/forms/MinuteTimer.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextContrast.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
#include "quillmark/core/Skins.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/core/windows/frmLogin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"
#include "quillmark/schedule/ScheduleTables.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextCharFormat>
#include <QTextStream>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr std::uint32_t RGB(int r, int g, int b)
{
    return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
}

constexpr std::uint32_t PaneColour = RGB(248, 223, 182);

// A plain widget's back colour.
void setBack(QWidget *w, std::uint32_t colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, VbColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The running executable's name without its extension (VB's App.EXEName).
QString ExeName()
{
    return QFileInfo(AppExePath()).completeBaseName();
}

// The window's own small font (8 points), in which the calendar and the navigation labels fit
// their designed sizes.
QFont SmallFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    return f;
}

// The calendar's day headings in the narrow face of the small font: the locale's short day
// names where each fits a seventh of the calendar (less the few pixels the cells keep clear at
// their sides), else its single letters.
void FitDayHeadings(QCalendarWidget *calendar)
{
    QFont narrow(QStringLiteral("Arial Narrow"));
    narrow.setPointSize(8);
    QTextCharFormat headings = calendar->headerTextFormat();
    headings.setFont(narrow);
    calendar->setHeaderTextFormat(headings);
    const QFontMetrics metrics(narrow);
    const int room = calendar->width() / 7 - 6;
    bool fits = true;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        fits = fits && metrics.horizontalAdvance(calendar->locale().dayName(day, QLocale::ShortFormat)) <= room;
    calendar->setHorizontalHeaderFormat(fits ? QCalendarWidget::ShortDayNames : QCalendarWidget::SingleLetterDayNames);
}

} // namespace

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setCaption(QStringLiteral("Quillmark"));
    setStartUpPosition(vbStartUpManual);
    Move(0, 0, 11235, 7905);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    buildMenus();
    installKeyPreview();

    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    buildToolbar();

    Calendar = PlaceControl(new QCalendarWidget(client), QStringLiteral("Calendar"), 90, 1020, 2565, 2520);
    Calendar->setAccessibleName(QStringLiteral("Calendar"));
    // A month view of seven day columns in the window's small font, no week numbers, so that every
    // column and its heading fit the designed width.
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setFont(SmallFont());
    FitDayHeadings(Calendar);
    // The schedule always shows the selected day: a click, the keys and the month arrows, which
    // move the selection by a month as the month view does.
    connect(Calendar, &QCalendarWidget::selectionChanged, this, [this] { Calendar_DateClick(); });
    connect(Calendar, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate selected = Calendar->selectedDate();
        const int months = (year - selected.year()) * 12 + month - selected.month();
        if (months != 0)
            Calendar->setSelectedDate(DateAdd(QStringLiteral("m"), months, VbDate::fromDate(selected)).date());
    });

    static const char *navCaptions[] = {"<", ">", "<<", ">>", "<<<", ">>>"};
    static const char *navTips[] = {"Previous Day", "Next Day", "Previous Week", "Next Week", "Previous Month", "Next Month"};
    static const int navLefts[] = {3480, 9840, 3120, 10200, 2760, 10560};
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(QString::fromLatin1(navCaptions[i]), client);
        lblCalNav.add(i, l);
        l->setToolTip(QString::fromLatin1(navTips[i]));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(SmallFont()); // "<<<" must fit its 330 twips with room to tell it from "<<"
        setTwipsGeometry(l, navLefts[i], 645, 330, 255);
        l->installEventFilter(this);
    }
    lblScheduleDay = PlaceControl(new QLabel(client), QStringLiteral("lblScheduleDay"), 4800, 645, 4455, 255);
    lblScheduleDay->setAlignment(Qt::AlignCenter);
    QFont bold = lblScheduleDay->font();
    bold.setBold(true);
    lblScheduleDay->setFont(bold);

    lblDetailHeader = PlaceControl(new QLabel(QStringLiteral(" Appointment Details"), client),
                                   QStringLiteral("lblDetailHeader"), 90, 3600, 2565, 255);
    txtAppDetails = PlaceControl(new RichTextBox(client), QStringLiteral("txtAppDetails"), 90, 3855, 2565, 2370);
    txtAppDetails->setReadOnly(true);
    lblWLHeader = PlaceControl(new QLabel(client), QStringLiteral("lblWLHeader"), 90, 6285, 2565, 255);
    lblWLEmployee = PlaceControl(new QLabel(QStringLiteral(" Daily Notes"), client), QStringLiteral("lblWLEmployee"),
                                 90, 6285, 2565, 255);
    // The resource list of the week view takes the place of the daily notes.
    rtfNotes = PlaceControl(new RichTextBox(client), QStringLiteral("rtfNotes"), 90, 6570, 2565, 635);
    rtfNotes->setToolTip(QStringLiteral("Click and start typing. Messages will be automatically saved."));
    rtfNotes->installEventFilter(this);
    lstEmployee = PlaceControl(new QListWidget(client), QStringLiteral("lstEmployee"), 90, 6570, 2565, 635);
    lstEmployee->hide();
    connect(lstEmployee, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && !lstEmployee->signalsBlocked())
            lstEmployee_Click();
    });

    Check1 = new QCheckBox(QStringLiteral("Week View"), client);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->hide();
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });

    buildPanes();

    // The one-minute timer, kept to the clock's minutes so that a reminder comes at its minute's
    // start and every minute has one run.
    TimerReminder = new MinuteTimer(this);
    TimerReminder->setObjectName(QStringLiteral("TimerReminder"));
    TimerReminder->setJob([this] { TimerReminder_Timer(); });
    TimerReminder->start();
}

frmMain::~frmMain() = default;

void frmMain::buildMenus()
{
    // An item with its command; a function key shows beside the caption (the keys themselves are
    // handled by Form_KeyDown).
    auto item = [this](QMenu *menu, const char *name, const char *caption, void (frmMain::*click)(),
                       const char *key = nullptr) {
        QString text = QString::fromUtf8(caption);
        if (key)
            text += QLatin1Char('\t') + QString::fromLatin1(key);
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, click] { (this->*click)(); });
        return a;
    };
    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    item(mnuFile, "mnuImport", "&Import", &frmMain::mnuImport_Click);
    item(mnuFile, "mnuExport", "&Export", &frmMain::mnuExport_Click);
    mnuFile->addSeparator();
    item(mnuFile, "mnuNetwork", "&Network", &frmMain::mnuNetwork_Click);
    mnuFile->addSeparator();
    item(mnuFile, "mnuIntance", "Create I&nstance", &frmMain::mnuIntance_Click);
    mnuFile->addSeparator();
    item(mnuFile, "mnuExit", "E&xit", &frmMain::mnuExit_Click);
    mnuWindows = menuBar->addMenu(QStringLiteral("&Windows"));
    mnuWindows->setObjectName(QStringLiteral("mnuWindows"));
    item(mnuWindows, "mnuWaitingList", "&Waiting List", &frmMain::mnuWaitingList_Click, "F4");
    mnuWindows->addSeparator();
    item(mnuWindows, "mnuReports", "&Reports", &frmMain::mnuReports_Click, "F5");
    mnuWindows->addSeparator();
    item(mnuWindows, "mnuMarketing", "&Marketing", &frmMain::mnuMarketing_Click, "F6");
    item(mnuWindows, "mnuSMSTracking", "&SMS Tracking", &frmMain::mnuSMSTracking_Click);
    mnuWindows->addSeparator();
    item(mnuWindows, "mnuSickDay", "Re &Assign", &frmMain::mnuSickDay_Click);
    item(mnuWindows, "mnuOverlappings", "O&verlappings", &frmMain::mnuOverlappings_Click);
    mnuWindows->addSeparator();
    item(mnuWindows, "mnuPermissions", "&Permissions", &frmMain::mnuPermissions_Click, "F7");
    mnuWindows->addSeparator();
    item(mnuWindows, "mnSettings", "&Settings", &frmMain::mnSettings_Click, "F8");
    mnuWindows->addSeparator();
    item(mnuWindows, "mnuName", "&Name", &frmMain::mnuName_Click)->setVisible(false);
    item(mnuWindows, "mnuOrder", "&Order", &frmMain::mnuOrder_Click, "F9");
    mnuWindows->addSeparator();
    item(mnuWindows, "mnuLetterHead", "&LetterHead", &frmMain::mnuLetterHead_Click, "F10");
    mnuExtras = menuBar->addMenu(QStringLiteral("&Extras"));
    mnuExtras->setObjectName(QStringLiteral("mnuExtras"));
    mnuExtraReport = item(mnuExtras, "mnuExtraReport", "&Report", &frmMain::mnuExtraReport_Click);
    mnuExtraReport->setVisible(false);
    hypextraReport = mnuExtras->addSeparator();
    hypextraReport->setObjectName(QStringLiteral("hypextraReport"));
    hypextraReport->setVisible(false);
    item(mnuExtras, "mnuSpeech", "&Speech", &frmMain::mnuSpeech_Click);
    mnuExtras->addSeparator();
    item(mnuExtras, "mnuSounds", "&Media", &frmMain::mnuSounds_Click);
    mnuExtras->addSeparator();
    item(mnuExtras, "mnuSyncClock", "Sync &Clock", &frmMain::mnuSyncClock_Click);
    mnuExtras->addSeparator();
    item(mnuExtras, "mnuCalc", "C&alculator", &frmMain::mnuCalc_Click);
    mnuExtras->addSeparator();
    item(mnuExtras, "mnuBackUp", "&BackUp / Restore", &frmMain::mnuBackUp_Click, "F11");
    mnuExtras->addSeparator();
    item(mnuExtras, "mnuDatabaseOptions", "Clean &Database", &frmMain::mnuDatabaseOptions_Click);
    mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    item(mnuHelp, "mnuUpdate", "&Update", &frmMain::mnuUpdate_Click);
    item(mnuHelp, "mnuHelpDoc", "&Help", &frmMain::mnuHelpDoc_Click);
    item(mnuHelp, "mnuTour", "T&our", &frmMain::mnuTour_Click);
    item(mnuHelp, "mnuTips", "&Tips", &frmMain::mnuTips_Click);
    item(mnuHelp, "mnuAbout", "&About", &frmMain::mnuAbout_Click);
}

void frmMain::buildToolbar()
{
    imaTB = PlaceControl(new QLabel(client), QStringLiteral("imaTB"), 0, 0, 24000, 930);
    imaTB->setScaledContents(true);
    imaTB->setMouseTracking(true);
    imaTB->installEventFilter(this);
    static const int lefts[] = {920, 2190, 3460, 4740, 6010, 7290, 8570, 9840};
    static const char *tips[] = {
        "Search, add, edit and delete Customers.",
        "Search, add, edit and delete Goods & Services.",
        "Search, add, edit and delete Resources.",
        "Search for appointments.",
        "Search for sales.",
        "Click for day view",
        "Click for week view. Select the resource from bottom left hand panel.",
        "Click for month view. Select the resource from bottom left hand panel.",
    };
    for (int i = 0; i < 8; ++i) {
        auto *b = new QLabel(client);
        ImaMenu.add(i, b);
        b->setScaledContents(true);
        b->setToolTip(QString::fromUtf8(tips[i]));
        setTwipsGeometry(b, lefts[i], 90, 1275, 480);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        MakeKeyboardButton(b, [this, i] { PressToolbarButton(i); });
    }
    ImaCalBg = PlaceControl(new QLabel(client), QStringLiteral("ImaCalBg"), 0, 930, 2745, 8355);
    ImaCalBg->setScaledContents(true);
    ImaCalBg->lower();
}

void frmMain::buildPanes()
{
    PicOuter = PlaceControl(new QWidget(client), QStringLiteral("PicOuter"), 2880, 930, 8415, 7050);
    setBack(PicOuter, PaneColour);

    // The grid and its arrays.
    Pic = new ScheduleCanvas(PicSurface, PicOuter);
    PicSurface.Width = 6495;
    PicSurface.Height = 5175;
    Pic->moveTo(1200, 600);
    PicSurface.BackColor = RGB(255, 255, 255);
    SceneElement &dark = PicSurface.design(SceneElement::Kind::Line, QStringLiteral("SchedLine"));
    dark.BorderColor = RGB(192, 192, 192);
    dark.Y1 = dark.Y2 = 600;
    SceneElement &light = PicSurface.design(SceneElement::Kind::Line, QStringLiteral("SchedLine1"));
    light.BorderColor = RGB(224, 224, 224);
    light.Y1 = light.Y2 = 720;
    for (const char *name : {"ShaAppBg", "ShaAppBorder", "ShaApp"}) {
        SceneElement &s = PicSurface.design(SceneElement::Kind::Shape, QString::fromLatin1(name));
        s.Visible = false;
        s.Width = 1200;
        s.Height = 600;
    }
    SceneElement &app = PicSurface.design(SceneElement::Kind::Label, QStringLiteral("lblApp"));
    app.Visible = false;
    app.Width = 1200;
    app.Height = 600;
    SceneElement &lineTime = PicSurface.design(SceneElement::Kind::Line, QStringLiteral("LineTime"));
    lineTime.BorderColor = RGB(239, 189, 107);
    lineTime.BorderStyle = vbBSDot;

    PicMargin = new ScheduleCanvas(PicMarginSurface, PicOuter);
    PicMarginSurface.Width = 1230;
    PicMarginSurface.Height = 6495;
    PicMargin->moveTo(0, 600);
    PicMarginSurface.BackColor = PaneColour;
    SceneElement &rule = PicMarginSurface.design(SceneElement::Kind::Line, QStringLiteral("MarginLine"));
    rule.BorderColor = RGB(255, 192, 128);
    rule.X1 = 0;
    rule.X2 = 1200;
    SceneElement &marginEdge = PicMarginSurface.design(SceneElement::Kind::Line, QStringLiteral("Line2"));
    marginEdge.BorderColor = RGB(128, 128, 128);
    marginEdge.X1 = marginEdge.X2 = 1215;
    marginEdge.Y1 = 0;
    marginEdge.Y2 = 62000;
    SceneElement &clock = PicMarginSurface.design(SceneElement::Kind::Image, QStringLiteral("imaTimeline"));
    clock.Left = 1065;
    clock.Width = 240;
    clock.Height = 240;

    PicHeader = new ScheduleCanvas(PicHeaderSurface, PicOuter);
    PicHeaderSurface.Width = 2055;
    PicHeaderSurface.Height = 615;
    PicHeader->moveTo(1200, 0);
    PicHeaderSurface.BackColor = PaneColour;
    SceneElement &header = PicHeaderSurface.design(SceneElement::Kind::Label, QStringLiteral("lblHeader"));
    header.Caption = QStringLiteral("Header");
    header.Width = 1935;
    header.Height = 615;
    header.Alignment = 2;
    header.BorderStyle = 1;
    header.Visible = false;
    SceneElement &headerEdge = PicHeaderSurface.design(SceneElement::Kind::Line, QStringLiteral("Line2"));
    headerEdge.BorderColor = RGB(128, 128, 128);
    headerEdge.X1 = 0;
    headerEdge.X2 = 62000;
    headerEdge.Y1 = headerEdge.Y2 = 600;

    PicScale = new ScheduleCanvas(PicScaleSurface, PicOuter);
    PicScaleSurface.Width = 1215;
    PicScaleSurface.Height = 615;
    PicScale->moveTo(0, 0);
    PicScaleSurface.BackColor = PaneColour;
    SceneElement &marker = PicScaleSurface.design(SceneElement::Kind::Shape, QStringLiteral("ShaScale"));
    marker.Shape = vbShapeCircle;
    marker.Left = 480;
    marker.Top = 240;
    marker.Width = marker.Height = 135;
    marker.FillStyle = vbFSSolid;
    marker.FillColor = RGB(255, 255, 0);
    marker.DrawMode = vbMaskPen;
    SceneElement &scaleEdge = PicScaleSurface.design(SceneElement::Kind::Line, QStringLiteral("Line2"));
    scaleEdge.BorderColor = RGB(128, 128, 128);
    scaleEdge.X1 = 0;
    scaleEdge.X2 = 1215;
    scaleEdge.Y1 = scaleEdge.Y2 = 600;

    VScroll = PlaceControl(new ScrollBar(Qt::Vertical, PicOuter), QStringLiteral("VScroll"), 8040, 600, 320, 6015);
    HScroll = PlaceControl(new ScrollBar(Qt::Horizontal, PicOuter), QStringLiteral("HScroll"), 1200, 6600, 6735, 340);
    connect(VScroll, &ScrollBar::Change, this, [this] { VScroll_Change(); });
    connect(VScroll, &ScrollBar::Scroll, this, [this] { VScroll_Change(); });
    connect(HScroll, &ScrollBar::Change, this, [this] { HScroll_Change(); });
    connect(HScroll, &ScrollBar::Scroll, this, [this] { HScroll_Change(); });
    PicScrHide = PlaceControl(new QWidget(PicOuter), QStringLiteral("PicScrHide"), 8040, 6600, 355, 475);
    setBack(PicScrHide, PaneColour);

    Pic->setMouseHandler([this](ScheduleCanvas::MouseKind kind, int button, int shift, int x, int y,
                                const SceneElement *hit) { routeGridMouse(kind, button, shift, x, y, hit); });
    PicHeader->setMouseHandler([this](ScheduleCanvas::MouseKind kind, int, int, int, int, const SceneElement *hit) {
        const int hitHeader = hit && hit->name == QLatin1String("lblHeader") ? hit->index : -1;
        if (kind == ScheduleCanvas::MouseDown)
            m_pressedHeader = hitHeader;
        else if (kind == ScheduleCanvas::MouseUp && hitHeader >= 0 && hitHeader == m_pressedHeader) {
            m_pressedHeader = -1;
            lblHeader_Click(hitHeader);
        }
    });
    PicScale->setToolTip(
        QStringLiteral("Hold down mouse button and move to zoom in and out. Right click for 100% view."));
    PicScale->setCursor(Qt::SizeAllCursor);
    PicScale->setMouseHandler(
        [this](ScheduleCanvas::MouseKind kind, int button, int shift, int x, int y, const SceneElement *) {
            switch (kind) {
            case ScheduleCanvas::MouseDown: PicScale_MouseDown(button, shift, float(x), float(y)); break;
            case ScheduleCanvas::MouseMove: PicScale_MouseMove(button, shift, float(x), float(y)); break;
            case ScheduleCanvas::MouseUp: PicScale_MouseUp(button, shift, float(x), float(y)); break;
            case ScheduleCanvas::DblClick: break; // the second press of a double click is no MouseDown
            }
        });
    // The wheel over the grid and the margin moves the vertical bar.
    Pic->installEventFilter(this);
    PicMargin->installEventFilter(this);

    // Stacking: the margin and the headers cover the grid where it scrolls under them.
    Pic->raise();
    PicMargin->raise();
    PicHeader->raise();
    PicScale->raise();
    VScroll->raise();
    HScroll->raise();
    PicScrHide->raise();
    syncPanes();
}

void frmMain::UnloadControl(ScheduleSurface &surface, const QString &name, int index)
{
    surface.Unload(name, index);
}

void frmMain::syncPanes()
{
    for (ScheduleCanvas *c : {Pic, PicMargin, PicHeader, PicScale})
        c->sync();
}

// --- start-up and shut-down -------------------------------------------------------------------

int frmMain::ParseRefreshPeriod(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        throw VbError(13);
    return CLng(t); // rounds halves to even; VbError 13 for words, 6 beyond a Long
}

bool frmMain::CanPlayWavs()
{
    return ClsBusLogic().CanPlayWavs();
}

void frmMain::Form_Load()
{
    // 1. Refresh period.
    m_refreshPeriod.reset();
    const QString timerFile = ProgramFile(QStringLiteral("timer.txt"));
    if (FileExists(timerFile)) {
        try {
            m_refreshPeriod = ParseRefreshPeriod(clsFile().ReadTextFileContents(timerFile));
        } catch (const VbError &) {
            MsgBox(QStringLiteral("The file timer.txt in the program folder holds an invalid time. The schedule "
                                  "is refreshed every minute instead."),
                   vbInformation);
        }
    }
    // 2. Load guard.
    if (gblnMainLoadGuard)
        return;
    gblnMainLoadGuard = true;
    // 3. Caption.
    setCaption(MainWindowCaption());
    // 4. Connection test.
    if (!OpenProgramDb())
        return;
    // 5. Layout record.
    const QString record = GetSetting(ExeName(), QStringLiteral("StartUp"), QStringLiteral("0"), LayoutRecord());
    // 6 to 10. Today in the calendar, the saved layout, the web-link dialog, the sound check and
    // the loaded flag, each on its own.
    tryStep([&] {
        const QSignalBlocker quiet(Calendar); // the first redraw comes once the resources are read
        Calendar->setSelectedDate(Date().date());
    });
    tryStep([&] { ApplyLayoutRecord(record); });
    gblnWebLinkDialog = true;
    tryStep([&] { gblnCanPlayWavs = CanPlayWavs(); });
    gblnMainLoaded = true;

    try {
        // 11. The current skin into Colour.txt.
        QString skin = gstrSkin;
        clsFile().WriteTextFile(skin, JoinPath(ProgramFolder(), QStringLiteral("Colour.txt")), false);
        // 12. An empty resource list and the box templates out of sight.
        {
            const QSignalBlocker block(lstEmployee);
            lstEmployee->clear();
        }
        for (const char *name : {"lblApp", "ShaApp", "ShaAppBg", "ShaAppBorder"})
            if (SceneElement *e = PicSurface.element(QString::fromLatin1(name), 0))
                e->Left = -2200;
        // 13. The first box index.
        glngAppLabelIndex = 1;
        // 14. The resources.
        StoreResources();
        // 15. The label table and the margin font.
        SetTimeRefs();
        SetMarginFontSize();
        // 16. The skin.
        SetFormMainSkin();
        // 17. What the grid shows.
        bolShowSales = gblnShowSales;
        bolShowApps = gblnShowAppointments;
        // 18. The first drawing.
        ChangeView(true, false);
        // 19. Show the window.
        Show();
        // 20. The report command when the report program is there.
        if (FileExists(ProgramFile(QStringLiteral("Report.exe")))) {
            mnuExtraReport->setVisible(true);
            hypextraReport->setVisible(true);
        }
        // 21. The menu pictures.
        SetMenuBitmaps();
        // 22. The load is done.
        gblnMainLoadGuard = false;
        // 23. A viewer's menus and buttons.
        if (gintUserPermission == 4) {
            // The commands themselves, so that no shortcut reaches them either.
            for (QMenu *m : {mnuFile, mnuWindows, mnuExtras, mnuHelp}) {
                m->menuAction()->setEnabled(false);
                for (QAction *a : m->actions())
                    a->setEnabled(false);
            }
            for (int i : {0, 1, 2, 4})
                ImaMenu(i)->setEnabled(false);
        }
        // 24. The toolbar pictures.
        ResetMenu();
        ResetViewMenu();
        LoadButtonPicture(0, QStringLiteral("1Customers.gif"));
        LoadButtonPicture(5, QStringLiteral("1Day.gif"));
        // 25. The navigation labels as links.
        for (int i = 0; i <= 5; ++i) {
            QLabel *l = lblCalNav(i);
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, VbColor(RGB(0, 0, 255)));
            l->setPalette(p);
            QFont f = l->font();
            f.setUnderline(true);
            l->setFont(f);
        }
        // 26. The first-of-the-month reminder.
        const VbDate today = Date();
        if (Day(today) == 1) {
            MsgBox(QStringLiteral("This is a freindly reminder to SMS Birthday Promotions for this month (")
                       + QString::number(Month(today)) + QStringLiteral(").\r\n\r\n")
                       + QStringLiteral("Also please remember to back up your database.\r\n\r\n\r\n")
                       + QStringLiteral("Click Extra menu > select BackUp/Restore > then click the BACKUP button."),
                   vbInformation);
            const QString log = ProgramFile(QStringLiteral("Exceptions.log"));
            if (FileExists(log))
                QFile::remove(log);
        }
    } catch (const VbError &) {
        MsgBox(QStringLiteral("An error occured on start up."), vbCritical + vbOKOnly);
        return;
    }
    // 27. The refresh loop.
    if (m_refreshPeriod) {
        TimerReminder->stop();
        if (frmLogin::exists())
            frmLogin::instance().Hide();
        RefreshLoop(*m_refreshPeriod);
    }
}

void frmMain::RefreshLoop(int Seconds)
{
    QPointer<frmMain> self(this);
    while (self && isVisible()) {
        QElapsedTimer t;
        t.start();
        for (;;) {
            tryStep([] {
                for (int i = 0; i < 5; ++i)
                    DoEvents();
            });
            if (!self || !isVisible())
                return;
            if (Round(t.elapsed() / 1000.0, 2) > Seconds)
                break;
        }
        tryStep([this] { TimerReminder_Timer(); });
    }
}

void frmMain::TimerReminder_Timer()
{
    if (s_timerJob) {
        s_timerJob();
        return;
    }
    FaciliateReminders();
}

int frmMain::WindowState() const
{
    if (isMinimized())
        return 1;
    if (isMaximized() || (windowState() & Qt::WindowMaximized))
        return 2;
    return 0;
}

QString frmMain::LayoutRecord() const
{
    const SceneElement *marker = PicScaleSurface.element(QStringLiteral("ShaScale"), 0);
    QStringList f;
    f << Format(VbDate::fromDate(Calendar->selectedDate()), QStringLiteral("Short Date")) << CStr(CellHeight)
      << CStr(CellWidth) << CStr(Left()) << CStr(Top()) << CStr(WindowState()) << CStr(marker->Left)
      << CStr(marker->Top);
    return f.join(QLatin1Char(','));
}

void frmMain::ApplyLayoutRecord(const QString &record)
{
    const QStringList f = record.split(QLatin1Char(','));
    auto number = [&](int i) { return i < f.size() && IsNumeric(f.at(i)); };
    if (number(1))
        tryStep([&] { CellHeight = CLng(f.at(1)); });
    if (number(2))
        tryStep([&] { CellWidth = CLng(f.at(2)); });
    if (number(3))
        tryStep([&] { setLeft(CLng(CDbl(f.at(3)))); });
    if (number(4))
        tryStep([&] { setTop(CLng(CDbl(f.at(4)))); });
    setWindowState(windowState() | Qt::WindowMaximized);
    if (number(6) && number(7)) {
        tryStep([&] {
            const int left = CLng(CDbl(f.at(6)));
            const int top = CLng(CDbl(f.at(7)));
            SceneElement *marker = PicScaleSurface.element(QStringLiteral("ShaScale"), 0);
            marker->Left = left;
            marker->Top = top;
        });
    }
}

void frmMain::Form_Unload(int &Cancel)
{
    // 1. The layout record.
    SaveSetting(ExeName(), QStringLiteral("StartUp"), QStringLiteral("0"), LayoutRecord());
    // 2. The automatic copy of the 14th.
    if (Day(Date()) == 14) {
        const QString folder = JoinPath(ProgramFolder(), QStringLiteral("BackUp"));
        QDir().mkpath(folder);
        QString error;
        bool copied;
        {
            BusyPointer busy; // the window repaints with it while the copy is made and checked
            copied = SchemaEditor::BackupTo(
                gstrDBPath, JoinPath(folder, QStringLiteral("QmarkAutoFortnightlyBackup.resources")), &error);
        }
        if (!copied)
            MsgBox(QStringLiteral("The automatic backup of the database could not be made: ") + error, vbInformation);
    }
    // 3. No prompts: end at once.
    if (gblnNoHelpfulPrompts) {
        EndProgram();
        return;
    }
    // 4. Ask before ending.
    if (MsgBox(QStringLiteral("Are you sure you want to exit ?"), vbQuestion + vbYesNo) == vbYes) {
        EndProgram();
        return;
    }
    Cancel = 1;
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    client->setGeometry(0, menuBar->sizeHint().height(), width(), qMax(0, height() - menuBar->sizeHint().height()));
    menuBar->setGeometry(0, 0, width(), menuBar->sizeHint().height());
    Form_Resize();
}

void frmMain::Form_Resize()
{
    static bool busy = false;
    if (busy || !m_resources || m_resources->EmployeeCount() == 0)
        return;
    busy = true;
    tryStep([this] {
        if (!Check1->isChecked()) {
            SetSizes(m_resources->EmployeeCount() - 1);
            return;
        }
        // The week keeps its seven columns; the month shows as many as the pane now holds, and
        // its grid is built again when that count changed, so grid and panes agree.
        const int cols = WeekViewColumns();
        if (cols != m_gridCols && m_gridCols >= 0)
            ChangeView(true, false);
        else
            SetSizes(cols);
    });
    busy = false;
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (watched == Pic || watched == PicMargin)) {
        ScrollByWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i : lblCalNav.indexes())
            if (watched == lblCalNav(i)) {
                lblCalNav_Click(i);
                return true;
            }
    if (watched == rtfNotes && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        rtfNotes_KeyUp(key->key(), int(key->modifiers()));
    }
    // The toolbar: the strip and its button images hand their pointer to the hit test. A disabled
    // button receives nothing.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const float x = float(PixelsToTwips(mouse->position().toPoint().x()));
        const float y = float(PixelsToTwips(mouse->position().toPoint().y()));
        int button = 0;
        const Qt::MouseButtons held =
            event->type() == QEvent::MouseMove ? mouse->buttons() : Qt::MouseButtons(mouse->button());
        if (held & Qt::LeftButton)
            button |= 1;
        if (held & Qt::RightButton)
            button |= 2;
        if (held & Qt::MiddleButton)
            button |= 4;
        if (watched == imaTB && event->type() == QEvent::MouseMove) {
            imaTB_MouseMove(button, 0, x, y);
            return false;
        }
        for (int i : ImaMenu.indexes()) {
            if (watched != ImaMenu(i))
                continue;
            if (!ImaMenu(i)->isEnabled())
                return true;
            if (event->type() == QEvent::MouseButtonPress)
                ImaMenu_MouseDown(i, button, 0, x, y);
            else
                ImaMenu_MouseMove(i, button, 0, x, y);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// --- resources --------------------------------------------------------------------------------

void frmMain::StoreResources()
{
    ProgramDb conn = OpenProgramDb();
    if (!conn)
        return;
    const QSignalBlocker block(lstEmployee);
    lstEmployee->clear();
    m_resources = std::make_shared<ClsResourseS>();
    strResourceNames.clear();
    bool reactivated = false;
    for (;;) {
        int n = 0;
        for (const Resources::Record &r : Resources::Active(*conn).value_or(QList<Resources::Record>())) {
            auto e = std::make_shared<ClsResourceEmployee>();
            e->FirstName = r.FirstName;
            e->Surname = r.LastName;
            e->DisplayName = r.DisplayName;
            e->Email = r.Email;
            e->Mobile = r.Mobile;
            e->ResourceID = r.ID;
            e->EmployeeID = QString::number(r.ID);
            strResourceNames.resize(n + 1);
            strResourceNames[n] = e->DisplayName;
            m_resources->AddEmployee(e);
            lstEmployee->addItem(strResourceNames.at(n));
            ++n;
        }
        // Resource 1 is made active again once; when that brings none, the list stays empty.
        if (n > 0 || reactivated)
            break;
        MsgBox(QStringLiteral("You must have atleast one active Resource."), vbInformation);
        Resources::Activate(*conn, 1);
        reactivated = true;
    }
    conn->Close();
}

// --- toolbar, skin and menu pictures ------------------------------------------------------------

QString frmMain::SkinPicture(const QString &name) const
{
    return ResolveFileName(JoinPath(JoinPath(ProgramFolder(), QStringLiteral("Skins")), gstrSkin), name);
}

void frmMain::LoadButtonPicture(int index, const QString &file)
{
    const QString path = SkinPicture(file);
    if (!FileExists(path))
        throw VbError(53);
    QPixmap pm(path);
    if (pm.isNull())
        throw VbError(481);
    ImaMenu(index)->setPixmap(pm);
    ++m_buttonPaints[index];
}

void frmMain::ResetMenu()
{
    static const char *files[] = {"Customers.gif", "GS.gif", "Resources.gif", "MainSearch.gif", "Sales.gif"};
    for (int i = 4; i >= 0; --i)
        tryStep([&] { LoadButtonPicture(i, QString::fromLatin1(files[i])); });
}

void frmMain::ResetViewMenu()
{
    static const char *files[] = {"Day.gif", "Week.gif", "Month.gif"};
    for (int i = 7; i >= 5; --i)
        tryStep([&] { LoadButtonPicture(i, QString::fromLatin1(files[i - 5])); });
}

void frmMain::SetFormMainSkin()
{
    auto picture = [this](QLabel *l, const QString &file) {
        QPixmap pm(SkinPicture(file));
        if (!pm.isNull())
            l->setPixmap(pm);
    };
    picture(ImaCalBg, QStringLiteral("LeftBg.gif"));
    picture(imaTB, QStringLiteral("MainHeader.gif"));
    ToolbarHitTest(0, 921, 400);
    const std::uint32_t lightColour = SkinColToLong(gstrSkin, false);
    const std::uint32_t darkColour = SkinColToLong(gstrSkin, true);
    setBack(this, lightColour);
    setBack(client, lightColour);
    PicMarginSurface.BackColor = lightColour;
    if (SceneElement *h = PicHeaderSurface.element(QStringLiteral("lblHeader"), 0))
        h->BackColor = lightColour;
    if (SceneElement *h = PicSurface.element(QStringLiteral("lblHoliday"), 0))
        h->BackColor = lightColour;
    PicHeaderSurface.BackColor = lightColour;
    setBack(PicOuter, lightColour);
    if (SceneElement *t = PicSurface.element(QStringLiteral("LineTime"), 0))
        t->BorderColor = darkColour;
    PicScaleSurface.Cls();
    PicScaleSurface.BackColor = lightColour;
    setBack(PicScrHide, lightColour);
    // The day names on the dark colour, and the panes' headings, in a text colour that reads there;
    // the week-end's names read like the others (no colour of their own).
    const QColor headingText = ReadableOn(VbColor(darkColour), QColor(Qt::black));
    QTextCharFormat head = Calendar->headerTextFormat();
    head.setBackground(VbColor(darkColour));
    head.setForeground(headingText);
    Calendar->setHeaderTextFormat(head);
    for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        Calendar->setWeekdayTextFormat(day, QTextCharFormat());
    setBack(lblDetailHeader, darkColour);
    setBack(lblWLHeader, darkColour);
    for (QLabel *heading : {lblDetailHeader, lblWLHeader, lblWLEmployee}) {
        QPalette p = heading->palette();
        p.setColor(QPalette::WindowText, headingText);
        heading->setPalette(p);
    }
    syncPanes();
    update();
}
