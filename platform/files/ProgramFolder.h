#pragma once

#include <QString>

// The program folder, without a trailing "/": $QUILLMARK_PROGRAM_FOLDER when it is set, otherwise
// the folder of the running executable. Read on every call, so a test may change it at any time.
QString ProgramFolder();

// The last component of the program folder's path ("Q" for /apps/Q): the application name the
// main program and the reminder program hand reminders over under.
QString ProgramFolderName();

// The user's own folder of the program's per-user files, without a trailing "/":
// $XDG_CONFIG_HOME/quillmark, else ~/.config/quillmark. Read on every call.
QString UserConfigFolder();
