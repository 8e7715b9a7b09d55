#include "platform/speech/EspeakSpeaker.h"

#include <espeak-ng/speak_lib.h>

#include <QByteArray>

namespace {

// The library keeps one state per process; only one speaker starts it.
bool g_libraryStarted = false;

} // namespace

EspeakSpeaker::EspeakSpeaker() = default;

EspeakSpeaker::~EspeakSpeaker()
{
    if (m_state == State::Started) {
        espeak_Cancel();
        espeak_Terminate();
        g_libraryStarted = false;
    }
}

bool EspeakSpeaker::start()
{
    if (m_state == State::NotStarted) {
        if (g_libraryStarted) {
            m_state = State::Failed;
        } else {
            const int rate = espeak_Initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, 0);
            if (rate > 0) {
                m_state = State::Started;
                g_libraryStarted = true;
            } else {
                m_state = State::Failed;
            }
        }
    }
    return m_state == State::Started;
}

bool EspeakSpeaker::isAvailable()
{
    return start();
}

QStringList EspeakSpeaker::voices()
{
    QStringList names;
    if (!start())
        return names;
    const espeak_VOICE **list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i) {
        if (list[i]->name)
            names << QString::fromUtf8(list[i]->name);
    }
    return names;
}

bool EspeakSpeaker::setVoice(const QString &name)
{
    if (!start())
        return false;
    const QByteArray utf8 = name.toUtf8();
    return espeak_SetVoiceByName(utf8.constData()) == EE_OK;
}

void EspeakSpeaker::setPitch(int pitch)
{
    if (start())
        espeak_SetParameter(espeakPITCH, qBound(0, pitch, 100), 0);
}

void EspeakSpeaker::setSpeed(int wordsPerMinute)
{
    if (start())
        espeak_SetParameter(espeakRATE, qBound(espeakRATE_MINIMUM, wordsPerMinute, espeakRATE_MAXIMUM), 0);
}

void EspeakSpeaker::setVolume(int volume)
{
    if (start())
        espeak_SetParameter(espeakVOLUME, qBound(0, volume, 200), 0);
}

void EspeakSpeaker::reset()
{
    if (start())
        espeak_Cancel();
}

void EspeakSpeaker::speak(const QString &text)
{
    if (text.isEmpty() || !start())
        return;
    const QByteArray utf8 = text.toUtf8();
    espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, nullptr);
}

bool EspeakSpeaker::isSpeaking()
{
    if (m_state != State::Started)
        return false;
    return espeak_IsPlaying() != 0;
}
