#include "GifWriter.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

namespace {

// Packs variable-width codes into bytes, least significant bit first, in sub-blocks of up to 255.
class CodeWriter
{
public:
    explicit CodeWriter(QByteArray &out) : m_out(out) {}

    void write(int code, int width)
    {
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            byte(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void finish()
    {
        if (m_count > 0)
            byte(char(m_bits & 0xFF));
        flushBlock();
        m_out.append('\0'); // block terminator
    }

private:
    void byte(char b)
    {
        m_block.append(b);
        if (m_block.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray &m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_count = 0;
};

void word(QByteArray &out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

struct ColourCount
{
    QRgb colour;
    qint64 count;
};

// Median cut: the box with the widest channel range that can be split is cut at the median of
// that channel until there are 256 boxes; each box gives the weighted mean of its colours.
QList<QRgb> medianCut(std::vector<ColourCount> colours)
{
    struct Box
    {
        size_t begin, end;
    };
    auto channel = [](QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); };
    auto widest = [&](const Box &b, int *range) {
        int best = 0, bestRange = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (size_t i = b.begin; i < b.end; ++i) {
                lo = std::min(lo, channel(colours[i].colour, ch));
                hi = std::max(hi, channel(colours[i].colour, ch));
            }
            if (hi - lo > bestRange) {
                bestRange = hi - lo;
                best = ch;
            }
        }
        *range = bestRange;
        return best;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    while (boxes.size() < 256) {
        int pick = -1, pickRange = 0, pickChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            int range = 0;
            const int ch = widest(boxes[i], &range);
            if (range > pickRange) {
                pick = int(i);
                pickRange = range;
                pickChannel = ch;
            }
        }
        if (pick < 0)
            break;
        Box b = boxes[size_t(pick)];
        std::sort(colours.begin() + qsizetype(b.begin), colours.begin() + qsizetype(b.end),
                  [&](const ColourCount &x, const ColourCount &y) {
                      return channel(x.colour, pickChannel) < channel(y.colour, pickChannel);
                  });
        qint64 total = 0;
        for (size_t i = b.begin; i < b.end; ++i)
            total += colours[i].count;
        qint64 half = 0;
        size_t cut = b.begin + 1;
        for (size_t i = b.begin; i < b.end - 1; ++i) {
            half += colours[i].count;
            cut = i + 1;
            if (half * 2 >= total)
                break;
        }
        boxes[size_t(pick)] = {b.begin, cut};
        boxes.push_back({cut, b.end});
    }
    QList<QRgb> table;
    for (const Box &b : boxes) {
        double r = 0, g = 0, bl = 0, n = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            const double w = double(colours[i].count);
            r += qRed(colours[i].colour) * w;
            g += qGreen(colours[i].colour) * w;
            bl += qBlue(colours[i].colour) * w;
            n += w;
        }
        table.append(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5)));
    }
    return table;
}

} // namespace

QImage ReduceTo256Colours(const QImage &source)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, qint64> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[line[x] | 0xFF000000u];
    }
    std::vector<ColourCount> colours;
    for (const auto &[colour, count] : histogram)
        colours.push_back({colour, count});
    const QList<QRgb> table = medianCut(colours);

    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    std::unordered_map<QRgb, uchar> nearest;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            auto found = nearest.find(c);
            if (found == nearest.end()) {
                int best = 0;
                int bestDistance = INT_MAX;
                for (int i = 0; i < table.size(); ++i) {
                    const int dr = qRed(c) - qRed(table[i]), dg = qGreen(c) - qGreen(table[i]),
                              db = qBlue(c) - qBlue(table[i]);
                    const int d = dr * dr + dg * dg + db * db;
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                found = nearest.emplace(c, uchar(best)).first;
            }
            out[x] = found->second;
        }
    }
    return indexed;
}

QByteArray EncodeGif(const QImage &source)
{
    QImage image = source.format() == QImage::Format_Indexed8 ? source : ReduceTo256Colours(source);
    QList<QRgb> colours = image.colorTable();
    while (colours.size() < 256)
        colours.append(qRgb(0, 0, 0));

    QByteArray out("GIF89a");
    word(out, image.width());
    word(out, image.height());
    out.append(char(0xF7)); // a global colour table of 256 entries, 8 bits per primary
    out.append('\0');       // background colour index
    out.append('\0');       // no aspect ratio
    for (int i = 0; i < 256; ++i) {
        out.append(char(qRed(colours[i])));
        out.append(char(qGreen(colours[i])));
        out.append(char(qBlue(colours[i])));
    }
    out.append(',');
    word(out, 0);
    word(out, 0);
    word(out, image.width());
    word(out, image.height());
    out.append('\0'); // no local table, not interlaced

    constexpr int minCodeSize = 8;
    constexpr int clearCode = 1 << minCodeSize;
    constexpr int endCode = clearCode + 1;
    out.append(char(minCodeSize));
    CodeWriter writer(out);

    std::unordered_map<quint32, int> table;
    int nextCode = endCode + 1;
    int width = minCodeSize + 1;
    writer.write(clearCode, width);

    int prefix = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int pixel = line[x];
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            const quint32 key = (quint32(prefix) << 8) | quint32(pixel);
            const auto found = table.find(key);
            if (found != table.end()) {
                prefix = found->second;
                continue;
            }
            writer.write(prefix, width);
            if (nextCode < 4096) {
                table.emplace(key, nextCode);
                if (nextCode == (1 << width) && width < 12)
                    ++width;
                ++nextCode;
            } else {
                writer.write(clearCode, width);
                table.clear();
                nextCode = endCode + 1;
                width = minCodeSize + 1;
            }
            prefix = pixel;
        }
    }
    if (prefix >= 0)
        writer.write(prefix, width);
    writer.write(endCode, width);
    writer.finish();
    out.append(';');
    return out;
}
