// Feeds arbitrary rich text to the RTF-to-HTML converter. Besides crashes and hangs it stops on
// output that a mail reader would read as markup the converter never writes.

#include "quillmark/mail/RtfToHtml.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const char *const kTags[] = {
    "<b>",  "</b>",  "<i>",   "</i>",   "<u>",    "</u>",    "<s>",  "</s>",   "<sub>",
    "</sub>", "<sup>", "</sup>", "<li>", "</li>", "<br>", "</font>", "</td></tr></table>",
    "<table width=100%><tr><td align=\"center\">", "<table width=100%><tr><td align=\"right\">",
};

// The length of the tag of ours that starts at html[at], 0 when none does.
qsizetype TagAt(const QString &html, qsizetype at)
{
    for (const char *tag : kTags) {
        if (QStringView(html).sliced(at).startsWith(QLatin1String(tag)))
            return qsizetype(strlen(tag));
    }
    // <font face="..." color="#RRGGBB" size=n>: the face holds no quotation mark or angle bracket.
    if (QStringView(html).sliced(at).startsWith(QLatin1String("<font"))) {
        int quotes = 0;
        for (qsizetype i = at + 5; i < html.size(); ++i) {
            const QChar c = html[i];
            if (c == QLatin1Char('"'))
                ++quotes;
            else if (c == QLatin1Char('<'))
                return 0;
            else if (c == QLatin1Char('>') && quotes % 2 == 0)
                return i - at + 1;
        }
    }
    return 0;
}

void CheckMarkup(const QString &html, const QString &rtf)
{
    for (qsizetype i = 0; i < html.size(); ++i) {
        if (html[i] == QLatin1Char('>')) {
            fprintf(stderr, "stray '>' at %lld\n", qlonglong(i));
        } else if (html[i] != QLatin1Char('<')) {
            continue;
        } else if (const qsizetype length = TagAt(html, i)) {
            i += length - 1;
            continue;
        } else {
            fprintf(stderr, "unknown markup at %lld\n", qlonglong(i));
        }
        fprintf(stderr, "rtf: %s\nhtml: %s\n", rtf.toUtf8().constData(), html.toUtf8().constData());
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the options, the rest is the rich text (one character a byte).
    const uint8_t pick = data[0];
    QString options;
    if (pick & 1)
        options += QStringLiteral("+CR");
    if (pick & 2)
        options += QStringLiteral("+F=") + QString::number((pick >> 4) % 10);
    if (pick & 4)
        options += QStringLiteral("-FF");
    const QString rtf = QString::fromLatin1(reinterpret_cast<const char *>(data + 1),
                                            qsizetype(size - 1));
    CheckMarkup(ConvertRtfToHtml(rtf, options), rtf);
    return 0;
}
