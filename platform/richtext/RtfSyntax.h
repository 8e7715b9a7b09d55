#pragma once

#include <QChar>
#include <QStringView>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <utility>

// What every reader of rich text shares: how a control word is spelt, the characters that stand
// in for a \uN character, the groups that hold no body text, the characters that have a control
// word of their own, and the code pages of the font character sets. Header only, so the readers
// in other layers take it in without linking anything.
namespace RtfSyntax {

struct ControlWord
{
    QStringView name; // the letters
    bool hasParameter = false;
    int parameter = 0;
    // Where the word ends (behind its parameter), and where the text goes on (behind the blank
    // that delimits the word, when one does).
    qsizetype end = 0;
    qsizetype next = 0;
};

inline bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

inline bool IsAsciiDigit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= '0' && u <= '9';
}

// The control word whose letters begin at text[at], just behind its backslash: up to 32 letters,
// then a parameter of an optional "-" and up to 10 digits. Any other character ends the word (a
// TAB, a line end, punctuation); only a blank is taken with it as its delimiter.
inline ControlWord ScanControlWord(QStringView text, qsizetype at)
{
    ControlWord word;
    qsizetype i = at;
    while (i < text.size() && i - at < 32 && IsAsciiLetter(text[i]))
        ++i;
    word.name = text.sliced(at, i - at);
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    const qsizetype digitsStart = i + (negative ? 1 : 0);
    qsizetype d = digitsStart;
    qint64 value = 0;
    while (d < text.size() && d - digitsStart < 10 && IsAsciiDigit(text[d]))
        value = value * 10 + (text[d++].unicode() - '0');
    if (d > digitsStart) {
        word.hasParameter = true;
        const qint64 parameter = negative ? -value : value;
        word.parameter = int(std::clamp<qint64>(parameter, INT_MIN, INT_MAX));
        i = d;
    }
    word.end = i;
    word.next = i < text.size() && text[i] == QLatin1Char(' ') ? i + 1 : i;
    return word;
}

// The byte of the two hexadecimal digits (either case) at text[at], -1 when there are not two.
inline int HexByte(QStringView text, qsizetype at)
{
    auto digit = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    };
    if (at < 0 || at + 2 > text.size())
        return -1;
    const int high = digit(text[at]);
    const int low = digit(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Where the text goes on behind the count characters that stand in for a \uN character, from
// text[at]: a character or a \'hh escape counts one; line ends count nothing; a brace, any other
// control word or the end of the text stops early.
inline qsizetype SkipFallback(QStringView text, qsizetype at, int count)
{
    qsizetype i = at;
    while (count > 0 && i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            break;
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\''))
                break;
            i = std::min(i + 4, text.size());
        } else {
            ++i;
        }
        --count;
    }
    return i;
}

// The destinations whose groups hold no body text: pictures and objects, headers and footers
// of every kind, footnotes, field instructions, the style sheet, the document information, the
// generator's name, and the tables of lists, revisions, files and the like.
inline bool IsHiddenDestination(QStringView word)
{
    static constexpr std::initializer_list<const char *> kHidden = {
        "pict",      "object",  "header",   "headerl",     "headerr",     "headerf",
        "footer",    "footerl", "footerr",  "footerf",     "footnote",    "fldinst",
        "stylesheet", "info",   "generator", "listtable",  "listoverridetable",
        "rsidtbl",   "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
        "datastore", "bkmkstart", "bkmkend", "filetbl",    "revtbl"};
    return std::any_of(kHidden.begin(), kHidden.end(),
                       [word](const char *hidden) { return word == QLatin1String(hidden); });
}

// The character a control word stands for (quotation marks, dashes, the bullet); null when it
// stands for none.
inline QChar NamedCharacter(QStringView word)
{
    static constexpr std::pair<const char *, char16_t> kNamed[] = {
        {"lquote", 0x2018},    {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"endash", 0x2013},    {"emdash", 0x2014}, {"bullet", 0x2022},
    };
    for (const auto &[name, character] : kNamed)
        if (word == QLatin1String(name))
            return QChar(character);
    return QChar();
}

// The character of a control symbol: "\~" a no-break space, "\_" a non-breaking hyphen; null for
// the others (the optional hyphen "\-" among them, which is dropped).
inline QChar SymbolCharacter(QChar symbol)
{
    if (symbol == QLatin1Char('~'))
        return QChar(0x00A0);
    if (symbol == QLatin1Char('_'))
        return QChar(0x2011);
    return QChar();
}

// The Windows code page of a font's character set (\fcharsetN); 0 for the ANSI and default sets
// and every set not named here, whose text is in the document's code page (\ansicpgN).
inline int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;  // Macintosh
    case 128: return 932;   // Japanese
    case 129: return 949;   // Korean
    case 134: return 936;   // Simplified Chinese
    case 136: return 950;   // Traditional Chinese
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Central European
    default: return 0;
    }
}

} // namespace RtfSyntax
