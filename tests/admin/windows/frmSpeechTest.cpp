#include "support/ProgramFolderTest.h"
#include "support/RecordingSpeaker.h"

#include "platform/forms/ScrollBar.h"
#include "quillmark/admin/TRSpeaker.h"
#include "quillmark/admin/windows/frmSpeech.h"
#include "quillmark/core/ModVariables.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QByteArray kIni = "[Speech]\r\n"
                        "Engine=1\r\n"
                        "Pitch=100\r\n"
                        "Speed=200\r\n"
                        "Volume=65534\r\n"
                        "ModeName=fake\r\n"
                        "SampleText=Your appointment is due.\r\n"
                        "Extra=kept\r\n";

class frmSpeechTest : public ProgramFolderTest
{
protected:
    void TearDown() override
    {
        if (frmSpeech::exists())
            frmSpeech::instance().Unload();
        ProgramFolderTest::TearDown();
    }
    QString iniPath() const { return WindowsDirectory() + QStringLiteral("/TRSpeaker.ini"); }
    void writeIni(const QByteArray &bytes) const
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray ini() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static frmSpeech &open() { return frmSpeech::loaded(); }
};

} // namespace

TEST_F(frmSpeechTest, LoadingSetsTheBarsVoiceAndSampleFromTheFile)
{
    RecordingSpeaker speech;
    writeIni(kIni);
    frmSpeech &w = open();
    EXPECT_EQ(w.Hscr[0]->Value(), 100);
    EXPECT_EQ(w.Hscr[1]->Value(), 200);
    EXPECT_EQ(w.Hscr[2]->Value(), 32767) << "the file holds twice the bar's value";
    EXPECT_EQ(w.cmbVoice->currentText(), "fake");
    EXPECT_EQ(w.txt->toPlainText(), "Your appointment is due.");
    EXPECT_TRUE(speech.spoken().isEmpty()) << "loading speaks nothing";
    EXPECT_EQ(ini(), kIni) << "loading writes nothing";
}

TEST_F(frmSpeechTest, EachBarWritesItsLineAndSpeaksTheSampleWithIt)
{
    RecordingSpeaker speech;
    writeIni(kIni);
    frmSpeech &w = open();
    const struct
    {
        int bar;
        int value;
        const char *line;
        const char *call;
    } cases[] = {
        {0, 240, "Pitch=240", "pitch 100"}, {1, 390, "Speed=390", "speed 390"}, {2, 1000, "Volume=2000", "volume 3"}};
    for (const auto &c : cases) {
        speech.setVoices({"fake"});
        ASSERT_TRUE(w.Hscr[c.bar]->setValue(c.value));
        const QList<QByteArray> lines = ini().split('\n');
        EXPECT_TRUE(lines.contains(QByteArray(c.line) + '\r')) << c.line;
        EXPECT_EQ(speech.spoken().constLast(), "Your appointment is due.") << c.line;
        EXPECT_TRUE(speech.calls().contains(c.call)) << c.line;
        EXPECT_TRUE(ini().endsWith("Extra=kept\r\n")) << "the file does not grow: " << c.line;
    }
    EXPECT_EQ(speech.spoken().size(), 3);
}

TEST_F(frmSpeechTest, CancelAndTheCloseBoxPutTheFileBackByteForByte)
{
    RecordingSpeaker speech;
    // No final line end and a Windows-1252 character: written back exactly as they were.
    const QByteArray original = "[Speech]\r\nx\r\nPitch=100\r\nSpeed=200\r\nVolume=800\r\nModeName=fake\r\n"
                                "SampleText=Caf\xe9";
    for (int viaCloseBox = 0; viaCloseBox < 2; ++viaCloseBox) {
        writeIni(original);
        frmSpeech &w = open();
        w.Hscr[0]->setValue(200);
        w.txt->setPlainText("Something else");
        ASSERT_NE(ini(), original);
        if (viaCloseBox)
            w.Unload(vbFormControlMenu);
        else
            w.cmdCancel->click();
        EXPECT_FALSE(frmSpeech::isLoaded());
        EXPECT_EQ(ini(), original) << (viaCloseBox ? "close box" : "Cancel");
    }
}

TEST_F(frmSpeechTest, OKKeepsTheChangesAfterTheWindowUnloads)
{
    RecordingSpeaker speech;
    writeIni(kIni);
    frmSpeech &w = open();
    w.Hscr[1]->setValue(120);
    w.cmdOK->click();
    EXPECT_FALSE(w.isVisible());
    w.Unload();
    QByteArray expected = kIni;
    expected.replace("Speed=200", "Speed=120");
    EXPECT_EQ(ini(), expected);
}

