#pragma once

#include "platform/speech/Speaker.h"

#include <QStringList>

// A speaker that says nothing and records what it was asked, installed while it lives:
//     RecordingSpeaker speech;
//     ...;
//     EXPECT_EQ(speech.spoken(), QStringList{"Welcome to Quillmark."});
// isSpeaking reports true for `busyPolls` questions after each speak, then false.
class RecordingSpeaker : public Speaker
{
public:
    explicit RecordingSpeaker(int busyPolls = 0);
    ~RecordingSpeaker() override;
    RecordingSpeaker(const RecordingSpeaker &) = delete;
    RecordingSpeaker &operator=(const RecordingSpeaker &) = delete;

    QStringList voices() override { return m_voices; }
    bool setVoice(const QString &name) override;
    void setPitch(int pitch) override;
    void setSpeed(int wordsPerMinute) override;
    void setVolume(int volume) override;
    void reset() override;
    void speak(const QString &text) override;
    bool isSpeaking() override;

    // The texts spoken, in order.
    const QStringList &spoken() const { return m_spoken; }
    // Every call in order: "reset", "speed 180", "speak Welcome ...", "pitch 50", ...
    const QStringList &calls() const { return m_calls; }
    // How often isSpeaking was asked.
    int polls() const { return m_polls; }
    void setBusyPolls(int polls) { m_busyPolls = polls; }
    // The voices it offers ("fake" unless set).
    void setVoices(const QStringList &voices) { m_voices = voices; }

private:
    QStringList m_voices{QStringLiteral("fake")};
    QStringList m_spoken;
    QStringList m_calls;
    int m_busyPolls = 0;
    int m_busyLeft = 0;
    int m_polls = 0;
    Speaker *m_previous = nullptr;
};
