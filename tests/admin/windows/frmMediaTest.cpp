#include "schedule/windows/MainWindowFixture.h"
#include "support/RecordingMediaPlayers.h"

#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/media/MediaPlayer.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "quillmark/admin/windows/VideoView.h"
#include "quillmark/admin/windows/frmMedia.h"
#include "quillmark/app.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QPushButton>
#include <QtEndian>

namespace {

// The settings every reminder player gets before it opens its file.
const QStringList kSettings = {"create", "autostart 1", "playcount 0", "volume -600", "mute 0", "rate 1"};

class frmMediaTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        RegisterScheduleWindows();
        SetShellLauncher([this](const ShellLaunch &l) {
            // The reminder program takes its hand-over at once.
            launched << FileNamePart(l.target);
            DeleteSetting(ProgramFolderName(), "reminder", "0");
            DeleteSetting(ProgramFolderName(), "reminder", "1");
            return true;
        });
    }
    void TearDown() override
    {
        // The players are let go while the recorder still listens.
        if (frmMedia::exists())
            frmMedia::instance().Unload();
        SetShellLauncher({});
        SetScheduleWindow("frmMedia", {});
        MainWindowTest::TearDown();
    }
    static frmMedia *openWith(const QString &file)
    {
        ScheduleLink link;
        link.fileName = file;
        return dynamic_cast<frmMedia *>(OpenScheduleWindow("frmMedia", link));
    }
    void remind(int id, int sound)
    {
        add().appointment({.id = id,
                           .day = QDate(2026, 1, 7),
                           .start = "09:00:00",
                           .finish = "09:30:00",
                           .resources = {1},
                           .reminderTime = "09:05:00",
                           .reminderSound = sound,
                           .reminderVoice = 0,
                           .stamped = false});
    }

    RecordingMediaPlayers players;
    QStringList launched;
};

// A WAV file of `ms` milliseconds of a quiet tone, 8 kHz mono 16-bit.
QByteArray shortWave(int ms)
{
    const int samples = 8 * ms;
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16((i / 8) % 2 ? 2000 : -2000), data.data() + 2 * i);
    QByteArray wav("RIFF");
    auto u32 = [&](quint32 v) { wav.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](quint16 v) { wav.append(reinterpret_cast<const char *>(&v), 2); };
    u32(36 + data.size());
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    wav += "data";
    u32(data.size());
    return wav + data;
}

} // namespace

TEST_F(frmMediaTest, LoadingPlaysTheFileOverAndOverAndClosingStopsAndReleasesThePlayer)
{
    frmMedia *w = openWith("/media/chime.wav");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible()) << "loading shows the window";
    EXPECT_EQ(w->Caption(), "Reminder Media");
    EXPECT_EQ(players.callsOf(1), kSettings + QStringList{"open /media/chime.wav"});
    EXPECT_EQ(players.playing(), 1);

    w->cmdStop->click();
    EXPECT_EQ(players.playing(), 0);
    EXPECT_TRUE(w->IsLoaded()) << "Stop Playing leaves the window open";
    EXPECT_TRUE(w->Unload(vbFormControlMenu));
    EXPECT_EQ(players.callsOf(1).mid(kSettings.size() + 1), (QStringList{"stop", "stop", "release"}));
}

TEST_F(frmMediaTest, AFileThatDoesNotOpenLeavesNothingToShow)
{
    players.setOpenFails(true);
    EXPECT_EQ(openWith("/media/broken.mov"), nullptr);
    ASSERT_TRUE(frmMedia::exists());
    EXPECT_FALSE(frmMedia::instance().isVisible());
    EXPECT_EQ(players.playing(), 0);
}

TEST_F(frmMediaTest, AVideoGetsAnAreaAboveTheButton)
{
    frmMedia *sound = openWith("/media/chime.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->Video->isVisible());
    EXPECT_EQ(sound->Height(), 1230);
    EXPECT_EQ(TwipsTop(sound->cmdStop), 120);
    sound->Unload();

    players.setFilesHaveVideo(true);
    frmMedia *video = openWith("/media/clip.avi");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->Video->isVisible());
    EXPECT_GT(TwipsTop(video->cmdStop), TwipsTop(video->Video) + TwipsHeight(video->Video) - 1);
    EXPECT_EQ(video->Height(), TwipsTop(video->cmdStop) + TwipsHeight(video->cmdStop) + 135);
}

TEST_F(frmMediaTest, ASecondMediaReminderStopsTheFirstAndPlaysItsOwnFile)
{
    writeProgramFile("one.wav", "RIFF");
    writeProgramFile("two.wav", "RIFF");
    exec("DELETE FROM tblEmployees");
    addResource(1, "Ann", 1);
    exec("INSERT INTO tblSounds (ID, Sound) VALUES (2, 'one.wav'), (3, 'two.wav')");
    remind(5, 2);
    remind(6, 3);
    frmMain &main = open();
    clock->set(QDate(2026, 1, 7), QTime(9, 5, 0));
    main.FaciliateReminders();

    EXPECT_EQ(players.callsOf(1), (kSettings + QStringList{"open " + programFolder() + "/one.wav", "stop", "release"}));
    EXPECT_EQ(players.callsOf(2), kSettings + QStringList{"open " + programFolder() + "/two.wav"});
    EXPECT_EQ(players.playing(), 1);
    EXPECT_EQ(launched, (QStringList{"Reminder", "Reminder"})) << "the reminders go on without waiting";
}

TEST_F(frmMediaTest, TheRealPlayerPlaysAShortWaveUntilStopped)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "this machine has no audio output to play on";
    MediaPlayer::Maker fake = MediaPlayer::install({});
    writeProgramFile("tone.wav", shortWave(200));
    std::unique_ptr<MediaPlayer> player = MediaPlayer::Create();
    player->setAutoStart(true);
    player->setPlayCount(0);
    player->setVolume(-600);
    ASSERT_TRUE(player->Open(inProgramFolder("tone.wav")));
    // Playing starts as the file opens and goes on past the tone's end.
    const QDeadlineTimer deadline(20000);
    while (!player->IsPlaying() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->Open(inProgramFolder("missing.wav")));
    player.reset();
    MediaPlayer::install(std::move(fake));
}
