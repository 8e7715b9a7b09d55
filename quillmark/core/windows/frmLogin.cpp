#include "quillmark/core/windows/frmLogin.h"

#include "platform/db/Connection.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/locale/LocaleInfo.h"
#include "platform/registry/Settings.h"
#include "platform/speech/Speaker.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/DatabaseFileCheck.h"
#include "quillmark/core/DefaultAdmin.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/SettingsRows.h"
#include "quillmark/core/Skins.h"
#include "quillmark/core/UserAccounts.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/core/clsLocalisation.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/schedule/ScheduleView.h"

#include "platform/forms/Twips.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>

namespace {

QString tipsFile(const QString &name)
{
    return ResolveFileName(ProgramFolder(), QStringLiteral("Tips/") + name);
}

// Stores settings row `position` through `store`. A row that is missing or cannot be converted
// leaves its variable as it was.
template <class Store>
void readRow(const SettingsRows::Rows &rows, int position, Store store)
{
    const QVariant value = SettingsRows::ValueAt(rows, position);
    if (value.isNull())
        return;
    try {
        store(value.toString());
    } catch (const VbError &) {
        // the variable keeps its value
    }
}

} // namespace

frmLogin::frmLogin()
{
    setObjectName(QStringLiteral("frmLogin"));
    setCaption(QStringLiteral("Login"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    imaTB = new QLabel(this);
    PlaceControl(imaTB, QStringLiteral("imaTB"), 0, 0, 8250, 450);
    imaTB->setProperty("IsImage", true);
    imaTB->setScaledContents(true);

    fraTips = new QGroupBox(QStringLiteral("Tips"), this);
    PlaceControl(fraTips, QStringLiteral("fraTips"), 105, 450, 8040, 4560);
    WebBrowser1 = new QTextBrowser(fraTips);
    PlaceControl(WebBrowser1, QStringLiteral("WebBrowser1"), 120, 240, 7800, 3000);
    WebBrowser1->setOpenLinks(false);
    txtComment = new QTextEdit(fraTips);
    PlaceControl(txtComment, QStringLiteral("txtComment"), 120, 3300, 7800, 675);
    txtComment->setAcceptRichText(true);
    txtComment->installEventFilter(this);
    const QString captions[] = {QStringLiteral("Back"), QStringLiteral("Next Tip"), QStringLiteral("Play Again")};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(captions[i], fraTips);
        PlaceControl(button, ControlArrayName(QStringLiteral("cmd"), i), 120 + i * 1440, 4065, 1335, 375);
        connect(button, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        cmd << button;
    }

    fraLogin = new QGroupBox(QStringLiteral("All users can login to start the program"), this);
    PlaceControl(fraLogin, QStringLiteral("fraLogin"), 105, 5100, 8040, 1320);
    lblUserName = new QLabel(QStringLiteral("&User Name:"), fraLogin);
    PlaceControl(lblUserName, QStringLiteral("lblUserName"), 240, 330, 1200, 315);
    txtUserName = new QLineEdit(fraLogin);
    PlaceControl(txtUserName, QStringLiteral("txtUserName"), 1500, 300, 3000, 345);
    lblUserName->setBuddy(txtUserName);
    lblPassword = new QLabel(QStringLiteral("&Password:"), fraLogin);
    PlaceControl(lblPassword, QStringLiteral("lblPassword"), 240, 780, 1200, 315);
    txtPassword = new QLineEdit(fraLogin);
    PlaceControl(txtPassword, QStringLiteral("txtPassword"), 1500, 750, 3000, 345);
    txtPassword->setEchoMode(QLineEdit::Password);
    lblPassword->setBuddy(txtPassword);
    cmdOK = new QPushButton(QStringLiteral("OK"), fraLogin);
    PlaceControl(cmdOK, QStringLiteral("cmdOK"), 6480, 270, 1335, 375);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), fraLogin);
    PlaceControl(cmdCancel, QStringLiteral("cmdCancel"), 6480, 720, 1335, 375);
    // OK is the form's default button (Enter, while the login frame shows), Cancel its cancel button.
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    fakeCalendar = new QCalendarWidget(fraLogin);
    fakeCalendar->setObjectName(QStringLiteral("fakeCalendar"));
    fakeCalendar->setSelectedDate(QDate(2004, 3, 18));
    fakeCalendar->setVisible(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // A fresh database opens with OK alone.
    txtUserName->setText(DefaultAdmin::UserName());
    txtPassword->setText(DefaultAdmin::Password());

    setWidth(8250);
    setHeight(6525);
}

void frmLogin::ResetTipsForTests()
{
    s_tips.clear();
    s_tipNumber = 0;
    LoadedOnce = false;
}

// --- load: the start of work and the tips set-up ------------------------------------------------

void frmLogin::Form_Load()
{
    if (gblnMainLoaded && !gblnLoginUnloaded) {
        TipsSetUp();
        return;
    }
    if (LoadedOnce) {
        Unload();
        return;
    }
    LoadedOnce = true;
    QPointer<frmLogin> self(this);
    if (!StartOfWork() || !self || isDiscarded())
        return;

    if (gblnShowLoginOnStartUp) {
        SetSkin(*this);
        TipsSetUp();
    } else {
        ShowMainWindow();
    }
}

bool frmLogin::StartOfWork()
{
    QPointer<frmLogin> self(this);

    const QString additional = ProgramFile(QStringLiteral("AdditionalSettings.txt"));
    if (FileExists(additional)) {
        try {
            const QString text = clsFile().ReadTextFileContents(additional);
            if (text.contains(QLatin1String("TallyTimeByGS=1"), Qt::CaseInsensitive))
                gblnTallyTimeByGS = true;
        } catch (const VbError &) {
            // an unreadable file is as good as none
        }
    }
    gstrDateDelim = QStringLiteral("#");

    {
        ProgramDb cn = OpenProgramDb();
        if (!cn) {
            // The connection routine has asked the user; without a database there is nothing to
            // show, so the program ends rather than run on without a window.
            EndProgram();
            return false;
        }
        // A sound database that is not one of the program's (an empty one, another program's) is
        // left as it is: nothing may be upgraded into it, and there is nobody to log in.
        if (!IsQuillmarkDatabase(*cn)) {
            const bool damaged = cn->LastFailure() == Connection::Failure::Damaged;
            cn->Close();
            MsgBox(damaged ? DamagedDatabaseMessage(gstrDBPath) : ForeignDatabaseMessage(gstrDBPath), vbCritical);
            EndProgram();
            return false;
        }
        // The login is only ever off because a settings row says so, never because the rows
        // could not be read.
        gblnShowLoginOnStartUp = true;
        const auto rows = SettingsRows::All(*cn);
        if (!rows && cn->LastFailure() == Connection::Failure::Damaged) {
            cn->Close();
            MsgBox(DamagedDatabaseMessage(gstrDBPath), vbCritical);
            EndProgram();
            return false;
        }
        if (rows) {
            ReadSettingsRows1To5(*rows);
            MonthFirstTest();
            ReadSettingsRows6To19(*rows);
        }
    }

    RunSchemaUpgrade();
    if (!CheckVersion()) {
        MsgBox(DatabaseUpdateMessage(), vbInformation);
        EndProgram();
        return false;
    }

    {
        ProgramDb cn = OpenProgramDb();
        if (cn) {
            // Rows the appointment editor reserved and never filled; a failure is passed over.
            Appointments::DeleteUnfilledTimeRows(*cn);
            cn->Close();
        }
    }

    BuildSkinList();
    DisplayCheck();
    if (!RegionalCheck() || !self || isDiscarded())
        return false;
    return true;
}

void frmLogin::ReadSettingsRows1To5(const SettingsRows::Rows &rows)
{
    readRow(rows, 1, [](const QString &v) { DayStartHour = CLng(v); });
    readRow(rows, 2, [](const QString &v) { DayFinishHour = CLng(v); });
    readRow(rows, 3, [](const QString &v) { SlotsPerHour = CLng(v); });
    readRow(rows, 4, [](const QString &v) { CellHeight = CLng(v); });
    readRow(rows, 5, [](const QString &v) { CellWidth = CLng(v); });
    gintBaseCellHeight = CInt(double(CellHeight));
    gintBaseCellWidth = CInt(double(CellWidth));
}

void frmLogin::MonthFirstTest()
{
    const QDate sample = fakeCalendar->selectedDate();
    const QString text = Format(DateSerial(sample.year(), sample.month(), sample.day()), QStringLiteral("Short Date"));
    const int position = text.indexOf(QString::number(sample.day())) + 1;
    if (position > 2)
        gblnMonthFirst = true;
}

void frmLogin::ReadSettingsRows6To19(const SettingsRows::Rows &rows)
{
    readRow(rows, 6, [](const QString &v) { gstrSqlDateFormat = v; });
    readRow(rows, 7, [](const QString &v) { gblnShowLoginOnStartUp = CBool(v); });
    readRow(rows, 8, [](const QString &v) { gblnScrollToTime = CBool(v); });
    readRow(rows, 9, [](const QString &v) { gblnSkipWeekends = CBool(v); });
    readRow(rows, 10, [](const QString &v) { gintWaitListDuration = CInt(v); });
    readRow(rows, 11, [](const QString &v) { gblnReportsNeedAuthorise = CBool(v); });
    readRow(rows, 12, [](const QString &v) { gintAppDuration = CInt(v); });
    readRow(rows, 13, [](const QString &v) { gintSettingRow13 = CInt(v); });
    readRow(rows, 14, [](const QString &v) { gblnSnapToGrid = CBool(v); });
    m_skinLetter.clear();
    readRow(rows, 15, [this](const QString &v) { m_skinLetter = v; });
    // row 16 belongs to the export window
    readRow(rows, 17, [](const QString &v) { gblnNoHelpfulPrompts = CBool(v); });
    readRow(rows, 18, [](const QString &v) { gblnShowSales = CBool(v); });
    readRow(rows, 19, [](const QString &v) { gblnShowAppointments = CBool(v); });
}

void frmLogin::RunSchemaUpgrade()
{
    clsADOfuncts ado;
    for (auto step :
         {&clsADOfuncts::CheckColsExist, &clsADOfuncts::CheckColsExists2, &clsADOfuncts::CheckColsExists3,
          &clsADOfuncts::CheckColsExists4, &clsADOfuncts::CheckColsExists5, &clsADOfuncts::CheckIndexesExist}) {
        try {
            (ado.*step)(gstrDBPath);
        } catch (const VbError &) {
            // a failed step is passed over; the version check decides
        }
    }
}

bool frmLogin::CheckVersion()
{
    try {
        return clsADOfuncts().CheckDBVersonIs218(gstrDBPath);
    } catch (const VbError &) {
        return false;
    }
}

void frmLogin::BuildSkinList()
{
    gstrSkins = SkinNames();
    const int index = SkinLetterToIndex(m_skinLetter);
    // A letter outside "a" to "h" keeps the skin in force.
    if (index >= 0 && index + 1 < gstrSkins.size())
        gstrSkin = gstrSkins.at(index + 1);
}

void frmLogin::DisplayCheck()
{
    if (!ClsBusLogic().SmallFonts()) {
        MsgBox(QStringLiteral("Please set your system to use Small Fonts. Right click on your desktop >")
                   + QStringLiteral(" properties > settings > advanced > general - dpi setting"),
               vbOKOnly);
    }
}

bool frmLogin::RegionalCheck()
{
    QPointer<frmLogin> self(this);
    clsLocalisation localisation;
    auto timeFits = [&localisation] {
        const LCID lcid = GetUserDefaultLCID();
        const QString designator =
            localisation.GetUserLocaleInfo(lcid, Hour(Now()) < 12 ? LOCALE_S1159 : LOCALE_S2359);
        const QString timeFormat = localisation.GetUserLocaleInfo(lcid, LOCALE_STIMEFORMAT).toUpper();
        return !designator.isEmpty() && timeFormat.contains(QLatin1String("TT"));
    };
    auto decimalFits = [] { return !Format(QStringLiteral("5.00"), QStringLiteral("#.##")).endsWith(QLatin1Char(',')); };
    auto showInstructions = [this, &self](bool dot) {
        ScheduleLink link;
        link.decimalSymbol = dot;
        QPointer<Form> window = OpenScheduleWindow(QStringLiteral("frmRegionalOptions"), link);
        if (window)
            window->ShowModal(this);
        if (self && !self->isDiscarded() && window)
            window->Unload();
        return self && !self->isDiscarded();
    };

    for (;;) {
        if (!timeFits() && !showInstructions(false))
            return false;
        if (!decimalFits() && !showInstructions(true))
            return false;
        if (timeFits() && decimalFits())
            return true;
    }
}

// --- login ---------------------------------------------------------------------------------------

void frmLogin::cmdOK_Click()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const QString userName = txtUserName->text();
    const QString password = txtPassword->text();

    if (userName == DefaultAdmin::UserName() && password == DefaultAdmin::Password())
        gblnDefaultAdmin = true;

    // User names compare as the database compares text (without regard to case); the password is
    // checked against its stored hash.
    const std::optional<int> permission = UserAccounts::PermissionFor(*cn, userName, password);
    cn->Close();

    if (!permission) {
        MsgBox(QStringLiteral("Invalid Password, try again!"), vbOKOnly, QStringLiteral("Login"));
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    try {
        gintUserPermission = CInt(double(*permission));
    } catch (const VbError &) {
        gintUserPermission = 0;
    }
    if (gintUserPermission >= 1 && gintUserPermission <= 5)
        ShowMainWindow();
    Unload();
}

void frmLogin::ShowMainWindow()
{
    if (Form *main = OpenScheduleWindow(QStringLiteral("frmMain"), ScheduleLink()))
        main->Show();
}

void frmLogin::cmdCancel_Click()
{
    Unload();
}

void frmLogin::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    gblnLoginUnloaded = true;
    gblnMainLoadGuard = true;
    const ScheduleView *schedule = Schedule();
    if (!(schedule && schedule->IsShown()))
        EndProgram();
}

