#pragma once

#include <QString>

// The program folder, without a trailing "/": $QUILLMARK_PROGRAM_FOLDER when it is set, otherwise
// the folder of the running executable. Read on every call, so a test may change it at any time.
QString ProgramFolder();
