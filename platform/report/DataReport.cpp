#include "platform/report/DataReport.h"

#include "platform/files/FileWrite.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <cerrno>
#include <functional>

ReportControl ReportControl::label(QString name, int left, int top, int width, int height, QString caption)
{
    ReportControl c;
    c.Name = std::move(name);
    c.Kind = ControlKind::Label;
    c.Left = left;
    c.Top = top;
    c.Width = width;
    c.Height = height;
    c.Caption = std::move(caption);
    return c;
}

ReportControl ReportControl::textBox(QString name, QString field, int left, int top, int width, int height,
                                     QString format)
{
    ReportControl c = label(std::move(name), left, top, width, height);
    c.Kind = ControlKind::TextBox;
    c.DataField = std::move(field);
    c.DataFormat = std::move(format);
    c.WordWrap = false;
    return c;
}

ReportControl ReportControl::line(QString name, int left, int top, int width, int height)
{
    ReportControl c = label(std::move(name), left, top, width, height);
    c.Kind = ControlKind::Line;
    return c;
}

ReportControl ReportControl::image(QString name, int left, int top, int width, int height)
{
    ReportControl c = label(std::move(name), left, top, width, height);
    c.Kind = ControlKind::Image;
    return c;
}

ReportSection::ReportSection(QString name, SectionKind kind, int height)
    : Name(std::move(name)), Kind(kind), Height(height)
{}

ReportControl &ReportSection::Add(ReportControl control)
{
    Items.append(std::move(control));
    return Items.last();
}