TEST_F(frmSpeechTest, AMultiLineSampleIsKeptOnOneLineAndReadBackWhole)
{
    RecordingSpeaker speech;
    writeIni(kIni);
    open().txt->setPlainText("Line one\nLine two");
    EXPECT_TRUE(speech.spoken().isEmpty()) << "typing speaks nothing";
    open().cmdOK->click();
    frmSpeech::instance().Unload();
    QByteArray expected = kIni;
    expected.replace("Your appointment is due.", "Line one Line two");
    EXPECT_EQ(ini(), expected);
    EXPECT_EQ(open().txt->toPlainText(), "Line one Line two");
}

TEST_F(frmSpeechTest, TheLastVoiceMatchingWithoutSurroundingSpacesIsSelected)
{
    RecordingSpeaker speech;
    speech.setVoices({"English", " Klatt ", "Klatt", "German"});
    QByteArray bytes = kIni;
    writeIni(bytes.replace("ModeName=fake", "ModeName= Klatt"));
    frmSpeech &w = open();
    EXPECT_EQ(w.cmbVoice->count(), 4);
    EXPECT_EQ(w.cmbVoice->currentIndex(), 2);

    w.cmbVoice->setCurrentIndex(3);
    EXPECT_TRUE(ini().contains("\r\nModeName=German\r\n"));
    EXPECT_TRUE(speech.calls().contains("voice German")) << speech.calls().join(", ").toStdString();
    EXPECT_EQ(speech.spoken(), QStringList{"Your appointment is due."});
}

TEST_F(frmSpeechTest, LoadingStopsAtALineThatDoesNotFitItsBar)
{
    RecordingSpeaker speech;
    const struct
    {
        QByteArray from, to;
        int pitch, speed;
        bool voicesListed;
    } cases[] = {
        {"Pitch=100", "100", 100, 200, true},        // a bare number is the value
        {"Pitch=100", "Pitch=250", 170, 150, false}, // out of range: loading ends there
        {"Speed=200", "Speed=fast", 100, 150, false},
    };
    for (const auto &c : cases) {
        QByteArray bytes = kIni;
        writeIni(bytes.replace(c.from, c.to));
        frmSpeech &w = open();
        EXPECT_EQ(w.Hscr[0]->Value(), c.pitch) << c.to.constData();
        EXPECT_EQ(w.Hscr[1]->Value(), c.speed) << c.to.constData();
        EXPECT_EQ(w.cmbVoice->count() > 0, c.voicesListed) << c.to.constData();
        w.cmdCancel->click();
        EXPECT_EQ(ini(), bytes) << c.to.constData();
    }
}

TEST_F(frmSpeechTest, WithoutVoicesTheBarsAndSpeakAreDisabled)
{
    RecordingSpeaker speech;
    speech.setVoices({});
    writeIni(kIni);
    frmSpeech &w = open();
    EXPECT_EQ(w.cmbVoice->count(), 0);
    EXPECT_EQ(w.cmbVoice->placeholderText(), "No Speech Engines Installed");
    for (ScrollBar *bar : w.Hscr)
        EXPECT_FALSE(bar->isEnabled());
    EXPECT_FALSE(w.cmdSpeak->isEnabled());
}

TEST_F(frmSpeechTest, WithoutTheFileTheWindowKeepsItsDesignAndWritesNothing)
{
    RecordingSpeaker speech;
    frmSpeech &w = open();
    EXPECT_EQ(w.Hscr[0]->Value(), 170);
    EXPECT_EQ(w.Hscr[1]->Value(), 150);
    EXPECT_EQ(w.Hscr[2]->Value(), 32767);
    EXPECT_EQ(w.cmbVoice->count(), 0);
    w.Hscr[0]->setValue(80);
    w.cmdSpeak->click();
    EXPECT_EQ(speech.spoken(), QStringList{""});
    w.cmdCancel->click();
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST(TRSpeakerTest, TheFilesValuesMapOntoTheSpeakersRanges)
{
    EXPECT_EQ(TRSpeaker::SpeakerPitch(60), 0);
    EXPECT_EQ(TRSpeaker::SpeakerPitch(150), 50);
    EXPECT_EQ(TRSpeaker::SpeakerPitch(240), 100);
    // A hand-edited file may hold any number: the ends of the range take the rest.
    EXPECT_EQ(TRSpeaker::SpeakerPitch(2147483647), 100);
    EXPECT_EQ(TRSpeaker::SpeakerPitch(-2147483647 - 1), 0);
    EXPECT_EQ(TRSpeaker::SpeakerVolume(0), 0);
    EXPECT_EQ(TRSpeaker::SpeakerVolume(32767), 50);
    EXPECT_EQ(TRSpeaker::SpeakerVolume(65534), 100);
}
