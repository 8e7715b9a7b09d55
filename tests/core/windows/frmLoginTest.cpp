#include "support/MsgBoxTest.h"
#include "support/ProgramFolderTest.h"
#include "support/SkinPictures.h"
#include "support/RecordingSpeaker.h"
#include "support/TemplateDatabase.h"
#include "support/TempDatabase.h"
#include "core/GifFile.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/RegionalSettingsWindow.h"
#include "platform/forms/Twips.h"
#include "platform/locale/RegionalSettings.h"
#include "quillmark/admin/windows/frmRegionalOptions.h"
#include "quillmark/app.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/core/windows/frmLogin.h"
#include "quillmark/schedule/windows/frmMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>

namespace {

class frmLoginTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        RegisterScheduleWindows();
        frmLogin::ResetTipsForTests();
        m_dbPath = TemplateDatabase::PathOf();
        ASSERT_FALSE(TemplateDatabase::Create().isEmpty());
        gstrDBPath = m_dbPath;
        gstrConnString = Connection::ConnectionStringFor(m_dbPath);
        // The main window the login opens loads its skin's pictures.
        for (const char *skin : {"Blue", "Cyan", "Green", "Lavendar", "Metal", "Orange", "White", "Grey (TS)"})
            WriteSkinPictures(programFolder(), QString::fromLatin1(skin));
    }

    void TearDown() override
    {
        ResetProgramVariables();
        frmLogin::ResetTipsForTests();
        ProgramFolderTest::TearDown();
    }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        Connection c;
        ASSERT_TRUE(c.OpenFile(m_dbPath));
        ASSERT_TRUE(c.Execute(sql, params)) << c.LastError().toStdString();
    }

    QVariant scalar(const QString &sql)
    {
        Connection c;
        EXPECT_TRUE(c.OpenFile(m_dbPath));
        return c.ScalarValue(sql);
    }

    void setSetting(int id, const QString &value)
    {
        exec(QStringLiteral("UPDATE tblSettings SET Settings = ? WHERE ID = ?"), {value, id});
    }

    void writeTips(bool withTipsText = true)
    {
        ASSERT_TRUE(QDir().mkpath(inProgramFolder("Tips")));
        if (withTipsText)
            writeProgramFile("Tips/Tips.txt", "Use the calendar to pick a day.\r\nDrag a box to move it.\r\nThird tip.");
        writeProgramFile("Tips/1.gif", SolidGif(20, 20, QColor(255, 0, 0)));
        writeProgramFile("Tips/blank.html", "<html><body></body></html>");
        writeProgramFile("Tips/intro.html", "<html><body><h1>Quillmark</h1></body></html>");
    }

    // Loads the login form and shows it when the login is on, as the start-up form does.
    frmLogin &startWork()
    {
        frmLogin &login = frmLogin::loaded();
        if (frmLogin::isLoaded() && gblnShowLoginOnStartUp)
            login.Show();
        return login;
    }

    template <class T>
    static T *control(QWidget &form, const char *name)
    {
        T *c = form.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    QString m_dbPath;
    LocaleOverride m_locale{QStringLiteral("en_US")};
    RecordingSpeaker m_speech;
};

// --- settings by position --------------------------------------------------------------------------

TEST_F(frmLoginTest, LoadsTheNineteenSettingsRowsByPosition)
{
    setSetting(1, "9");
    setSetting(2, "17");
    setSetting(5, "262.5"); // rounded, a half to the even neighbour
    setSetting(10, "-1");   // a True/False word or any number
    setSetting(14, "7");
    setSetting(15, "True");
    setSetting(16, "f");
    MsgBoxScript script;
    frmLogin &login = startWork();

    EXPECT_EQ(DayStartHour, 9);
    EXPECT_EQ(DayFinishHour, 17);
    EXPECT_EQ(SlotsPerHour, 4);
    EXPECT_EQ(CellHeight, 262);
    EXPECT_EQ(CellWidth, 1800);
    EXPECT_EQ(gintBaseCellHeight, 262);
    EXPECT_EQ(gintBaseCellWidth, 1800);
    EXPECT_EQ(gstrSqlDateFormat, "yyyy-mm-dd");
    EXPECT_TRUE(gblnShowLoginOnStartUp);
    EXPECT_TRUE(gblnScrollToTime);
    EXPECT_TRUE(gblnSkipWeekends);
    EXPECT_EQ(gintWaitListDuration, 60);
    EXPECT_FALSE(gblnReportsNeedAuthorise);
    EXPECT_EQ(gintAppDuration, 30);
    EXPECT_EQ(gintSettingRow13, 7);
    EXPECT_TRUE(gblnSnapToGrid);
    EXPECT_EQ(gstrSkin, "Orange");
    EXPECT_EQ(gstrSkins.size(), 9);
    EXPECT_TRUE(gstrSkins.at(0).isEmpty());
    EXPECT_EQ(gstrSkins.at(4), "Lavendar");
    EXPECT_FALSE(gblnNoHelpfulPrompts);
    EXPECT_TRUE(gblnShowSales);
    EXPECT_TRUE(gblnShowAppointments);
    EXPECT_EQ(gstrDateDelim, "#");
    EXPECT_TRUE(login.Visible());
}

