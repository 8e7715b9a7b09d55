#pragma once

#include "platform/db/Recordset.h"
#include "platform/report/DataEnvironment.h"
#include "platform/report/ReportLayout.h"

#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class QPainter;
struct FileError;

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

enum class ControlKind { Label, TextBox, Line, Image };

// One control of a section. Places are twips inside the section. A line runs from (Left, Top) to
// (Left + Width, Top + Height): a horizontal rule has Height 0.
struct ReportControl
{
    QString Name;
    ControlKind Kind = ControlKind::Label;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    QString Caption;    // a label's text; CR LF or LF break it into lines
    QString DataField;  // a text box's column
    QString DataFormat; // a text box's number or date format ("#,##0.00"); empty: the general form
    ReportFont Font;    // unset: the report's default font
    bool HasFont = false;
    quint32 ForeColor = 0x00000000; // &H00BBGGRR&
    quint32 BackColor = 0x00FFFFFF;
    bool BackStyleOpaque = false; // false: transparent back
    ItemAlignment Alignment = ItemAlignment::Left;
    bool WordWrap = true; // a label's long caption wraps inside its box
    int BorderWidth = 1;  // a line's width in pixels of the design (15 twips each)
    QImage Picture;       // an image, drawn at its natural size and clipped to its box
    bool Visible = true;

    static ReportControl label(QString name, int left, int top, int width, int height, QString caption = {});
    static ReportControl textBox(QString name, QString field, int left, int top, int width, int height,
                                 QString format = {});
    static ReportControl line(QString name, int left, int top, int width, int height = 0);
    static ReportControl image(QString name, int left, int top, int width, int height);
};

class ReportSection
{
public:
    ReportSection(QString name, SectionKind kind, int height);

    QString Name;
    SectionKind Kind;
    int Height;
    bool Visible = true;
    QList<ReportControl> Items;

    ReportControl &Add(ReportControl control);
    // The control by name (without regard to case). An unknown name raises VbError 5.
    ReportControl &Controls(const QString &name);
    const ReportControl &Controls(const QString &name) const;
    bool HasControl(const QString &name) const;
};

// A banded data report: a row source, a width, margins, a default font and its sections. The
// layout lays the rows out into pages of placed items (ReportLayout, GUI-free); the same pages
// are painted on a PDF, a printer or the preview.
//
// Rows: a command of a data environment by name (DataSource + DataMember, read when the report
// is laid out), or rows handed in (SetRows). A plain row source gives one detail section per row;
// shaped rows give, per parent row, the group header (bound to the parent's fields), one detail
// per child row (bound to the child's fields, then the parent's) and the group footer.
// Sections print in the order report header, page header, group header, detail, group footer,
// page footer, report footer; the report header comes once at the top of page 1, the page header
// at the top of every page, the page footer at the bottom margin of every page, the report
// footer once after the last row.
class DataReport
{
public:
    explicit DataReport(QString name);
    virtual ~DataReport();

    QString Name() const { return m_name; }
    QString Caption;
    int ReportWidth = 0; // 0: the widest control of the design
    int LeftMargin = 1440;
    int RightMargin = 1440;
    int TopMargin = 1440;
    int BottomMargin = 1440;
    ReportFont Font;        // Arial 8.25 point regular
    int PaperWidth = 11906; // A4 portrait, in twips
    int PaperHeight = 16838;

    ReportSection &AddSection(QString name, SectionKind kind, int height);
    // The section by name (without regard to case); an unknown name raises VbError 5.
    ReportSection &Sections(const QString &name);
    const ReportSection &Sections(const QString &name) const;
    QList<ReportSection> &AllSections() { return m_sections; }
    const QList<ReportSection> &AllSections() const { return m_sections; }

    // The row source. The report keeps what it is handed, so the rows stay with it after the
    // environment unloads.
    void SetDataSource(DataEnvironment *environment, const QString &dataMember);
    void SetRows(std::shared_ptr<Recordset> rows);
    void SetRows(std::shared_ptr<ShapedRecordset> rows);
    DataEnvironment *DataSource() const { return m_environment; }
    QString DataMember() const { return m_dataMember; }

    // Creates the report: runs DataReport_Initialize once (later calls do nothing) and takes the
    // rows of its data member from the environment when it has one (running the command first
    // when it takes no parameters and its rows are not open).
    void Create();
    bool IsCreated() const { return m_created; }
    // Runs DataReport_Terminate once (the preview calls it when it closes).
    void Terminate();

    // Lays the rows out into pages (from the first row, wherever the recordset stands; the
    // recordset's position is kept).
    ReportLayout Layout() const;
    // Writes the pages as a PDF file, through ReplaceFile: false with the reason in `error` when
    // the file cannot be written (a full disk, a folder that may not be written), and a file of
    // that name is then left as it was.
    bool ExportPdf(const QString &path, FileError *error = nullptr) const;
    static bool ExportPdf(const ReportLayout &layout, const QString &path, FileError *error = nullptr);

protected:
    virtual void DataReport_Initialize() {}
    virtual void DataReport_Terminate() {}

private:
    void fetchRows();
    int bodyWidth() const;

    QString m_name;
    QList<ReportSection> m_sections;
    DataEnvironment *m_environment = nullptr;
    QString m_dataMember;
    std::shared_ptr<Recordset> m_rows;
    std::shared_ptr<ShapedRecordset> m_shaped;
    bool m_created = false;
    bool m_terminated = false;
};

// A value as a bound text box shows it: with `format` through VB's Format; without one in its
// general text form (a number as CStr writes it, a stored date 'YYYY-MM-DD' as the short date,
// a stored time 'HH:MM:SS' as the long time, null as "").
QString ReportValueText(const QVariant &value, const QString &format);
