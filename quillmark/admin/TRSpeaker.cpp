#include "quillmark/admin/TRSpeaker.h"

#include "platform/files/TextFile.h"
#include "platform/speech/Speaker.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/VbError.h"
#include "quillmark/admin/TRSpeakerIni.h"

namespace {

std::optional<int> numberAt(const QStringList &lines, int line)
{
    if (line >= lines.size())
        return std::nullopt;
    std::optional<int> value;
    tryStep([&] { value = CLng(TRSpeakerIni::Value(lines.at(line))); });
    return value;
}

} // namespace

TRSpeaker::TRSpeaker() : m_voices(Speaker::current().voices()) {}

QString TRSpeaker::ModeName(int i) const
{
    return i >= 1 && i <= m_voices.size() ? m_voices.at(i - 1) : QString();
}

TRSpeaker::Settings TRSpeaker::SettingsIn(const QString &iniText)
{
    const QStringList lines = TRSpeakerIni::SplitLines(iniText);
    Settings settings;
    if (lines.size() > TRSpeakerIni::ModeNameLine)
        settings.voice = TRSpeakerIni::Value(lines.at(TRSpeakerIni::ModeNameLine)).trimmed();
    if (const auto pitch = numberAt(lines, TRSpeakerIni::PitchLine))
        settings.pitch = SpeakerPitch(*pitch);
    settings.speed = numberAt(lines, TRSpeakerIni::SpeedLine);
    if (const auto volume = numberAt(lines, TRSpeakerIni::VolumeLine))
        settings.volume = SpeakerVolume(*volume);
    return settings;
}

void TRSpeaker::Speak(const QString &text)
{
    Speaker &speech = Speaker::current();
    speech.reset();
    const auto content = ReadTextFile(TRSpeakerIni::Path());
    const Settings settings = SettingsIn(content.value_or(QString()));
    if (!settings.voice.isEmpty())
        speech.setVoice(settings.voice);
    if (settings.pitch)
        speech.setPitch(*settings.pitch);
    if (settings.speed)
        speech.setSpeed(*settings.speed);
    if (settings.volume)
        speech.setVolume(*settings.volume);
    speech.speak(text);
}

int TRSpeaker::SpeakerPitch(int pitch)
{
    return int(qBound(qint64(0), (qint64(pitch) - 60) * 100 / 180, qint64(100)));
}

int TRSpeaker::SpeakerVolume(int volume)
{
    return qBound(0, int((qint64(volume) * 100 + 32767) / 65534), 100);
}
