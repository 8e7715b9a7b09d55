#include "quillmark/core/DatabasePathFile.h"

namespace DatabasePathFile {

QString PathIn(const QString &text)
{
    return QString(text).remove(QStringLiteral("\r\n"));
}

} // namespace DatabasePathFile
