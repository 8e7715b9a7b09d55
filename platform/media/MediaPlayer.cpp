#include "platform/media/MediaPlayer.h"

#include <QAudio>
#include <QAudioOutput>
#include <QDebug>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoSink>

namespace {

MediaPlayer::Maker g_maker;

// The player on Qt Multimedia: QMediaPlayer on the default audio output.
class QtMediaPlayer : public MediaPlayer
{
public:
    QtMediaPlayer()
    {
        m_player.setAudioOutput(&m_audio);
        QObject::connect(&m_player, &QMediaPlayer::hasVideoChanged, &m_player, [this](bool hasVideo) {
            if (m_videoNotice)
                m_videoNotice(hasVideo);
        });
        QObject::connect(
            &m_player, &QMediaPlayer::errorOccurred, &m_player,
            [](QMediaPlayer::Error, const QString &text) { qWarning().noquote() << "Media playback failed:" << text; });
    }

    void setAutoStart(bool on) override { m_autoStart = on; }
    void setPlayCount(int count) override { m_playCount = count; }
    void setVolume(int volume) override { m_volume = volume; }
    void setMute(bool on) override { m_mute = on; }
    void setRate(double rate) override { m_rate = rate; }
    void setVideoOutput(QVideoSink *sink) override { m_player.setVideoOutput(sink); }
    void setVideoNotice(std::function<void(bool)> notice) override { m_videoNotice = std::move(notice); }

    bool Open(const QString &fileName) override
    {
        const QFileInfo file(fileName);
        if (!file.isFile() || !file.isReadable())
            return false;
        m_player.setLoops(m_playCount > 0 ? m_playCount : int(QMediaPlayer::Infinite));
        m_audio.setVolume(float(
            QAudio::convertVolume(qMin(m_volume, 0) / 100.0, QAudio::DecibelVolumeScale, QAudio::LinearVolumeScale)));
        m_audio.setMuted(m_mute);
        m_player.setPlaybackRate(m_rate);
        m_player.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
        if (m_autoStart)
            m_player.play();
        return m_player.error() == QMediaPlayer::NoError;
    }
    void Stop() override { m_player.stop(); }
    bool IsPlaying() const override { return m_player.playbackState() == QMediaPlayer::PlayingState; }

private:
    // Declared so that the player goes first, before the output and the notice it uses.
    std::function<void(bool)> m_videoNotice;
    QAudioOutput m_audio;
    QMediaPlayer m_player;
    bool m_autoStart = false;
    int m_playCount = 1;
    int m_volume = 0;
    bool m_mute = false;
    double m_rate = 1.0;
};

} // namespace

std::unique_ptr<MediaPlayer> MediaPlayer::Create()
{
    if (g_maker)
        return g_maker();
    return std::make_unique<QtMediaPlayer>();
}

MediaPlayer::Maker MediaPlayer::install(Maker maker)
{
    Maker before = std::move(g_maker);
    g_maker = std::move(maker);
    return before;
}
