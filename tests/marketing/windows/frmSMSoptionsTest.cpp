#include "marketing/SmsGatewayFixture.h"

#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/windows/frmSMSNotice.h"
#include "quillmark/marketing/windows/frmSMSoptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

const char *cNeither = "Appointment Confirmation and Delivery Report are not selected, is this correct?";
const char *cEmptyPrefix =
    "The International Area Code is empty, choose YES to specify the Area Code or NO to use the default +61.";
const char *cNoticeShown = "There is a SMS broadcast announcements regarding maintenace and/or upgrades.";

class frmSMSoptionsTest : public SmsGatewayTest
{
protected:
    void SetUp() override
    {
        SmsGatewayTest::SetUp();
        gblnSMSNoticeFetched = true; // most tests are not about the notice
        gintSMSPollMinutes = gintSMSPollCountdown = gintSMSPollsLeft = 7;
        QFile shipped(QM_SOURCE_DIR "/assets/extra/areacodes.txt");
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        writeProgramFile("areacodes.txt", shipped.readAll());
    }
    void TearDown() override
    {
        gblnSMSNoticeFetched = false;
        gintSMSPollMinutes = gintSMSPollCountdown = gintSMSPollsLeft = 0;
        SmsGatewayTest::TearDown();
    }

    // One opening as the dispatch makes it; the window is left loaded for the members to be read.
    static frmSMSoptions &Use(MsgBoxScript &script, std::function<void(frmSMSoptions &)> drive,
                              bool confirmEnabled = false)
    {
        script.onModal("frmSMSoptions", [drive](Form &w) {
            drive(static_cast<frmSMSoptions &>(w));
            if (w.isVisible())
                w.Hide();
        });
        frmSMSoptions &w = frmSMSoptions::instance();
        w.IsSMSConfirmEnabled = confirmEnabled;
        w.ShowModal();
        return w;
    }
    static void ok(frmSMSoptions &w) { w.cmdOK->click(); }
};

} // namespace

TEST_F(frmSMSoptionsTest, OpensWithDefaultsAndStopsPolling)
{
    SaveSetting("Tovani", "areacode", "0", "+44");
    MsgBoxScript script;
    frmSMSoptions &options = Use(script, [](frmSMSoptions &w) {
        EXPECT_EQ(w.Tag, "0");
        EXPECT_TRUE(w.OptSplit(1)->isChecked());
        EXPECT_TRUE(w.optAreaCode(0)->isChecked());
        EXPECT_EQ(w.txtAreaCode->text(), "+44");
        EXPECT_FALSE(w.cmbAreaCodes->isEnabled());
        EXPECT_EQ(w.cmbAreaCodes->count(), 33);
        EXPECT_EQ(w.cmbAreaCodes->currentText(), "Australia +61"); // index 13
        EXPECT_FALSE(w.chkAppConfirmation->isEnabled());
        EXPECT_FALSE(w.chkDeliveryReport->isChecked());
        EXPECT_EQ(w.cmbMinutes->count(), 12);
        EXPECT_EQ(w.cmbMinutes->currentText(), "20");
        EXPECT_EQ(w.cmbPolls->count(), 15);
        EXPECT_EQ(w.cmbPolls->currentText(), "3");
        EXPECT_EQ(gintSMSPollsLeft, 0);
        w.optAreaCode(1)->click();
        EXPECT_TRUE(w.cmbAreaCodes->isEnabled());
        w.optAreaCode(0)->click();
        EXPECT_FALSE(w.cmbAreaCodes->isEnabled());
        w.cmdCancel->click();
    });
    EXPECT_EQ(options.Tag, "0");
    EXPECT_EQ(QList<int>({gintSMSPollMinutes, gintSMSPollCountdown, gintSMSPollsLeft}), QList<int>({0, 0, 0}));
    options.Unload();

    // A stored index past the list's end, or no list at all, opens with no selection.
    SaveSetting("Tovani", "areacodeDDL", "0", "99");
    QFile::remove(inProgramFolder("areacodes.txt"));
    MsgBoxScript again;
    Use(again, [](frmSMSoptions &w) { EXPECT_EQ(w.cmbAreaCodes->currentIndex(), -1); }).Unload();
}

