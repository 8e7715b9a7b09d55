#include "platform/report/ReportTempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace ReportTempFiles {

QString Create(const QString &folder)
{
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("~RPTXXXXXX.TMP")));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}

bool IsOwnName(const QString &fileName)
{
    const QString upper = fileName.toUpper();
    return upper.startsWith(QLatin1String("~RPT")) && upper.endsWith(QLatin1String(".TMP"));
}

void DeleteAll(const QString &folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : files)
        if (IsOwnName(info.fileName()))
            QFile::remove(info.absoluteFilePath());
}

} // namespace ReportTempFiles