TEST_F(frmLoginTest, ASixteenRowTableLeavesTheLaterFlagsOff)
{
    exec("DELETE FROM tblSettings WHERE ID > 17");
    setSetting(17, "1"); // the export window's invoice number is not a setting of the start of work
    MsgBoxScript script;
    startWork();
    EXPECT_EQ(DayFinishHour, 18);
    EXPECT_EQ(gstrSkin, "Blue");
    EXPECT_FALSE(gblnNoHelpfulPrompts);
    EXPECT_FALSE(gblnShowSales);
    EXPECT_FALSE(gblnShowAppointments);
}

TEST_F(frmLoginTest, SkinLetterSelectsTheSkin)
{
    const std::pair<const char *, const char *> cases[] = {{"a", "Blue"}, {"f", "Orange"}, {"h", "Grey (TS)"}};
    for (const auto &[letter, skin] : cases) {
        ResetProgramVariables();
        frmLogin::ResetTipsForTests();
        gstrDBPath = m_dbPath;
        gstrConnString = Connection::ConnectionStringFor(m_dbPath);
        setSetting(16, letter);
        setSetting(8, "0"); // straight to the main window: nothing to close between the cases
        MsgBoxScript script;
        startWork();
        EXPECT_EQ(gstrSkin, skin) << letter;
        Form::DiscardAll();
        flushDeletedWindows();
    }
}

TEST_F(frmLoginTest, MonthFirstFollowsTheShortDateOrder)
{
    const std::pair<const char *, bool> cases[] = {{"M/d/yyyy", true}, {"yyyy-MM-dd", true},
                                                   {"dd/MM/yyyy", false}, {"dd.MM.yyyy", false}};
    for (const auto &[pattern, monthFirst] : cases) {
        ResetProgramVariables();
        frmLogin::ResetTipsForTests();
        gstrDBPath = m_dbPath;
        gstrConnString = Connection::ConnectionStringFor(m_dbPath);
        setSetting(8, "0");
        RegionalSettings s = RegionalSettings::forName("en_US");
        s.shortDatePattern = QString::fromLatin1(pattern);
        LocaleOverride locale(s);
        MsgBoxScript script;
        startWork();
        EXPECT_EQ(gblnMonthFirst, monthFirst) << pattern;
        Form::DiscardAll();
        flushDeletedWindows();
    }
}

TEST_F(frmLoginTest, AdditionalSettingsTurnsTallyTimeOnWithoutRegardToCase)
{
    writeProgramFile("AdditionalSettings.txt", "something=2\r\ntallytimebygs=1\r\n");
    MsgBoxScript script;
    startWork();
    EXPECT_TRUE(gblnTallyTimeByGS);
}

// --- upgrade, version check and clean-up -------------------------------------------------------------

TEST_F(frmLoginTest, OlderDatabaseIsUpgradedAndRowsNeverFilledAreRemoved)
{
    TemplateDatabase::Create("db.resources", TemplateDatabase::Without({Schema::Step4, Schema::Step5}));
    exec("INSERT INTO tblAppTimes (SharedAppID) VALUES (41)");
    exec("INSERT INTO tblAppTimes (SharedAppID, RealDate, TimeStamp, Duration) VALUES (42, '2024-05-01', '09:00:00', '01:00:00')");
    MsgBoxScript script;
    startWork();
    EXPECT_EQ(scalar("SELECT count(*) FROM tblAppTimes WHERE SharedAppID = 41").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM tblAppTimes WHERE SharedAppID = 42").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM pragma_table_info('tblSMSBatchs') WHERE name = 'DeliveryReports'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE name = 'tblCustomerCustomInfo'").toInt(), 1);
}

