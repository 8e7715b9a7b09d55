#include "quillmark/admin/windows/frmMedia.h"

#include "platform/media/MediaPlayer.h"
#include "quillmark/admin/windows/VideoView.h"
#include "quillmark/components/WindowSkin.h"

#include <QPushButton>

namespace {

// The button fills the window; a video takes an area of 4 by 3 above it.
constexpr int kMargin = 120;
constexpr int kButtonWidth = 4335;
constexpr int kButtonHeight = 975;
constexpr int kVideoHeight = 3255;
constexpr int kBottomMargin = 135;

} // namespace

frmMedia::frmMedia()
{
    setObjectName(QStringLiteral("frmMedia"));
    setCaption(QStringLiteral("Reminder Media"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpManual);

    Video = PlaceControl(new VideoView(this), QStringLiteral("Video"), kMargin, kMargin, kButtonWidth, kVideoHeight);
    cmdStop = PlaceControl(new QPushButton(QStringLiteral("Stop Playing"), this), QStringLiteral("cmdStop"), kMargin,
                           kMargin, kButtonWidth, kButtonHeight);
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });

    Move(5505, 3195);
    ShowVideoArea(false);
}

frmMedia::~frmMedia() = default;

void frmMedia::ShowVideoArea(bool on)
{
    Video->setVisible(on);
    const int buttonTop = on ? kMargin + kVideoHeight + kMargin : kMargin;
    SetTwipsTop(cmdStop, buttonTop);
    setWidth(4635);
    setHeight(buttonTop + kButtonHeight + kBottomMargin);
}

MediaPlayer &frmMedia::ThePlayer()
{
    if (!Player)
        Player = MediaPlayer::Create();
    return *Player;
}

void frmMedia::Form_Load()
{
    SetSkin(*this);
    MediaPlayer &player = ThePlayer();
    // The settings of the reminder player: start at once, repeat until stopped, a little below
    // full volume, the picture fitted into the window.
    player.setAutoStart(true);
    player.setPlayCount(0);
    player.setVolume(-600);
    player.setMute(false);
    player.setRate(1.0);
    player.setVideoOutput(Video->videoSink());
    player.setVideoNotice([this](bool hasVideo) { ShowVideoArea(hasVideo); });
    // A file that does not open leaves the window hidden, and the caller goes on without it.
    if (!player.Open(filename))
        return;
    m_open = true;
    Show();
}

void frmMedia::cmdStop_Click()
{
    ThePlayer().Stop();
}

void frmMedia::QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel)
    Q_UNUSED(unloadMode)
    if (Player) {
        Player->Stop();
        Player.reset();
    }
}

void frmMedia::PlayFile()
{
    if (!MediaPlayer1)
        MediaPlayer1 = MediaPlayer::Create();
    MediaPlayer1->Open(filename);
}
