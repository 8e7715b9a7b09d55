#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

// The clock utility's own resources, kept as Qt resources under ":/chronal/<TYPE>/<NAME>": the
// application icon (icon group "1", images 30001 and 30002). Names are found without regard to
// case, as Windows finds resource names.

// Loads the custom resource of that name and type as raw bytes for the line reader. False (and
// the reader at its end) when there is no such resource.
bool OpenTextResource(const QString &name, const QString &type);
// Puts given bytes into the line reader as if a resource held them.
void OpenTextResourceData(const QByteArray &bytes);
// The next line: a line ends at any run of CR and LF bytes; "" when there is nothing to read.
QString ReadTextResourceLine();
bool TextResourceAtEnd();
void CloseTextResource();

// Width of the icons of one of the system's icon lists: 0 and -2 large, -1 small, 8 and -10 the
// shell's large, -9 the shell's small, -4 48; -1 for every other code.
int ShellIconSize(int sizeCode);
// The named icon at the size the code selects (-99: its own size; a code above 0: that many
// pixels square; any other code of 0 or less: the default icon size). Null when there is no
// such icon or the name is empty.
QPixmap LoadIconPicture(const QString &name, int sizeCode);