TEST_F(frmLoginTest, DatabaseWithoutVersion218EndsTheProgramWithTheMessage)
{
    TemplateDatabase::Create("db.resources", TemplateDatabase::Without({Schema::Version218}));
    MsgBoxScript script;
    script.expect("Please contact Quillmark (www.quillmark.com or www.quillmark.com/forum) to update your database.", vbOK);
    EndProgramCatcher end;
    startWork();
    EXPECT_TRUE(end.called());
    EXPECT_EQ(script.shown().at(0).buttons, vbInformation);
    EXPECT_FALSE(frmMain::exists() && frmMain::instance().Visible());
}

TEST_F(frmLoginTest, AFileThatIsNoQuillmarkDatabaseIsToldAtOnceLeftAsItWasAndEndsTheProgram)
{
    QFile original(m_dbPath);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray database = original.readAll();
    original.close();
    QByteArray noise(8192, '\0');
    QRandomGenerator(19).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    const TempDatabase empty = TempDatabase::Create("CREATE TABLE t (a); DROP TABLE t;", "empty.resources");
    QFile emptyFile(empty.path());
    ASSERT_TRUE(emptyFile.open(QIODevice::ReadOnly));
    const QByteArray emptyDatabase = emptyFile.readAll();
    ASSERT_GT(emptyDatabase.size(), 0);

    const QString damaged = QStringLiteral("is damaged or is not a database, so the program cannot open it.");
    const QString foreign = QStringLiteral("is a database, but not a Quillmark database");
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"no bytes", QByteArray(), damaged},
        {"random bytes", noise, damaged},
        {"truncated", database.left(database.size() / 2), damaged},
        {"empty database", emptyDatabase, foreign},
    };
    int waits = 0;
    clsADOfuncts::setRetryWaitForTests([&] { ++waits; });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgramVariables();
        frmLogin::ResetTipsForTests();
        gstrDBPath = m_dbPath;
        gstrConnString = Connection::ConnectionStringFor(m_dbPath);
        writeProgramFile(QFileInfo(m_dbPath).fileName(), c.bytes);
        waits = 0;
        MsgBoxScript script;
        script.expect(QStringLiteral("\"%1\" ").arg(QDir::toNativeSeparators(m_dbPath)) + c.message, vbOK);
        EndProgramCatcher end;
        startWork();
        EXPECT_TRUE(end.called());
        EXPECT_EQ(waits, 0); // told at once, without the retries
        EXPECT_TRUE(script.prompts().value(0).contains("copy your latest backup of the database over it"));
        EXPECT_EQ(readProgramFile(QFileInfo(m_dbPath).fileName()), c.bytes);
        EXPECT_FALSE(frmMain::exists() && frmMain::instance().Visible());
        Form::DiscardAll();
        flushDeletedWindows();
    }
    clsADOfuncts::setRetryWaitForTests({});
}

TEST_F(frmLoginTest, OnlyASettingsRowThatSaysSoTurnsTheLoginOff)
{
    const std::pair<const char *, bool> cases[] = {{"0", false}, {"1", true}, {"not a flag", true}, {nullptr, true}};
    for (const auto &[value, loginShown] : cases) {
        SCOPED_TRACE(value ? value : "missing row");
        ResetProgramVariables();
        frmLogin::ResetTipsForTests();
        gstrDBPath = m_dbPath;
        gstrConnString = Connection::ConnectionStringFor(m_dbPath);
        if (value)
            setSetting(8, QString::fromLatin1(value));
        else
            exec("DELETE FROM tblSettings WHERE ID >= 8");
        MsgBoxScript script;
        frmLogin &login = startWork();
        EXPECT_EQ(gblnShowLoginOnStartUp, loginShown);
        EXPECT_EQ(login.Visible(), loginShown);
        EXPECT_EQ(frmMain::exists() && frmMain::instance().Visible(), !loginShown);
        Form::DiscardAll();
        flushDeletedWindows();
        TemplateDatabase::Create();
    }
}

