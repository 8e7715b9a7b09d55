#pragma once

#include <QString>
#include <QStringList>

// TRSpeaker.ini, the speech settings: a text of CR LF lines, read and written whole and handled by
// position. Line 2 "Pitch=" + number, 3 "Speed=" + number, 4 "Volume=" + number (twice the volume
// bar's value), 5 "ModeName=" + voice name, 6 "SampleText=" + sample sentence; every other line is
// kept as it stands.
namespace TRSpeakerIni {

constexpr int PitchLine = 2;
constexpr int SpeedLine = 3;
constexpr int VolumeLine = 4;
constexpr int ModeNameLine = 5;
constexpr int SampleTextLine = 6;

// The file in the settings folder (WindowsDirectory).
QString Path();

// The lines of the file's text, split at CR LF. The CR LF that ends the last line starts no empty
// line of its own, so a file written back from its lines keeps its length.
QStringList SplitLines(const QString &text);

// A line's value: the text after its first "=", the whole line when it has none.
QString Value(const QString &line);

// A text as one line of the file: each line break (CR LF, CR or LF) becomes one space.
QString OneLine(const QString &text);

} // namespace TRSpeakerIni
