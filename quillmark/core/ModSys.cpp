#include "quillmark/core/ModSys.h"

QString SystemDirectory()
{
    return QStringLiteral("/usr/lib");
}