// --- regional settings ---------------------------------------------------------------------------------

TEST_F(frmLoginTest, RegionalWindowReturnsUntilTimeAndDecimalSettingsFit)
{
    RegionalSettings bad = RegionalSettings::forName("en_US");
    bad.timePattern = "HH:mm:ss";
    bad.amDesignator.clear();
    bad.pmDesignator.clear();
    bad.decimalSeparator = ",";
    bad.thousandSeparator = ".";
    LocaleOverride locale(bad);

    QStringList seen;
    int shows = 0;
    MsgBoxScript script;
    script.onModal("frmRegionalOptions", [&](Form &w) {
        auto &window = static_cast<frmRegionalOptions &>(w);
        seen << QStringLiteral("%1 %2").arg(window.Width()).arg(window.Image1->isVisible() ? "time" : "dot");
        if (++shows == 4)
            RegionalSettings::setOverride(QStringLiteral("en_US")); // the user corrected the settings
        window.Command1->click();
    });
    startWork();
    EXPECT_EQ(seen, QStringList({"6315 time", "12630 dot", "6315 time", "12630 dot"}));
    EXPECT_TRUE(gblnShowLoginOnStartUp);
    EXPECT_TRUE(frmLogin::instance().Visible());
}

TEST_F(frmLoginTest, AGermanUserSetsTheValuesInTheRegionalSettingsWindowAndTheLoginGoesOn)
{
    LocaleOverride locale("de_DE");
    int shows = 0;
    MsgBoxScript script;
    script.onModal("frmRegionalOptions", [&](Form &w) {
        auto &window = static_cast<frmRegionalOptions &>(w);
        ++shows;
        EXPECT_TRUE(window.Label1->text().contains("Regional Settings below"));
        window.cmdRegionalSettings->click();
        window.Command1->click();
    });
    script.onModal("RegionalSettingsWindow", [&](Form &w) {
        auto &window = static_cast<RegionalSettingsWindow &>(w);
        window.txtTimeFormat->setText("h:mm:ss tt");
        window.txtAMSymbol->setText("AM");
        window.txtPMSymbol->setText("PM");
        window.txtDecimalSymbol->setText(".");
        window.txtGroupingSymbol->setText(",");
        window.cmdOK->click();
    });
    EndProgramCatcher end;
    startWork();
    EXPECT_FALSE(end.called());
    // Both checks pass after the one showing: the decimal instructions do not follow.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(script.modalsShown(), QStringList({"frmRegionalOptions", "RegionalSettingsWindow"}));
    EXPECT_TRUE(frmLogin::instance().Visible());
}

TEST_F(frmLoginTest, CancelConfirmedInTheRegionalWindowEndsTheProgram)
{
    RegionalSettings bad = RegionalSettings::forName("en_US");
    bad.timePattern = "HH:mm:ss";
    LocaleOverride locale(bad);
    MsgBoxScript script;
    script.expect("You must change these settings before starting the program.", vbOK)
        .expect("You must change these settings before starting the program.", vbCancel);
    int shows = 0;
    script.onModal("frmRegionalOptions", [&](Form &w) {
        ++shows;
        auto &window = static_cast<frmRegionalOptions &>(w);
        window.Command2->click(); // OK in the warning: the window stays
        EXPECT_TRUE(window.IsLoaded());
        window.Command2->click(); // Cancel: the program ends
    });
    EndProgramCatcher end;
    startWork();
    EXPECT_TRUE(end.called());
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(frmMain::exists());
    EXPECT_EQ(script.shown().at(0).buttons, vbExclamation + vbOKCancel);
}

// --- login -----------------------------------------------------------------------------------------------

TEST_F(frmLoginTest, DefaultAdministratorGetsIn)
{
    MsgBoxScript script;
    frmLogin &login = startWork();
    ASSERT_TRUE(login.Visible());
    EXPECT_EQ(control<QLineEdit>(login, "txtUserName")->text(), "Bravo");
    EXPECT_EQ(control<QLineEdit>(login, "txtPassword")->echoMode(), QLineEdit::Password);
    EndProgramCatcher end;
    control<QPushButton>(login, "cmdOK")->click();
    EXPECT_FALSE(end.called());
    EXPECT_EQ(gintUserPermission, 1);
    EXPECT_TRUE(gblnDefaultAdmin);
    EXPECT_TRUE(gblnLoginUnloaded);
    ASSERT_TRUE(frmMain::exists());
    EXPECT_TRUE(frmMain::instance().Visible());
    EXPECT_TRUE(frmMain::instance().Caption().contains(", V"));
    EXPECT_FALSE(frmLogin::isLoaded());
}