// --- tips ----------------------------------------------------------------------------------------

void frmLogin::TipsSetUp()
{
    txtComment->setPlainText(QStringLiteral("Welcome to Quillmark."));
    const QString tipsText = tipsFile(QStringLiteral("Tips.txt"));
    if (!FileExists(tipsText))
        return;
    try {
        s_tips = clsFile().ReadTextFileContents(tipsText).split(QStringLiteral("\r\n"));
    } catch (const VbError &) {
        return;
    }
    Navigate(QStringLiteral("about:blank"));
    if (s_tipNumber != 0) {
        ShowTip(s_tipNumber);
        return;
    }
    Show();
    Speaker &speech = Speaker::current();
    speech.reset();
    speech.setSpeed(180);
    Navigate(tipsFile(QStringLiteral("intro.html")));
    s_tipNumber = -1;
    speech.speak(QStringLiteral("Welcome to Quillmark."));
    WaitWhileSpeaking();
}

void frmLogin::ShowTip(int &mTipNumber)
{
    if (mTipNumber > s_tips.size() - 1 || mTipNumber < 0)
        mTipNumber = 0;
    const QString picture = tipsFile(QString::number(mTipNumber + 1) + QStringLiteral(".gif"));
    Navigate(FileExists(picture) ? picture : tipsFile(QStringLiteral("blank.html")));
    const QString text = mTipNumber < s_tips.size() ? s_tips.at(mTipNumber) : QString();
    txtComment->setPlainText(text);
    Speaker &speech = Speaker::current();
    speech.reset();
    speech.speak(text);
}

