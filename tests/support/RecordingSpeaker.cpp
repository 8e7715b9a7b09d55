#include "support/RecordingSpeaker.h"

RecordingSpeaker::RecordingSpeaker(int busyPolls)
    : m_busyPolls(busyPolls)
{
    m_previous = Speaker::install(this);
}

RecordingSpeaker::~RecordingSpeaker()
{
    Speaker::install(m_previous);
}

bool RecordingSpeaker::setVoice(const QString &name)
{
    m_calls << QStringLiteral("voice ") + name;
    return m_voices.contains(name);
}

void RecordingSpeaker::setPitch(int pitch)
{
    m_calls << QStringLiteral("pitch %1").arg(pitch);
}

void RecordingSpeaker::setSpeed(int wordsPerMinute)
{
    m_calls << QStringLiteral("speed %1").arg(wordsPerMinute);
}

void RecordingSpeaker::setVolume(int volume)
{
    m_calls << QStringLiteral("volume %1").arg(volume);
}

void RecordingSpeaker::reset()
{
    m_calls << QStringLiteral("reset");
    m_busyLeft = 0;
}

void RecordingSpeaker::speak(const QString &text)
{
    m_calls << QStringLiteral("speak ") + text;
    m_spoken << text;
    m_busyLeft = m_busyPolls;
}

bool RecordingSpeaker::isSpeaking()
{
    ++m_polls;
    if (m_busyLeft > 0) {
        --m_busyLeft;
        return true;
    }
    return false;
}
