#pragma once

#include <QString>

#include <functional>
#include <memory>

class QVideoSink;

// A player of sound and video files, in place of the MediaPlayer control: its playback settings,
// Open and Stop. Open takes a local file (never an address); with AutoStart the file starts as
// soon as it opens, and it plays PlayCount times (0: again and again until Stop). Settings given
// after Open apply from the next Open.
//
// The program makes its players with MediaPlayer::Create(): Qt Multimedia on the default audio
// output, or, while a test has installed a maker, the test's stand-in.
class MediaPlayer
{
public:
    virtual ~MediaPlayer() = default;

    virtual void setAutoStart(bool on) = 0;
    virtual void setPlayCount(int count) = 0;
    // Hundredths of a decibel below full volume: 0 full, -600 half, -10000 silent.
    virtual void setVolume(int volume) = 0;
    virtual void setMute(bool on) = 0;
    virtual void setRate(double rate) = 0;
    // Where the pictures of a video go (null: nowhere).
    virtual void setVideoOutput(QVideoSink *sink) = 0;
    // Told whether the open file has pictures, once the player knows.
    virtual void setVideoNotice(std::function<void(bool hasVideo)> notice) = 0;

    // Opens a local file and, with AutoStart, starts it. False when the file cannot be opened.
    virtual bool Open(const QString &fileName) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    using Maker = std::function<std::unique_ptr<MediaPlayer>()>;
    // A new player: the installed maker's, else one on Qt Multimedia.
    static std::unique_ptr<MediaPlayer> Create();
    // Puts `maker` in place of Qt Multimedia (empty: back to it); returns the maker before.
    static Maker install(Maker maker);
};
