#pragma once

#include <QString>
#include <QStringList>

// Text to speech, in place of the TRSpeaker component: a voice, pitch, speed and volume, and a
// text spoken in the background while the program goes on.
//
// The program speaks through Speaker::current(): espeak-ng on the default audio output, or,
// while a test has installed one, a stand-in that records what it was asked to say.
class Speaker
{
public:
    virtual ~Speaker() = default;

    // The names of the voices that can be chosen.
    virtual QStringList voices() = 0;
    // Chooses a voice by name; false when there is no such voice.
    virtual bool setVoice(const QString &name) = 0;
    // Pitch from 0 to 100 (50 is the voice's normal pitch).
    virtual void setPitch(int pitch) = 0;
    // Speaking speed in words per minute (80 to 450; 175 is normal).
    virtual void setSpeed(int wordsPerMinute) = 0;
    // Volume from 0 (silent) to 100 (normal); up to 200 amplifies.
    virtual void setVolume(int volume) = 0;

    // Stops what is being spoken and drops what is queued.
    virtual void reset() = 0;
    // Starts speaking `text` and returns at once; queued after anything still being spoken.
    virtual void speak(const QString &text) = 0;
    // Whether speech is still going on.
    virtual bool isSpeaking() = 0;

    // The speaker in use: the installed one, else the espeak-ng speaker (made on first use).
    static Speaker &current();
    // Puts `speaker` in place of the espeak-ng speaker (null: back to espeak-ng). The caller keeps
    // ownership. Returns the speaker installed before.
    static Speaker *install(Speaker *speaker);
};
