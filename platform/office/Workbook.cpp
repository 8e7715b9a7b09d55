#include "platform/office/Workbook.h"

#include "platform/files/FileWrite.h"

#include <QFile>

#include <xlsxwriter.h>

namespace {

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

bool Workbook::Write(const QString &path, const QList<QList<SheetCell>> &rows, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // The library writes a file of its own beside the export, which is then put in its place the
    // way every file is (the old export stays until the new one is whole on the disk).
    const QString part = PartFileName(path);
    const QByteArray file = QFile::encodeName(part);
    lxw_workbook *book = workbook_new(file.constData());
    if (!book)
        return fail(QStringLiteral("The file %1 could not be made.").arg(path));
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
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR || firstError != LXW_NO_ERROR) {
        QFile::remove(part);
        return fail(QString::fromUtf8(lxw_strerror(closed != LXW_NO_ERROR ? closed : firstError)));
    }
    FileError failure;
    if (!PutFileInPlace(part, path, true, &failure))
        return fail(failure.message(QStringLiteral("The file %1").arg(path)));
    return true;
}
