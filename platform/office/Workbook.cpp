#include "platform/office/Workbook.h"

#include "platform/files/FileWrite.h"

#include "platform/office/ZipPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

bool report(FileError *error, const FileError &failure)
{
    if (error)
        *error = failure;
    return false;
}

// What a failure of the library means for the user: a write the system refused (a full disk, a
// file-size limit) gives the system's reason, any other (a value the format refuses) the
// library's own text.
FileError failureOf(lxw_error e, int errnum, const QString &part)
{
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (errnum != 0)
            return FileError::fromErrno(errnum, part, e == LXW_ERROR_CREATING_TMPFILE);
        break;
    default: break;
    }
    FileError failure;
    failure.number = 75;
    failure.description = QStringLiteral("Path/File access error");
    failure.reason = QString::fromUtf8(lxw_strerror(e));
    if (failure.reason.endsWith(QLatin1Char('.')))
        failure.reason.chop(1); // the message adds its own
    return failure;
}

// The library does not check the writes of its working files, so a disk that fills up while
// they are written leaves parts cut short in a workbook it reports as written. Every part is an
// XML document: the size of the largest one that is not whole, or -1 when all are.
qint64 largestCutShortPart(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const ZipPackage package(f.readAll());
    if (!package.isOpen())
        return 0;
    qint64 largest = -1;
    for (const QString &name : package.names()) {
        const std::unique_ptr<QIODevice> device = package.open(name);
        const QByteArray bytes = device ? device->readAll() : QByteArray();
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd())
            xml.readNext();
        if (!device || xml.hasError())
            largest = std::max(largest, qint64(bytes.size()));
    }
    return largest;
}

// Why the disk of `target` did not take a part of `cut` bytes: the reason a file somewhat larger
// than that, written beside it (and removed again), is refused with.
FileError failureOfWriting(const QString &target, qint64 cut)
{
    const QString probe = PartFileName(target);
    FileError failure;
    if (!WriteNewFile(probe, QByteArray(cut + (64 << 10), '\0'), &failure))
        return failure;
    QFile::remove(probe);
    failure.number = 57;
    failure.description = QStringLiteral("Device I/O error");
    failure.reason = QStringLiteral("its parts could not be written in full");
    return failure;
}

// text cut to what a cell holds, never between the two halves of a character.
QString CellText(const QString &text)
{
    if (text.size() <= Workbook::MaxCellText)
        return text;
    qsizetype length = Workbook::MaxCellText;
    if (text[length - 1].isHighSurrogate())
        --length;
    return text.first(length);
}

} // namespace

QString Workbook::ColumnName(int n)
{
    QString name;
    while (n > 0) {
        const int digit = (n - 1) % 26;
        name.prepend(QChar(char16_t('A' + digit)));
        n = (n - 1) / 26;
    }
    return name;
}

bool Workbook::Write(const QString &path, const QList<QList<SheetCell>> &rows, FileError *error)
{
    // The library writes a file of its own beside the export, which is then put in its place the
    // way every file is (the old export stays until the new one is whole on the disk). The part
    // is claimed first, so a folder that refuses it is named as such; the library's working
    // files go into the same folder, so the export needs room on one disk only.
    const QString part = PartFileName(path);
    if (!WriteNewFile(part, {}, error))
        return false;
    const QByteArray file = QFile::encodeName(part);
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options = {};
    options.tmpdir = folder.data();
    lxw_workbook *book = workbook_new_opt(file.constData(), &options);
    if (!book) {
        QFile::remove(part);
        return report(error, FileError::fromErrno(ENOMEM, part, false));
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // The spreadsheet's built-in forms, shown in the user's own order: 14 short date, 20 time
    // (h:mm), 22 short date and time.
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format_index(dateFormat, 14);
    lxw_format *timeFormat = workbook_add_format(book);
    format_set_num_format_index(timeFormat, 20);
    lxw_format *dateTimeFormat = workbook_add_format(book);
    format_set_num_format_index(dateTimeFormat, 22);

    lxw_error firstError = LXW_NO_ERROR;
    for (int r = 0; r < rows.size() && r < LXW_ROW_MAX; ++r) {
        const QList<SheetCell> &row = rows.at(r);
        for (int c = 0; c < row.size() && c < LXW_COL_MAX; ++c) {
            const SheetCell &cell = row.at(c);
            lxw_error e = LXW_NO_ERROR;
            switch (cell.kind) {
            case SheetCell::Empty:
                break;
            case SheetCell::Text:
                if (!cell.text.isEmpty())
                    e = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c),
                                               CellText(cell.text).toUtf8().constData(), nullptr);
                break;
            case SheetCell::Number:
                e = worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number, nullptr);
                break;
            case SheetCell::Date:
                e = worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number, dateFormat);
                break;
            case SheetCell::Time:
                e = worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number, timeFormat);
                break;
            case SheetCell::DateTime:
                e = worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number, dateTimeFormat);
                break;
            }
            if (e != LXW_NO_ERROR && firstError == LXW_NO_ERROR)
                firstError = e;
        }
    }
    errno = 0;
    const lxw_error closed = workbook_close(book);
    const int closeErrno = errno;
    if (closed != LXW_NO_ERROR || firstError != LXW_NO_ERROR) {
        QFile::remove(part);
        return report(error,
                      closed != LXW_NO_ERROR ? failureOf(closed, closeErrno, part) : failureOf(firstError, 0, part));
    }
    const qint64 cut = largestCutShortPart(part);
    if (cut >= 0) {
        QFile::remove(part);
        return report(error, failureOfWriting(path, cut));
    }
    return PutFileInPlace(part, path, true, error);
}
