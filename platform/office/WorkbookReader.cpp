#include "platform/office/WorkbookReader.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QTime>

#include <freexl.h>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/import_interface_view.hpp>

#include <cctype>
#include <exception>
#include <stdexcept>
#include <memory>
#include <vector>

namespace {

namespace ss = orcus::spreadsheet;
using Rows = QList<QList<SheetCell>>;

// Day 0 of the day serials: 30 December 1899.
const qint64 kSerialEpoch = QDate(1899, 12, 30).toJulianDay();

double serialOf(const QDate &date, const QTime &time)
{
    return double(date.toJulianDay() - kSerialEpoch)
           + (time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0);
}

// The cells of one sheet by position, and the row and column of the last used cell.
class SheetCells
{
public:
    void put(int row, int col, const SheetCell &cell)
    {
        if (row < 0 || col < 0)
            return;
        m_cells[key(row, col)] = cell;
        if (cell.kind == SheetCell::Empty)
            return;
        m_lastRow = std::max(m_lastRow, row);
        m_lastCol = std::max(m_lastCol, col);
    }
    SheetCell *at(int row, int col)
    {
        auto it = m_cells.find(key(row, col));
        return it == m_cells.end() ? nullptr : &it.value();
    }
    // The range from A1 to the last used cell, every row as long as the range is wide.
    Rows usedRange() const
    {
        Rows rows;
        for (int r = 0; r <= m_lastRow; ++r) {
            QList<SheetCell> row;
            for (int c = 0; c <= m_lastCol; ++c)
                row << m_cells.value(key(r, c));
            rows << row;
        }
        return rows;
    }

private:
    static qint64 key(int row, int col) { return (qint64(row) << 20) | qint64(col); }
    QHash<qint64, SheetCell> m_cells;
    int m_lastRow = -1;
    int m_lastCol = -1;
};

// What a number format shows: a date, a time, both, or a plain number. Built-in formats 14 to
// 22, 27 to 36, 45 to 47 and 50 to 58 are the spreadsheet's date and time forms; a format of the
// file's own shows a date when it holds y or d (or m without h and s) outside quotes and brackets.
SheetCell::Kind kindOfFormat(size_t id, const QString &code)
{
    if (id >= 14 && id <= 17)
        return SheetCell::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return SheetCell::Time;
    if (id == 22)
        return SheetCell::DateTime;
    if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return SheetCell::Date;
    if (code.isEmpty())
        return SheetCell::Number;
    bool date = false, time = false, month = false;
    bool quoted = false, bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i).toLower();
        if (quoted) {
            quoted = ch != QLatin1Char('"');
        } else if (bracket) {
            bracket = ch != QLatin1Char(']');
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char('[')) {
            bracket = true;
        } else if (ch == QLatin1Char('\\')) {
            ++i;
        } else if (ch == QLatin1Char('y') || ch == QLatin1Char('d')) {
            date = true;
        } else if (ch == QLatin1Char('h') || ch == QLatin1Char('s')) {
            time = true;
        } else if (ch == QLatin1Char('m')) {
            month = true;
        }
    }
    if (month && !time)
        date = true;
    if (date && time)
        return SheetCell::DateTime;
    if (date)
        return SheetCell::Date;
    return time ? SheetCell::Time : SheetCell::Number;
}

class Strings : public ss::iface::import_shared_strings
{
public:
    size_t append(std::string_view s) override
    {
        m_strings.push_back(QString::fromUtf8(s.data(), qsizetype(s.size())));
        return m_strings.size() - 1;
    }
    size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void append_segment(std::string_view s) override { m_segments += QString::fromUtf8(s.data(), qsizetype(s.size())); }
    size_t commit_segments() override
    {
        m_strings.push_back(m_segments);
        m_segments.clear();
        return m_strings.size() - 1;
    }
    QString at(size_t index) const { return index < m_strings.size() ? m_strings[index] : QString(); }

private:
    std::vector<QString> m_strings;
    QString m_segments;
};

