#include "platform/office/WorkbookReader.h"

#include "platform/office/BiffReader.h"
#include "platform/office/CompoundFile.h"
#include "platform/office/OdsReader.h"
#include "platform/office/XlsxReader.h"
#include "platform/office/ZipPackage.h"

#include <QFile>
#include <QFileInfo>

std::optional<QList<QList<SheetCell>>> WorkbookReader::ReadActiveSheet(const QString &path, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    QString why;
    auto result = [&](std::optional<QList<QList<SheetCell>>> rows) {
        if (!rows && error)
            *error = QStringLiteral("The workbook %1 %2.").arg(name, why);
        return rows;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        return result(std::nullopt);
    }
    const QByteArray content = file.readAll();
    file.close();

    if (CompoundFile::HasSignature(content))
        return result(BiffReader::ActiveSheet(content, &why));
    const ZipPackage package(content);
    if (package.isOpen()) {
        if (OdsReader::IsSpreadsheet(package))
            return result(OdsReader::ActiveSheet(package, &why));
        if (package.contains(QStringLiteral("[Content_Types].xml")) || package.contains(QStringLiteral("_rels/.rels")))
            return result(XlsxReader::ActiveSheet(package, &why));
    }
    if (error)
        *error = QStringLiteral("The file %1 is no workbook.").arg(name);
    return std::nullopt;
}
