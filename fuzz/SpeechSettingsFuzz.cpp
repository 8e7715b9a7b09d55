// Feeds arbitrary text to the readers of TRSpeaker.ini, the speech settings. Besides crashes it
// stops when the lines, written back as the settings window writes them, do not give the text
// again, when a value leaves the speaker's range, or when a sample text made one line still
// breaks.

#include "quillmark/admin/TRSpeaker.h"
#include "quillmark/admin/TRSpeakerIni.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = TRSpeakerIni::SplitLines(text);
    QString written = lines.join(QStringLiteral("\r\n"));
    if (text.endsWith(QStringLiteral("\r\n")))
        written += QStringLiteral("\r\n");
    if (written != text) {
        fprintf(stderr, "text: %s\nwritten back: %s\n", text.toUtf8().constData(), written.toUtf8().constData());
        abort();
    }
    for (const QString &line : lines)
        if (!line.endsWith(TRSpeakerIni::Value(line)))
            abort();

    const TRSpeaker::Settings settings = TRSpeaker::SettingsIn(text);
    if ((settings.pitch && (*settings.pitch < 0 || *settings.pitch > 100))
        || (settings.volume && (*settings.volume < 0 || *settings.volume > 100))) {
        fprintf(stderr, "pitch %d, volume %d\n", settings.pitch.value_or(-1), settings.volume.value_or(-1));
        abort();
    }

    const QString one = TRSpeakerIni::OneLine(text);
    if (TRSpeakerIni::SplitLines(QStringLiteral("SampleText=") + one + QStringLiteral("\r\n")).size() != 1
        || one.contains(u'\n') || one.contains(u'\r'))
        abort();
    return 0;
}