TEST_F(frmLoginTest, WrongPasswordsAskAgainUntilTheRightOne)
{
    MsgBoxScript script;
    frmLogin &login = startWork();
    auto *txtPassword = control<QLineEdit>(login, "txtPassword");
    for (int i = 0; i < 10; ++i)
        script.expect("Invalid Password, try again!", vbOK);
    for (int i = 0; i < 10; ++i) {
        txtPassword->setText(i % 2 ? "bravo" : "wrong"); // passwords compare exactly
        control<QPushButton>(login, "cmdOK")->click();
        EXPECT_EQ(login.focusWidget(), txtPassword);
        EXPECT_EQ(txtPassword->selectedText(), txtPassword->text());
    }
    ASSERT_EQ(script.shown().size(), 10);
    EXPECT_EQ(script.shown().at(0).title, "Login");
    EXPECT_EQ(script.shown().at(0).buttons, vbOKOnly);
    EXPECT_TRUE(login.Visible());
    EXPECT_FALSE(gblnDefaultAdmin);
    EXPECT_EQ(gintUserPermission, 0);

    control<QLineEdit>(login, "txtUserName")->setText("BRAVO"); // user names without regard to case
    txtPassword->setText("Bravo");
    control<QPushButton>(login, "cmdOK")->click();
    EXPECT_EQ(gintUserPermission, 1);
    EXPECT_FALSE(gblnDefaultAdmin); // only the exact default pair counts
    EXPECT_TRUE(frmMain::instance().Visible());
}

TEST_F(frmLoginTest, ChangedAdministratorPasswordStillMarksTheDefaultPair)
{
    exec("INSERT INTO tblUsers (Username, Password, Permission, Question) VALUES ('viewer', ?, 4, 1)",
         {HashPassword("look only")});
    exec("UPDATE tblUsers SET Password = ? WHERE ID = 1", {HashPassword("n3w secret")});
    MsgBoxScript script;
    frmLogin &login = startWork();
    script.expect("Invalid Password, try again!", vbOK);
    control<QPushButton>(login, "cmdOK")->click();
    EXPECT_TRUE(gblnDefaultAdmin);
    EXPECT_TRUE(login.Visible());

    control<QLineEdit>(login, "txtUserName")->setText("Viewer");
    control<QLineEdit>(login, "txtPassword")->setText("look only");
    control<QPushButton>(login, "cmdOK")->click();
    EXPECT_EQ(gintUserPermission, 4);
    EXPECT_TRUE(frmMain::instance().Visible());
}

TEST_F(frmLoginTest, LevelsUpToFiveOpenTheMainWindowAndOthersEndTheProgram)
{
    const struct
    {
        int level;
        bool opens;
    } cases[] = {{5, true}, {9, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        ResetProgramVariables();
        frmLogin::ResetTipsForTests();
        gstrDBPath = m_dbPath;
        gstrConnString = Connection::ConnectionStringFor(m_dbPath);
        exec("DELETE FROM tblUsers WHERE Username = 'user'");
        exec("INSERT INTO tblUsers (Username, Password, Permission, Question) VALUES ('user', ?, ?, 1)",
             {HashPassword("pw"), c.level});
        MsgBoxScript script;
        frmLogin &login = startWork();
        control<QLineEdit>(login, "txtUserName")->setText("user");
        control<QLineEdit>(login, "txtPassword")->setText("pw");
        EndProgramCatcher end;
        control<QPushButton>(login, "cmdOK")->click();
        EXPECT_EQ(end.called(), !c.opens);
        EXPECT_EQ(gintUserPermission, c.level);
        EXPECT_EQ(frmMain::exists() && frmMain::instance().Visible(), c.opens);
        Form::DiscardAll();
        flushDeletedWindows();
    }
}

TEST_F(frmLoginTest, CancelAndEscEndTheProgram)
{
    for (bool esc : {false, true}) {
        ResetProgramVariables();
        frmLogin::ResetTipsForTests();
        gstrDBPath = m_dbPath;
        gstrConnString = Connection::ConnectionStringFor(m_dbPath);
        MsgBoxScript script;
        frmLogin &login = startWork();
        EndProgramCatcher end;
        if (esc) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(control<QLineEdit>(login, "txtPassword"), &key);
        } else {
            control<QPushButton>(login, "cmdCancel")->click();
        }
        EXPECT_TRUE(end.called()) << esc;
        EXPECT_TRUE(gblnLoginUnloaded);
        EXPECT_TRUE(gblnMainLoadGuard);
        flushDeletedWindows();
    }
}

