#pragma once

#include <QByteArray>
#include <QColor>

// A GIF picture of one colour, width x height, as the skin and tip pictures are shipped (Qt reads
// GIF but cannot write it). Codes are written 8 bits wide with a clear code every 100 pixels, so
// no compression table grows past that width.
inline QByteArray SolidGif(int width, int height, const QColor &color)
{
    QByteArray g("GIF89a");
    auto word = [&g](int v) { g.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    word(width);
    word(height);
    g.append(char(0xF6)); // global colour table of 128 entries
    g.append('\0').append('\0');
    for (int i = 0; i < 128; ++i) {
        const QColor c = i == 1 ? color : QColor(Qt::black);
        g.append(char(c.red())).append(char(c.green())).append(char(c.blue()));
    }
    g.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    g.append('\0');
    g.append(char(7)); // minimum code size: codes of 8 bits, clear 128, end 129
    QByteArray codes;
    const int pixels = width * height;
    for (int i = 0; i < pixels; ++i) {
        if (i % 100 == 0)
            codes.append(char(0x80));
        codes.append(char(1));
    }
    codes.append(char(0x81));
    for (int i = 0; i < codes.size(); i += 255) {
        const QByteArray block = codes.mid(i, 255);
        g.append(char(block.size())).append(block);
    }
    g.append('\0').append(';');
    return g;
}
