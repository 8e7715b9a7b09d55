#include "support/RecordingMediaPlayers.h"

class RecordedPlayer : public MediaPlayer
{
public:
    RecordedPlayer(RecordingMediaPlayers &log, int number) : m_log(log), m_number(number)
    {
        note(QStringLiteral("create"));
    }
    ~RecordedPlayer() override
    {
        if (m_playing)
            --m_log.m_playing;
        note(QStringLiteral("release"));
    }

    void setAutoStart(bool on) override
    {
        m_autoStart = on;
        note(QStringLiteral("autostart %1").arg(on));
    }
    void setPlayCount(int count) override { note(QStringLiteral("playcount %1").arg(count)); }
    void setVolume(int volume) override { note(QStringLiteral("volume %1").arg(volume)); }
    void setMute(bool on) override { note(QStringLiteral("mute %1").arg(on)); }
    void setRate(double rate) override { note(QStringLiteral("rate %1").arg(rate)); }
    void setVideoOutput(QVideoSink *) override {}
    void setVideoNotice(std::function<void(bool)> notice) override { m_notice = std::move(notice); }

    bool Open(const QString &fileName) override
    {
        note(QStringLiteral("open ") + fileName);
        if (m_log.m_openFails)
            return false;
        if (m_autoStart && !m_playing) {
            m_playing = true;
            ++m_log.m_playing;
        }
        if (m_notice)
            m_notice(m_log.m_video);
        return true;
    }
    void Stop() override
    {
        note(QStringLiteral("stop"));
        if (m_playing) {
            m_playing = false;
            --m_log.m_playing;
        }
    }
    bool IsPlaying() const override { return m_playing; }

private:
    void note(const QString &what) { m_log.m_calls << QString::number(m_number) + QLatin1Char(' ') + what; }

    RecordingMediaPlayers &m_log;
    int m_number;
    bool m_autoStart = false;
    bool m_playing = false;
    std::function<void(bool)> m_notice;
};

RecordingMediaPlayers::RecordingMediaPlayers()
{
    m_previous = MediaPlayer::install([this] { return std::make_unique<RecordedPlayer>(*this, ++m_made); });
}

RecordingMediaPlayers::~RecordingMediaPlayers()
{
    MediaPlayer::install(std::move(m_previous));
}

QStringList RecordingMediaPlayers::callsOf(int player) const
{
    const QString prefix = QString::number(player) + QLatin1Char(' ');
    QStringList out;
    for (const QString &c : m_calls)
        if (c.startsWith(prefix))
            out << c.mid(prefix.size());
    return out;
}