TEST_F(frmSMSoptionsTest, TheChoicesAreConfirmedAndHandedOver)
{
    struct Case
    {
        bool confirmation;
        bool reports;
        const char *question;
    } cases[] = {
        {true, true, "You have Appointment Confirmation and Delivery Report selected, is this correct?"},
        {false, true,
         "You do not have Appointment Confirmation selected and Delivery Report is selected, is this correct?"},
        {true, false,
         "You have Appointment Confirmation selected and do not have Delivery Report selected, is this correct?"},
        {false, false, cNeither},
    };
    for (const Case &c : cases) {
        MsgBoxScript script;
        script.expect(c.question, vbNo).expect(c.question, vbYes);
        frmSMSoptions &options = Use(
            script,
            [&c](frmSMSoptions &w) {
                w.txtAreaCode->setText("+61");
                w.chkAppConfirmation->setChecked(c.confirmation);
                w.chkDeliveryReport->setChecked(c.reports);
                ok(w);
                EXPECT_TRUE(w.isVisible()); // No leaves the window open
                ok(w);
            },
            true);
        EXPECT_EQ(options.Tag, "1") << c.question;
        EXPECT_EQ(options.IsAppConfirmation, c.confirmation ? 1 : 0);
        EXPECT_EQ(options.bDeliveryReport, c.reports);
        options.Unload();
    }
}

TEST_F(frmSMSoptionsTest, SplitChoicesSetTheirFlags)
{
    struct Case
    {
        int option;
        bool autoSplit;
        bool prompt;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const Case &c : cases) {
        MsgBoxScript script;
        script.expect(cNeither, vbYes);
        frmSMSoptions &options = Use(script, [&c](frmSMSoptions &w) {
            w.txtAreaCode->setText("61");
            w.OptSplit(c.option)->click();
            ok(w);
        });
        EXPECT_EQ(options.bAutoSplitAll, c.autoSplit) << c.option;
        EXPECT_EQ(options.bPromptLongSMSs, c.prompt) << c.option;
        options.Unload();
    }
}

TEST_F(frmSMSoptionsTest, PrefixComesFromTheBoxOrTheListAndIsStored)
{
    struct Case
    {
        const char *typed;
        int listIndex;
        const char *listText;
        const char *prefix;
    } cases[] = {
        {" +6-1 ", -1, nullptr, "+61"},
        {"+61", 9, nullptr, "+33"},        // France, picked in the list
        {"", -1, "My code +6 79", "+679"}, // typed into the list
        {"", -1, "852", "+852"},           // typed into the list without "+"
    };
    for (const Case &c : cases) {
        MsgBoxScript script;
        script.expect(cNeither, vbYes);
        frmSMSoptions &options = Use(script, [&c](frmSMSoptions &w) {
            w.txtAreaCode->setText(c.typed);
            if (c.listIndex >= 0 || c.listText) {
                w.optAreaCode(1)->click();
                if (c.listIndex >= 0)
                    w.cmbAreaCodes->setCurrentIndex(c.listIndex);
                else
                    w.cmbAreaCodes->setEditText(c.listText);
            }
            ok(w);
        });
        EXPECT_EQ(options.sAreaCode, QString(c.prefix)) << c.prefix;
        EXPECT_EQ(GetSetting("Tovani", "areacode", "0"), QString(c.prefix));
        const int index = options.cmbAreaCodes->currentIndex();
        EXPECT_EQ(GetSetting("Tovani", "areacodeDDL", "0"), QString::number(index));
        options.Unload();
    }

    // The prefix taken from the list is offered again in the box, with the text option selected.
    MsgBoxScript again;
    Use(again, [](frmSMSoptions &w) {
        EXPECT_EQ(w.txtAreaCode->text(), "+852");
        EXPECT_TRUE(w.optAreaCode(0)->isChecked());
    }).Unload();
}