// Only the number formats matter here: they tell dates and times from plain numbers.
class Styles : public ss::iface::import_styles
{
public:
    using color_elem_t = ss::color_elem_t;
    using underline_t = ss::underline_t;
    using underline_width_t = ss::underline_width_t;
    using underline_mode_t = ss::underline_mode_t;
    using underline_type_t = ss::underline_type_t;
    using strikethrough_style_t = ss::strikethrough_style_t;
    using strikethrough_type_t = ss::strikethrough_type_t;
    using strikethrough_width_t = ss::strikethrough_width_t;
    using strikethrough_text_t = ss::strikethrough_text_t;
    using fill_pattern_t = ss::fill_pattern_t;
    using border_direction_t = ss::border_direction_t;
    using border_style_t = ss::border_style_t;
    using hor_alignment_t = ss::hor_alignment_t;
    using ver_alignment_t = ss::ver_alignment_t;

    void set_number_format_identifier(size_t id) override { m_formatId = id; }
    void set_number_format_code(std::string_view s) override
    {
        m_formatCode = QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    // The format's identifier is its index, so a cell style may name either.
    size_t commit_number_format() override
    {
        m_codes[m_formatId] = m_formatCode;
        m_formatCode.clear();
        return m_formatId;
    }
    void set_xf_number_format(size_t index) override { m_xfFormat = index; }
    size_t commit_cell_xf() override
    {
        m_xfFormats.push_back(m_xfFormat);
        m_xfFormat = 0;
        return m_xfFormats.size() - 1;
    }
    SheetCell::Kind kindOfStyle(size_t xf) const
    {
        if (xf >= m_xfFormats.size())
            return SheetCell::Number;
        const size_t id = m_xfFormats[xf];
        return kindOfFormat(id, m_codes.value(id));
    }

    void set_font_count(size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(underline_t) override {}
    void set_font_underline_width(underline_width_t) override {}
    void set_font_underline_mode(underline_mode_t) override {}
    void set_font_underline_type(underline_type_t) override {}
    void set_font_underline_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    void set_font_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    void set_strikethrough_style(strikethrough_style_t) override {}
    void set_strikethrough_type(strikethrough_type_t) override {}
    void set_strikethrough_width(strikethrough_width_t) override {}
    void set_strikethrough_text(strikethrough_text_t) override {}
    size_t commit_font() override { return 0; }
    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(fill_pattern_t) override {}
    void set_fill_fg_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    void set_fill_bg_color(color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    size_t commit_fill() override { return 0; }
    void set_border_count(size_t) override {}
    void set_border_style(border_direction_t, border_style_t) override {}
    void set_border_color(border_direction_t, color_elem_t, color_elem_t, color_elem_t, color_elem_t) override {}
    void set_border_width(border_direction_t, double, orcus::length_unit_t) override {}
    size_t commit_border() override { return 0; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override { return 0; }
    void set_number_format_count(size_t) override {}
    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(hor_alignment_t) override {}
    void set_xf_vertical_alignment(ver_alignment_t) override {}
    size_t commit_cell_style_xf() override { return 0; }
    size_t commit_dxf() override { return 0; }
    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    size_t commit_cell_style() override { return 0; }

private:
    size_t m_formatId = 0;
    QString m_formatCode;
    QMap<size_t, QString> m_codes;
    size_t m_xfFormat = 0;
    std::vector<size_t> m_xfFormats;
};

class Sheet;

// A formula's cell gets the result the file stores for it.
class Formula : public ss::iface::import_formula
{
public:
    explicit Formula(Sheet &sheet) : m_sheet(sheet) {}
    void set_position(ss::row_t row, ss::col_t col) override
    {
        m_row = row;
        m_col = col;
        m_result = SheetCell();
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override
    {
        m_result = SheetCell::ofText(QString::fromUtf8(value.data(), qsizetype(value.size())));
    }
    void set_result_value(double value) override { m_result = SheetCell::ofNumber(value); }
    void set_result_bool(bool value) override { m_result = SheetCell::ofText(value ? "TRUE" : "FALSE"); }
    void set_result_empty() override { m_result = SheetCell(); }
    void commit() override;

private:
    Sheet &m_sheet;
    ss::row_t m_row = 0;
    ss::col_t m_col = 0;
    SheetCell m_result;
};

class ArrayFormula : public ss::iface::import_array_formula
{
public:
    explicit ArrayFormula(Sheet &sheet) : m_sheet(sheet) {}
    void set_range(const ss::range_t &) override {}
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_result_string(ss::row_t row, ss::col_t col, std::string_view value) override;
    void set_result_value(ss::row_t row, ss::col_t col, double value) override;
    void set_result_bool(ss::row_t row, ss::col_t col, bool value) override;
    void set_result_empty(ss::row_t, ss::col_t) override {}
    void commit() override {}

private:
    Sheet &m_sheet;
};

class Sheet : public ss::iface::import_sheet, public ss::iface::import_sheet_view
{
public:
    Sheet(const Strings &strings, const Styles &styles, const double &origin)
        : m_strings(strings), m_styles(styles), m_origin(origin), m_formula(*this), m_array(*this)
    {}

    ss::iface::import_sheet_view *get_sheet_view() override { return this; }
    ss::iface::import_formula *get_formula() override { return &m_formula; }
    ss::iface::import_array_formula *get_array_formula() override { return &m_array; }

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override
    {
        put(row, col, SheetCell::ofText(QString::fromUtf8(s.data(), qsizetype(s.size()))));
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override
    {
        put(row, col, SheetCell::ofText(m_strings.at(sindex)));
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override { put(row, col, SheetCell::ofNumber(value)); }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override
    {
        put(row, col, SheetCell::ofText(value ? "TRUE" : "FALSE"));
    }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override
    {
        const QTime time(hour, minute, int(second), int((second - int(second)) * 1000));
        const double serial = serialOf(QDate(year, month, day), time);
        put(row, col, SheetCell::ofDate(time.msecsSinceStartOfDay() ? SheetCell::DateTime : SheetCell::Date, serial));
    }
    void set_format(ss::row_t row, ss::col_t col, size_t xf_index) override { m_formats[{row, col}] = xf_index; }
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
    void fill_down_cells(ss::row_t src_row, ss::col_t src_col, ss::row_t range_size) override
    {
        if (SheetCell *source = m_cells.at(src_row, src_col)) {
            const SheetCell copy = *source;
            for (ss::row_t r = 1; r <= range_size; ++r)
                m_cells.put(src_row + r, src_col, copy);
        }
    }
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

    void set_sheet_active() override { m_active = true; }
    void set_split_pane(double, double, const ss::address_t &, ss::sheet_pane_t) override {}
    void set_frozen_pane(ss::col_t, ss::row_t, const ss::address_t &, ss::sheet_pane_t) override {}
    void set_selected_range(ss::sheet_pane_t, ss::range_t) override {}

    void put(int row, int col, const SheetCell &cell) { m_cells.put(row, col, cell); }

    // The cells, with the numbers that the cell's style shows as dates or times made such, and
    // serials of a workbook counting from 1904 moved to count from 1900.
    Rows usedRange()
    {
        for (auto it = m_formats.cbegin(); it != m_formats.cend(); ++it) {
            SheetCell *cell = m_cells.at(it.key().first, it.key().second);
            if (!cell || cell->kind != SheetCell::Number)
                continue;
            const SheetCell::Kind kind = m_styles.kindOfStyle(it.value());
            if (kind != SheetCell::Number)
                *cell = SheetCell::ofDate(kind, cell->number + m_origin);
        }
        return m_cells.usedRange();
    }
    bool isActive() const { return m_active; }

private:
    const Strings &m_strings;
    const Styles &m_styles;
    const double &m_origin;
    bool m_active = false;
    Formula m_formula;
    ArrayFormula m_array;
    SheetCells m_cells;
    QMap<std::pair<int, int>, size_t> m_formats;
};

void Formula::commit()
{
    m_sheet.put(m_row, m_col, m_result);
}
void ArrayFormula::set_result_string(ss::row_t row, ss::col_t col, std::string_view value)
{
    m_sheet.put(row, col, SheetCell::ofText(QString::fromUtf8(value.data(), qsizetype(value.size()))));
}
void ArrayFormula::set_result_value(ss::row_t row, ss::col_t col, double value)
{
    m_sheet.put(row, col, SheetCell::ofNumber(value));
}
void ArrayFormula::set_result_bool(ss::row_t row, ss::col_t col, bool value)
{
    m_sheet.put(row, col, SheetCell::ofText(value ? "TRUE" : "FALSE"));
}

// Cell addresses in the A1 form ("$B$3", "A1:D5"), which the reader needs to place the cells.
// An address it cannot read ends the reading.
class References : public ss::iface::import_reference_resolver
{
public:
    ss::src_address_t resolve_address(std::string_view address) override
    {
        ss::src_address_t a{0, 0, 0};
        size_t i = 0;
        auto skipDollar = [&] {
            if (i < address.size() && address[i] == '$')
                ++i;
        };
        skipDollar();
        int col = 0;
        while (i < address.size() && std::isalpha(static_cast<unsigned char>(address[i])))
            col = col * 26 + (std::toupper(static_cast<unsigned char>(address[i++])) - 'A' + 1);
        skipDollar();
        int row = 0;
        while (i < address.size() && std::isdigit(static_cast<unsigned char>(address[i])))
            row = row * 10 + (address[i++] - '0');
        if (col == 0 || row == 0 || i != address.size())
            throw std::invalid_argument("unreadable cell address");
        a.row = row - 1;
        a.column = col - 1;
        return a;
    }
    ss::src_range_t resolve_range(std::string_view range) override
    {
        const size_t colon = range.find(':');
        if (colon == std::string_view::npos) {
            const ss::src_address_t a = resolve_address(range);
            return {a, a};
        }
        return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
    }
};

class Settings : public ss::iface::import_global_settings
{
public:
    // Serials of the file are moved by this many days to count from 30 December 1899.
    double origin = 0;
    void set_origin_date(int year, int month, int day) override
    {
        origin = double(QDate(year, month, day).toJulianDay() - kSerialEpoch);
    }
    void set_default_formula_grammar(ss::formula_grammar_t grammar) override { m_grammar = grammar; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return m_grammar; }
    void set_character_set(orcus::character_set_t) override {}

private:
    ss::formula_grammar_t m_grammar = ss::formula_grammar_t::unknown;
};

class Factory : public ss::iface::import_factory
{
public:
    ss::iface::import_global_settings *get_global_settings() override { return &m_settings; }
    ss::iface::import_shared_strings *get_shared_strings() override { return &m_strings; }
    ss::iface::import_styles *get_styles() override { return &m_styles; }
    ss::iface::import_reference_resolver *get_reference_resolver(ss::formula_ref_context_t) override
    {
        return &m_references;
    }
    ss::iface::import_sheet *append_sheet(ss::sheet_t, std::string_view name) override
    {
        m_names.push_back(std::string(name));
        m_sheets.push_back(std::make_unique<Sheet>(m_strings, m_styles, m_settings.origin));
        return m_sheets.back().get();
    }
    ss::iface::import_sheet *get_sheet(std::string_view name) override
    {
        for (size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] == name)
                return m_sheets[i].get();
        return nullptr;
    }
    ss::iface::import_sheet *get_sheet(ss::sheet_t index) override
    {
        return index >= 0 && size_t(index) < m_sheets.size() ? m_sheets[size_t(index)].get() : nullptr;
    }
    void finalize() override {}

    // The sheet marked active, else the first; an empty range for a workbook without sheets.
    Rows activeSheet()
    {
        for (auto &sheet : m_sheets)
            if (sheet->isActive())
                return sheet->usedRange();
        return m_sheets.empty() ? Rows() : m_sheets.front()->usedRange();
    }

private:
    Settings m_settings;
    Strings m_strings;
    Styles m_styles;
    References m_references;
    std::vector<std::string> m_names;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
};

std::optional<Rows> fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

std::optional<Rows> readWithFreexl(const QString &path, QString *error)
{
    const void *handle = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (freexl_open(file.constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return fail(error, QStringLiteral("The workbook %1 cannot be read.").arg(path));
    }
    std::unique_ptr<const void, int (*)(const void *)> closer(handle, freexl_close);
    unsigned int password = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        return fail(error, QStringLiteral("The workbook %1 is protected by a password.").arg(path));
    // Old workbooks name no active sheet that the library reports: the first sheet is read.
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
        return fail(error, QStringLiteral("The workbook %1 has no sheet that can be read.").arg(path));
    SheetCells cells;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                return fail(error, QStringLiteral("The workbook %1 cannot be read.").arg(path));
            SheetCell cell;
            switch (value.type) {
            case FREEXL_CELL_INT: cell = SheetCell::ofNumber(value.value.int_value); break;
            case FREEXL_CELL_DOUBLE: cell = SheetCell::ofNumber(value.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: cell = SheetCell::ofText(QString::fromUtf8(value.value.text_value)); break;
            case FREEXL_CELL_DATE:
                cell = SheetCell::ofDate(
                    SheetCell::Date,
                    serialOf(QDate::fromString(QString::fromLatin1(value.value.text_value), Qt::ISODate), {}));
                break;
            case FREEXL_CELL_DATETIME: {
                const QString text = QString::fromLatin1(value.value.text_value);
                cell = SheetCell::ofDate(SheetCell::DateTime,
                                         serialOf(QDate::fromString(text.left(10), Qt::ISODate),
                                                  QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"))));
                break;
            }
            case FREEXL_CELL_TIME:
                cell = SheetCell::ofDate(SheetCell::Time, QTime::fromString(QString::fromLatin1(value.value.text_value),
                                                                            QStringLiteral("HH:mm:ss"))
                                                                  .msecsSinceStartOfDay()
                                                              / 86400000.0);
                break;
            default: break;
            }
            cells.put(int(r), int(c), cell);
        }
    }
    return cells.usedRange();
}

} // namespace

std::optional<Rows> WorkbookReader::ReadActiveSheet(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("The workbook %1 cannot be opened.").arg(path));
    const QByteArray content = file.readAll();
    file.close();
    // The compound document of the binary workbooks (.xls).
    if (content.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return readWithFreexl(path, error);

    try {
        const orcus::format_t kind =
            orcus::detect(reinterpret_cast<const unsigned char *>(content.constData()), size_t(content.size()));
        Factory factory;
        std::unique_ptr<orcus::iface::import_filter> filter;
        if (kind == orcus::format_t::xlsx)
            filter = std::make_unique<orcus::orcus_xlsx>(&factory);
        else if (kind == orcus::format_t::ods)
            filter = std::make_unique<orcus::orcus_ods>(&factory);
        else
            return fail(error, QStringLiteral("The file %1 is no workbook.").arg(path));
        filter->read_stream(std::string_view(content.constData(), size_t(content.size())));
        return factory.activeSheet();
    } catch (const std::exception &e) {
        // The library reports a damaged file by an exception: it ends the reading with its reason.
        return fail(error, QStringLiteral("The workbook %1 cannot be read: %2").arg(path, QString::fromUtf8(e.what())));
    }
}
