// Feeds arbitrary rich text to the reader of the rich-text box. Besides crashes and hangs it stops
// when the rich text the box writes for what it read does not read back to the same text, the
// round trip every letter and note makes when it is saved and opened again.

#include "platform/richtext/RtfDocument.h"

#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

namespace {

// The text without control characters other than tab and line ends, which rich text does not
// carry.
QString withoutControls(QString text)
{
    text.removeIf([](QChar c) { return c < u' ' && c != u'\t' && c != u'\r' && c != u'\n'; });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One character a byte, as the program reads stored rich text.
    const QString rtf = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    RtfDocument::Read(doc, rtf);
    const QString text = withoutControls(RtfDocument::PlainTextOf(doc));
    const QString written = RtfDocument::Write(doc);
    QTextDocument again;
    RtfDocument::Read(again, written);
    if (withoutControls(RtfDocument::PlainTextOf(again)) != text) {
        fprintf(stderr, "rtf: %s\nwritten: %s\ntext: %s\nread back: %s\n", rtf.toUtf8().constData(),
                written.toUtf8().constData(), text.toUtf8().constData(),
                RtfDocument::PlainTextOf(again).toUtf8().constData());
        abort();
    }
    RtfDocument::PlainText(rtf);
    return 0;
}
