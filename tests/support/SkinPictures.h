#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// A picture file of one colour (PNG data; the picture loader reads a picture by its content).
QByteArray SolidPicture(const QColor &colour, int width = 85, int height = 32);

// The pictures of one skin that the main window loads at start (the toolbar buttons in their plain
// and highlighted forms, the header and the left background), written into
// `programFolder`/Skins/`skin`.
void WriteSkinPictures(const QString &programFolder, const QString &skin);
