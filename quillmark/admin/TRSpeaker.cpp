#include "quillmark/admin/TRSpeaker.h"

#include "platform/files/TextFile.h"
#include "platform/speech/Speaker.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/VbError.h"
#include "quillmark/admin/TRSpeakerIni.h"

#include <optional>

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

void TRSpeaker::Speak(const QString &text)
{
    Speaker &speech = Speaker::current();
    speech.reset();
    const auto content = ReadTextFile(TRSpeakerIni::Path());
    const QStringList lines = content ? TRSpeakerIni::SplitLines(*content) : QStringList();
    if (lines.size() > TRSpeakerIni::ModeNameLine) {
        const QString voice = TRSpeakerIni::Value(lines.at(TRSpeakerIni::ModeNameLine)).trimmed();
        if (!voice.isEmpty())
            speech.setVoice(voice);
    }
    if (const auto pitch = numberAt(lines, TRSpeakerIni::PitchLine))
        speech.setPitch(SpeakerPitch(*pitch));
    if (const auto speed = numberAt(lines, TRSpeakerIni::SpeedLine))
        speech.setSpeed(*speed);
    if (const auto volume = numberAt(lines, TRSpeakerIni::VolumeLine))
        speech.setVolume(SpeakerVolume(*volume));
    speech.speak(text);
}

int TRSpeaker::SpeakerPitch(int pitch)
{
    return qBound(0, (pitch - 60) * 100 / 180, 100);
}

int TRSpeaker::SpeakerVolume(int volume)
{
    return qBound(0, int((qint64(volume) * 100 + 32767) / 65534), 100);
}
