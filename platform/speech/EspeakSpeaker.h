#pragma once

#include "platform/speech/Speaker.h"

// Speech through espeak-ng, played on the default audio output. The library is started on first
// use; when it cannot start (no voice data, no audio output) nothing is spoken and isSpeaking is
// false, so waiting for the end of a speech never hangs.
class EspeakSpeaker : public Speaker
{
public:
    EspeakSpeaker();
    ~EspeakSpeaker() override;

    QStringList voices() override;
    bool setVoice(const QString &name) override;
    void setPitch(int pitch) override;
    void setSpeed(int wordsPerMinute) override;
    void setVolume(int volume) override;
    void reset() override;
    void speak(const QString &text) override;
    bool isSpeaking() override;

    // Whether the library started.
    bool isAvailable();

private:
    bool start();

    enum class State { NotStarted, Started, Failed };
    State m_state = State::NotStarted;
};
