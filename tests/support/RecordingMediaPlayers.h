#pragma once

#include "platform/media/MediaPlayer.h"

#include <QStringList>

// Media players that play nothing and record what they were asked, made by MediaPlayer::Create
// while this lives:
//     RecordingMediaPlayers players;
//     ...;
//     EXPECT_EQ(players.calls(), (QStringList{"1 create", "1 autostart 1", ..., "1 open a.wav"}));
// Each call is "<player number> <what>": create, autostart, playcount, volume, mute, rate, open
// <file>, stop, release. A player is playing from a good open until its stop. The players it made
// must be gone before it (unload the windows that hold them).
class RecordingMediaPlayers
{
public:
    RecordingMediaPlayers();
    ~RecordingMediaPlayers();
    RecordingMediaPlayers(const RecordingMediaPlayers &) = delete;
    RecordingMediaPlayers &operator=(const RecordingMediaPlayers &) = delete;

    const QStringList &calls() const { return m_calls; }
    // The calls of one player, without its number.
    QStringList callsOf(int player) const;
    // How many players are playing now.
    int playing() const { return m_playing; }
    // Makes every later open fail.
    void setOpenFails(bool fails) { m_openFails = fails; }
    // Every later open reports a file with pictures.
    void setFilesHaveVideo(bool video) { m_video = video; }

private:
    friend class RecordedPlayer;
    QStringList m_calls;
    int m_made = 0;
    int m_playing = 0;
    bool m_openFails = false;
    bool m_video = false;
    MediaPlayer::Maker m_previous;
};
