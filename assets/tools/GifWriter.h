#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a picture as a GIF89a file: the picture is reduced to at most 256 colours (one global
// colour table) and its pixels are LZW-compressed as the format asks. Qt reads GIF but cannot
// write it.
QByteArray EncodeGif(const QImage &image);

// The picture reduced to at most 256 colours (median cut, each pixel mapped to the nearest
// colour of the table): what EncodeGif writes.
QImage ReduceTo256Colours(const QImage &image);