void frmLogin::cmd_Click(int Index)
{
    if (Index == 0)
        --s_tipNumber;
    else if (Index == 1)
        ++s_tipNumber;
    ShowTip(s_tipNumber);
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtComment && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Speaker::current().speak(txtComment->toPlainText());
            WaitWhileSpeaking();
        }
    }
    return Form::eventFilter(watched, event);
}

void frmLogin::WaitWhileSpeaking()
{
    Speaker &speech = Speaker::current();
    while (speech.isSpeaking() && !gblnLoginUnloaded)
        DoEvents();
}

void frmLogin::Navigate(const QString &location)
{
    m_location = location;
    if (location == QLatin1String("about:blank")) {
        WebBrowser1->clear();
        return;
    }
    const QUrl url = QUrl::fromLocalFile(location);
    if (location.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) {
        // A tip's picture fits the pane whole, without scroll bars: one that is larger is shown
        // smaller, keeping its proportions. The pane keeps its page margin all round and the line
        // under the picture room for the font's descent.
        QSize size = QImageReader(location).size();
        const int margin = int(WebBrowser1->document()->documentMargin());
        const QSize room = WebBrowser1->contentsRect().size()
                           - QSize(2 * margin, 2 * margin + WebBrowser1->fontMetrics().descent() + 1);
        if (size.isValid() && (size.width() > room.width() || size.height() > room.height()))
            size.scale(room, Qt::KeepAspectRatio);
        const QString dimensions = size.isValid()
                                       ? QStringLiteral(" width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height())
                                       : QString();
        WebBrowser1->setHtml(QStringLiteral("<img src=\"%1\"%2>").arg(url.toString().toHtmlEscaped(), dimensions));
        return;
    }
    WebBrowser1->setSource(url);
}