bool ReportSection::HasControl(const QString &name) const
{
    for (const ReportControl &c : Items)
        if (c.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

ReportControl &ReportSection::Controls(const QString &name)
{
    for (ReportControl &c : Items)
        if (c.Name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw VbError(5, QStringLiteral("No control ") + name + QStringLiteral(" in section ") + Name);
}

const ReportControl &ReportSection::Controls(const QString &name) const
{
    return const_cast<ReportSection *>(this)->Controls(name);
}

DataReport::DataReport(QString name) : m_name(std::move(name)) {}

DataReport::~DataReport() = default;

ReportSection &DataReport::AddSection(QString name, SectionKind kind, int height)
{
    m_sections.append(ReportSection(std::move(name), kind, height));
    return m_sections.last();
}

ReportSection &DataReport::Sections(const QString &name)
{
    for (ReportSection &s : m_sections)
        if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    throw VbError(5, QStringLiteral("No section ") + name + QStringLiteral(" in ") + m_name);
}

const ReportSection &DataReport::Sections(const QString &name) const
{
    return const_cast<DataReport *>(this)->Sections(name);
}

void DataReport::SetDataSource(DataEnvironment *environment, const QString &dataMember)
{
    m_environment = environment;
    m_dataMember = dataMember;
}

void DataReport::SetRows(std::shared_ptr<Recordset> rows)
{
    m_rows = std::move(rows);
    m_shaped.reset();
}

void DataReport::SetRows(std::shared_ptr<ShapedRecordset> rows)
{
    m_shaped = std::move(rows);
    m_rows.reset();
}

void DataReport::fetchRows()
{
    if (!m_environment || m_dataMember.isEmpty() || m_rows || m_shaped)
        return;
    // A command without parameters is run by the report itself when its rows are not open; one
    // with parameters is run by the report's opener, which knows the values.
    const DataCommand *command = m_environment->Command(m_dataMember);
    if (command && command->parameters.isEmpty() && !m_environment->OpenRecordset(m_dataMember))
        m_environment->Run(m_dataMember);
    if (auto shaped = m_environment->SharedShaped(m_dataMember))
        m_shaped = shaped;
    else
        m_rows = m_environment->SharedRecordset(m_dataMember);
}

void DataReport::Create()
{
    if (m_created)
        return;
    m_created = true;
    DataReport_Initialize();
    fetchRows();
}

void DataReport::Terminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    DataReport_Terminate();
}

int DataReport::bodyWidth() const
{
    if (ReportWidth > 0)
        return ReportWidth;
    int widest = 0;
    for (const ReportSection &s : m_sections)
        for (const ReportControl &c : s.Items)
            widest = qMax(widest, c.Left + c.Width);
    return widest;
}

namespace {

// Looks a field up in the row(s) a section is bound to: the child row first, then the parent row.
struct RowBinding
{
    const Recordset *rows = nullptr;
    int row = -1;
    const Recordset *parentRows = nullptr;
    int parentRow = -1;

    QVariant value(const QString &field) const
    {
        if (rows && row >= 0) {
            const int f = rows->FieldIndex(field);
            if (f >= 0)
                return rows->rows()[row].value(f);
        }
        if (parentRows && parentRow >= 0) {
            const int f = parentRows->FieldIndex(field);
            if (f >= 0)
                return parentRows->rows()[parentRow].value(f);
        }
        return QVariant();
    }
};

class Layouter
{
public:
    Layouter(const DataReport &report, ReportLayout &layout) : m_report(report), m_layout(layout)
    {
        for (const ReportSection &s : report.AllSections())
            if (s.Visible && !m_kinds.contains(int(s.Kind)))
                m_kinds.insert(int(s.Kind), &s);
        const ReportSection *footer = section(SectionKind::PageFooter);
        m_footerTop = report.PaperHeight - report.BottomMargin - (footer ? footer->Height : 0);
    }

    const ReportSection *section(SectionKind kind) const { return m_kinds.value(int(kind), nullptr); }

    void begin()
    {
        newPage();
        m_bodyPlaced = false;
        if (const ReportSection *s = section(SectionKind::ReportHeader))
            place(*s, {});
        if (const ReportSection *s = section(SectionKind::PageHeader))
            place(*s, {});
        m_bodyPlaced = false;
    }

    // Places a body section, starting a new page first when it does not fit above the footer.
    void body(SectionKind kind, const RowBinding &binding)
    {
        const ReportSection *s = section(kind);
        if (!s)
            return;
        if (m_y + s->Height > m_footerTop && m_bodyPlaced) {
            finishPage();
            newPage();
            if (const ReportSection *h = section(SectionKind::PageHeader))
                place(*h, {});
        }
        place(*s, binding);
        m_bodyPlaced = true;
    }

    void end()
    {
        body(SectionKind::ReportFooter, {});
        finishPage();
    }

private:
    void newPage()
    {
        m_layout.pages.append(ReportPage());
        m_y = m_report.TopMargin;
        m_bodyPlaced = false;
    }

    void finishPage()
    {
        if (const ReportSection *s = section(SectionKind::PageFooter)) {
            m_y = m_footerTop;
            place(*s, {});
        }
    }

    void place(const ReportSection &s, const RowBinding &binding)
    {
        ReportPage &page = m_layout.pages.last();
        const int left = m_report.LeftMargin;
        for (const ReportControl &c : s.Items) {
            if (!c.Visible)
                continue;
            PlacedItem item;
            item.rect = QRect(left + c.Left, m_y + c.Top, c.Width, c.Height);
            item.font = c.HasFont ? c.Font : m_report.Font;
            item.foreColor = c.ForeColor;
            item.backColor = c.BackColor;
            item.opaque = c.BackStyleOpaque;
            item.alignment = c.Alignment;
            item.wordWrap = c.WordWrap;
            item.lineWidth = qMax(1, c.BorderWidth) * 15;
            item.section = s.Name;
            item.control = c.Name;
            switch (c.Kind) {
            case ControlKind::Label:
                item.kind = PlacedItem::Text;
                item.text = c.Caption;
                break;
            case ControlKind::TextBox:
                item.kind = PlacedItem::Text;
                item.text = ReportValueText(binding.value(c.DataField), c.DataFormat);
                break;
            case ControlKind::Line: item.kind = PlacedItem::Line; break;
            case ControlKind::Image:
                item.kind = PlacedItem::Image;
                item.image = c.Picture;
                break;
            }
            page.items.append(std::move(item));
        }
        m_y += s.Height;
    }

    const DataReport &m_report;
    ReportLayout &m_layout;
    QHash<int, const ReportSection *> m_kinds;
    int m_footerTop = 0;
    int m_y = 0;
    bool m_bodyPlaced = false;
};

} // namespace

ReportLayout DataReport::Layout() const
{
    const_cast<DataReport *>(this)->fetchRows();
    ReportLayout layout;
    layout.pageWidth = PaperWidth;
    layout.pageHeight = PaperHeight;
    Layouter l(*this, layout);
    l.begin();
    if (m_shaped) {
        const Recordset &parent = m_shaped->Parent();
        for (int p = 0; p < parent.RecordCount(); ++p) {
            const RowBinding parentOnly{&parent, p, nullptr, -1};
            l.body(SectionKind::GroupHeader, parentOnly);
            const Recordset &children = m_shaped->Children(p);
            for (int c = 0; c < children.RecordCount(); ++c)
                l.body(SectionKind::Detail, RowBinding{&children, c, &parent, p});
            l.body(SectionKind::GroupFooter, parentOnly);
        }
    } else if (m_rows) {
        for (int r = 0; r < m_rows->RecordCount(); ++r)
            l.body(SectionKind::Detail, RowBinding{m_rows.get(), r, nullptr, -1});
    }
    l.end();
    return layout;
}

bool DataReport::ExportPdf(const QString &path, FileError *error) const
{
    return ExportPdf(Layout(), path, error);
}

bool DataReport::ExportPdf(const ReportLayout &layout, const QString &path, FileError *error)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QSizeF(layout.pageWidth / 1440.0, layout.pageHeight / 1440.0), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Quillmark"));
        QPainter painter;
        bool drawn = painter.begin(&writer);
        for (int i = 0; drawn && i < layout.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            PaintReportPage(painter, layout, i);
        }
        drawn = painter.end() && drawn;
        if (!drawn || pdf.data().isEmpty()) {
            if (error)
                *error = FileError::fromErrno(EIO, path, false);
            return false;
        }
    }
    return ReplaceFile(path, pdf.data(), error);
}

QString ReportValueText(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (!format.isEmpty())
        return Format(value, format);
    if (value.metaType().id() == QMetaType::QString) {
        static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2}$"));
        static const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
        const QString text = value.toString();
        if (date.match(text).hasMatch()) {
            const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                return CStr(VbDate::fromDate(d));
        } else if (time.match(text).hasMatch()) {
            const QTime t = QTime::fromString(text, QStringLiteral("H:mm:ss"));
            if (t.isValid())
                return CStr(VbDate::fromTime(t));
        } else if (dateTime.match(text).hasMatch()) {
            const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (dt.isValid())
                return CStr(VbDate::fromDateTime(dt));
        }
        return text;
    }
    return CStr(value);
}
