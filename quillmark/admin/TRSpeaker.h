#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The speech object of the speech settings, in place of the TRSpeaker component: the installed
// voices by number, and a text spoken with the voice, pitch, speed and volume that TRSpeaker.ini
// holds at that moment (so a change written to the file is heard at the next Speak). It speaks
// through Speaker::current().
class TRSpeaker
{
public:
    TRSpeaker();

    // The name of installed voice i, counting from 1; empty after the last voice.
    QString ModeName(int i) const;
    // Stops what is still being spoken and starts speaking `text` with the file's settings; a
    // setting the file lacks or that is no number keeps the speaker's own.
    void Speak(const QString &text);

    // What a TRSpeaker.ini text asks of the speaker: the voice of its ModeName line (trimmed;
    // empty when missing), and its pitch, speed and volume as the speaker takes them (nullopt
    // where the line is missing or holds no number).
    struct Settings
    {
        QString voice;
        std::optional<int> pitch;
        std::optional<int> speed;
        std::optional<int> volume;
    };
    static Settings SettingsIn(const QString &iniText);

    // The file's values as the speaker takes them: pitch 60 to 240 as 0 to 100, volume 0 to
    // 65534 as 0 to 100, values beyond either end as that end; the speed is words per minute
    // already.
    static int SpeakerPitch(int pitch);
    static int SpeakerVolume(int volume);

private:
    QStringList m_voices;
};