TEST_F(frmSMSoptionsTest, AnEmptyPrefixAsksAndNoGivesTheDefault)
{
    MsgBoxScript script;
    script.expect(cNeither, vbYes).expect(cEmptyPrefix, vbYes).expect(cNeither, vbYes).expect(cEmptyPrefix, vbNo);
    frmSMSoptions &options = Use(script, [](frmSMSoptions &w) {
        w.txtAreaCode->setText(" + - ++ ");
        ok(w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Tag, "0");
        ok(w);
    });
    EXPECT_EQ(options.sAreaCode, "+61");
    EXPECT_EQ(options.Tag, "1");
    options.Unload();
}

TEST_F(frmSMSoptionsTest, PollingStartsOnlyWhenChecked)
{
    struct Case
    {
        bool poll;
        const char *minutes;
        const char *polls;
        QList<int> counters;
    } cases[] = {
        {false, "30", "5", {0, 0, 0}},
        {true, "30", "5", {30, 30, 5}},
        {true, "45", "12", {45, 45, 12}}, // typed values
        {true, "soon", "0", {20, 20, 3}}, // not whole numbers from 1: the defaults
    };
    for (const Case &c : cases) {
        MsgBoxScript script;
        script.expect(cNeither, vbYes);
        Use(script, [&c](frmSMSoptions &w) {
            w.txtAreaCode->setText("+61");
            w.chkPollReply->setChecked(c.poll);
            w.cmbMinutes->setEditText(c.minutes);
            w.cmbPolls->setEditText(c.polls);
            ok(w);
        }).Unload();
        EXPECT_EQ(QList<int>({gintSMSPollMinutes, gintSMSPollCountdown, gintSMSPollsLeft}), c.counters) << c.minutes;
    }
}

TEST_F(frmSMSoptionsTest, TheNoticeIsFetchedAndShownAsTextOncePerRun)
{
    gblnSMSNoticeFetched = false;
    writeUsableSettings();
    storePassword("pw");
    web.files["/data/message.txt"] = {"MESSAGES LIST\r\nGateway maintenance <b>Sunday</b> 2am.\r\n"};
    writeProgramFile("message.htm", "an old notice");
    QString shownText;
    MsgBoxScript script;
    script.expect(cNeither, vbYes).expect(cNoticeShown, vbOK).expect(cNeither, vbYes);
    script.onModal("frmSMSNotice", [&shownText](Form &w) {
        shownText = static_cast<frmSMSNotice &>(w).txtNotice->toPlainText();
        EXPECT_TRUE(static_cast<frmSMSNotice &>(w).txtNotice->isReadOnly());
        w.Hide();
    });
    for (int dispatch = 0; dispatch < 2; ++dispatch)
        Use(script, [](frmSMSoptions &w) {
            w.txtAreaCode->setText("+61");
            ok(w);
        }).Unload();
    // Shown as the text it is: the markup is not interpreted.
    EXPECT_EQ(shownText.trimmed().toStdString(), "Gateway maintenance <b>Sunday</b> 2am.");
    EXPECT_EQ(script.shown().value(1).buttons, vbCritical);
    int noticeReads = 0;
    for (const auto &r : web.requests)
        noticeReads += r.path == "/data/message.txt";
    EXPECT_EQ(noticeReads, 1);
    EXPECT_TRUE(gblnSMSNoticeFetched);
}

TEST_F(frmSMSoptionsTest, WithoutAConnectionOrANoticeNothingIsShownAndTheFetchCountsAsDone)
{
    struct Case
    {
        const char *what;
        bool settings;
        bool notice;
    } cases[] = {
        {"no settings", false, false},
        {"no notice on the host", true, false},
    };
    for (const Case &c : cases) {
        gblnSMSNoticeFetched = false;
        if (c.settings)
            writeUsableSettings();
        writeProgramFile("message.htm", "an old notice");
        MsgBoxScript script;
        script.expect(cNeither, vbYes);
        Use(script, [](frmSMSoptions &w) {
            w.txtAreaCode->setText("+61");
            ok(w);
        }).Unload();
        EXPECT_TRUE(gblnSMSNoticeFetched) << c.what;
        // The old notice goes once a connection was made and the host has none.
        EXPECT_EQ(QFile::exists(inProgramFolder("message.htm")), !c.settings) << c.what;
    }
}