TEST_F(frmLoginTest, EnterInAPasswordBoxPressesOK)
{
    MsgBoxScript script;
    frmLogin &login = startWork();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(control<QLineEdit>(login, "txtPassword"), &key);
    EXPECT_EQ(gintUserPermission, 1);
}

TEST_F(frmLoginTest, LoginOffOpensTheMainWindowAtLevelZero)
{
    writeTips();
    setSetting(8, "0");
    MsgBoxScript script;
    frmLogin &login = startWork();
    EXPECT_EQ(gintUserPermission, 0);
    ASSERT_TRUE(frmMain::exists());
    EXPECT_TRUE(frmMain::instance().Visible());
    EXPECT_TRUE(gblnMainLoaded);
    EXPECT_TRUE(login.IsLoaded());
    EXPECT_FALSE(login.Visible());
    EXPECT_TRUE(m_speech.spoken().isEmpty());
}

TEST_F(frmLoginTest, ASecondLoadWithoutTheTipsCommandClosesTheForm)
{
    setSetting(8, "0");
    MsgBoxScript script;
    startWork();
    gblnLoginUnloaded = true; // as after the login form closed
    frmLogin::instance().Unload();
    flushDeletedWindows();
    const int skinsBefore = gstrSkins.size();
    gstrSkins.clear();
    startWork();
    EXPECT_FALSE(frmLogin::isLoaded());
    EXPECT_TRUE(gstrSkins.isEmpty()); // the start of work did not run again
    EXPECT_EQ(skinsBefore, 9);
}

// --- tips ---------------------------------------------------------------------------------------------------

TEST_F(frmLoginTest, WelcomeIsSpokenWithTheIntroductionThenTipsStepAndWrap)
{
    writeTips();
    m_speech.setBusyPolls(3);
    MsgBoxScript script;
    frmLogin &login = startWork();
    auto *txtComment = control<QTextEdit>(login, "txtComment");
    EXPECT_EQ(m_speech.spoken(), QStringList{"Welcome to Quillmark."});
    EXPECT_EQ(m_speech.calls().mid(0, 2), QStringList({"reset", "speed 180"}));
    EXPECT_GE(m_speech.polls(), 4); // waited for the end of the speech
    EXPECT_EQ(txtComment->toPlainText(), "Welcome to Quillmark.");
    EXPECT_TRUE(login.WebBrowserLocation().endsWith("Tips/intro.html"));
    EXPECT_EQ(frmLogin::CurrentTipNumber(), -1);

    struct Step { int button; const char *text; const char *page; };
    const Step steps[] = {
        {1, "Use the calendar to pick a day.", "1.gif"}, {1, "Drag a box to move it.", "blank.html"},
        {1, "Third tip.", "blank.html"},                 {1, "Use the calendar to pick a day.", "1.gif"},
        {0, "Use the calendar to pick a day.", "1.gif"}, {2, "Use the calendar to pick a day.", "1.gif"},
    };
    for (const Step &s : steps) {
        control<QPushButton>(login, ControlArrayName("cmd", s.button).toLatin1().constData())->click();
        EXPECT_EQ(txtComment->toPlainText(), s.text) << s.button;
        EXPECT_TRUE(login.WebBrowserLocation().endsWith(QString::fromLatin1(s.page))) << s.text;
        EXPECT_EQ(m_speech.spoken().last(), s.text);
        EXPECT_EQ(m_speech.calls().at(m_speech.calls().size() - 2), "reset");
    }
}

TEST_F(frmLoginTest, BackAfterTheIntroductionShowsTipOneAndShowTipCorrectsItsNumber)
{
    writeTips();
    MsgBoxScript script;
    frmLogin &login = startWork();
    control<QPushButton>(login, "cmd(0)")->click();
    EXPECT_EQ(control<QTextEdit>(login, "txtComment")->toPlainText(), "Use the calendar to pick a day.");
    int n = -5;
    login.ShowTip(n);
    EXPECT_EQ(n, 0);
    n = 2;
    login.ShowTip(n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(control<QTextEdit>(login, "txtComment")->toPlainText(), "Third tip.");
}

TEST_F(frmLoginTest, ATipsPictureFitsItsPaneWithoutScrollBars)
{
    writeTips();
    writeProgramFile("Tips/1.gif", SolidGif(520, 200, QColor(255, 0, 0))); // the pane's own size
    writeProgramFile("Tips/2.gif", SolidGif(900, 500, QColor(0, 0, 255)));
    MsgBoxScript script;
    frmLogin &login = startWork();
    auto *browser = control<QTextBrowser>(login, "WebBrowser1");
    for (int tip = 1; tip <= 2; ++tip) {
        SCOPED_TRACE(tip);
        control<QPushButton>(login, "cmd(1)")->click();
        ASSERT_TRUE(login.WebBrowserLocation().endsWith(QStringLiteral("%1.gif").arg(tip)));
        QCoreApplication::processEvents();
        EXPECT_EQ(browser->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0);
        // Shown as large as the pane allows, in its own proportions.
        const QSizeF shown = browser->document()->size();
        EXPECT_GT(shown.width(), browser->viewport()->width() * 0.9);
    }
}

TEST_F(frmLoginTest, WithoutTipsTextOnlyTheWelcomeShows)
{
    writeTips(false);
    MsgBoxScript script;
    frmLogin &login = startWork();
    EXPECT_EQ(control<QTextEdit>(login, "txtComment")->toPlainText(), "Welcome to Quillmark.");
    EXPECT_TRUE(m_speech.spoken().isEmpty());
    EXPECT_TRUE(login.WebBrowserLocation().isEmpty());
}

TEST_F(frmLoginTest, EnterInTheTipTextSpeaksWhatWasTyped)
{
    writeTips();
    MsgBoxScript script;
    frmLogin &login = startWork();
    auto *txtComment = control<QTextEdit>(login, "txtComment");
    txtComment->setPlainText("Read this aloud");
    txtComment->moveCursor(QTextCursor::End);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(txtComment, &key);
    EXPECT_EQ(m_speech.spoken().last(), "Read this aloud");
    EXPECT_EQ(gintUserPermission, 0); // the Enter went into the box, not to OK
    EXPECT_EQ(txtComment->toPlainText(), "Read this aloud\n");
}

// --- what the user sees --------------------------------------------------------------------------------------

TEST_F(frmLoginTest, LoginWindowShowsTheSkinsHeaderAndTheTipsFrame)
{
    writeTips();
    setSetting(16, "a");
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("Skins/Blue")));
    writeProgramFile("Skins/Blue/header.gif", SolidGif(550, 30, QColor(0, 60, 160)));
    MsgBoxScript script;
    frmLogin &login = startWork();
    ASSERT_TRUE(login.Visible());
    EXPECT_EQ(login.Caption(), "Login");
    EXPECT_EQ(login.Width(), 8250);
    EXPECT_EQ(login.Height(), 6525);

    const QImage shot = login.grab().toImage();
    const QString png = QFileInfo(QStringLiteral(QM_PROGRAM_DIR "/../login.png")).absoluteFilePath();
    EXPECT_TRUE(shot.save(png)) << png.toStdString();
    EXPECT_EQ(shot.pixelColor(TwipsToPixels(4000), TwipsToPixels(200)), QColor(0, 60, 160)); // header band
    EXPECT_EQ(shot.pixelColor(TwipsToPixels(40), TwipsToPixels(3000)), QColor(0, 179, 252)); // the Blue skin
    auto *fraTips = control<QGroupBox>(login, "fraTips");
    EXPECT_EQ(fraTips->title(), "Tips");
    EXPECT_TRUE(fraTips->isVisible());
    EXPECT_TRUE(control<QTextBrowser>(login, "WebBrowser1")->isVisible());
    EXPECT_EQ(control<QGroupBox>(login, "fraLogin")->title(), "All users can login to start the program");
}

} // namespace
