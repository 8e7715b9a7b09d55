#include "platform/reportview/ReportPreview.h"

#include "platform/files/FileWrite.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/MsgBox.h"
#include "platform/report/ReportTempFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace {

QList<ReportPreview *> &openPreviews()
{
    static QList<ReportPreview *> previews;
    return previews;
}

const int zoomSteps[] = {25, 50, 75, 100, 150, 200};
// The zoom entry that shows the whole page in the window (at most at 100%).
constexpr int kWholePage = 0;

QPushButton *toolButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

ReportPreview::ReportPreview(std::shared_ptr<DataReport> report) : m_report(std::move(report))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setDeleteOnUnload(true);
    setEscapeCloses(true);
    setStartUpPosition(vbStartUpScreen);
    setCaption(m_report->Caption.isEmpty() ? m_report->Name() : m_report->Caption);

    cmdFirst = toolButton(QStringLiteral("cmdFirst"), QStringLiteral("|<"), this);
    cmdPrevious = toolButton(QStringLiteral("cmdPrevious"), QStringLiteral("<"), this);
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    cmdNext = toolButton(QStringLiteral("cmdNext"), QStringLiteral(">"), this);
    cmdLast = toolButton(QStringLiteral("cmdLast"), QStringLiteral(">|"), this);
    cmbZoom = new QComboBox(this);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->addItem(QStringLiteral("Whole Page"), kWholePage);
    for (int z : zoomSteps)
        cmbZoom->addItem(QString::number(z) + QLatin1Char('%'), z);
    cmdPrint = toolButton(QStringLiteral("cmdPrint"), QStringLiteral("Print..."), this);
    cmdExport = toolButton(QStringLiteral("cmdExport"), QStringLiteral("Export..."), this);
    scrPage = new QScrollArea(this);
    scrPage->setObjectName(QStringLiteral("scrPage"));
    scrPage->setAlignment(Qt::AlignHCenter);
    scrPage->setBackgroundRole(QPalette::Dark);
    picPage = new QLabel;
    picPage->setObjectName(QStringLiteral("picPage"));
    scrPage->setWidget(picPage);

    auto *bar = new QHBoxLayout;
    for (QWidget *w :
         {static_cast<QWidget *>(cmdPrint), static_cast<QWidget *>(cmdExport), static_cast<QWidget *>(cmbZoom),
          static_cast<QWidget *>(cmdFirst), static_cast<QWidget *>(cmdPrevious), static_cast<QWidget *>(lblPage),
          static_cast<QWidget *>(cmdNext), static_cast<QWidget *>(cmdLast)})
        bar->addWidget(w);
    bar->addStretch();
    auto *box = new QVBoxLayout(this);
    box->addLayout(bar);
    box->addWidget(scrPage, 1);

    connect(cmdFirst, &QPushButton::clicked, this, &ReportPreview::firstPage);
    connect(cmdPrevious, &QPushButton::clicked, this, &ReportPreview::previousPage);
    connect(cmdNext, &QPushButton::clicked, this, &ReportPreview::nextPage);
    connect(cmdLast, &QPushButton::clicked, this, &ReportPreview::lastPage);
    connect(cmbZoom, &QComboBox::activated, this, [this](int index) { setZoom(cmbZoom->itemData(index).toInt()); });
    connect(cmdPrint, &QPushButton::clicked, this, &ReportPreview::printReport);
    connect(cmdExport, &QPushButton::clicked, this, &ReportPreview::exportReport);

    m_report->Create();
    m_layout = m_report->Layout();
    // A preview opens on the whole page, as it will print.
    cmbZoom->setCurrentIndex(cmbZoom->findData(kWholePage));
    setWidth(13500);
    // As tall as the desktop leaves room for (a window frame aside), so the page is large enough
    // to read.
    int height = 10500;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        height = std::max(height, (screen->availableGeometry().height() - 60) * 15);
    setHeight(height);
    box->activate();
    openPreviews().append(this);
    refresh();
}

ReportPreview::~ReportPreview()
{
    openPreviews().removeAll(this);
    m_report->Terminate();
}

ReportPreview *ReportPreview::Show(std::shared_ptr<DataReport> report, bool modal, QWidget *owner)
{
    auto *preview = new ReportPreview(std::move(report));
    if (!modal) {
        preview->Form::Show();
        return preview;
    }
    preview->ShowModal(owner);
    // A preview closed while modal has unloaded; one only hidden unloads now.
    preview->Unload();
    return nullptr;
}

void ReportPreview::CloseReport(const QString &name)
{
    const QList<ReportPreview *> previews = openPreviews();
    for (ReportPreview *p : previews)
        if (p->m_report->Name().compare(name, Qt::CaseInsensitive) == 0)
            p->Unload();
}

QList<ReportPreview *> ReportPreview::OpenPreviews()
{
    return openPreviews();
}

void ReportPreview::showPage(int index)
{
    m_page = qBound(0, index, qMax(0, m_layout.pageCount() - 1));
    refresh();
}

void ReportPreview::nextPage()
{
    showPage(m_page + 1);
}
void ReportPreview::previousPage()
{
    showPage(m_page - 1);
}
void ReportPreview::firstPage()
{
    showPage(0);
}
void ReportPreview::lastPage()
{
    showPage(m_layout.pageCount() - 1);
}

void ReportPreview::setZoom(int percent)
{
    m_wholePage = percent == kWholePage;
    if (!m_wholePage)
        m_zoom = qBound(10, percent, 400);
    const int index = cmbZoom->findData(m_wholePage ? kWholePage : m_zoom);
    if (index >= 0)
        cmbZoom->setCurrentIndex(index);
    refresh();
}

int ReportPreview::wholePageZoom() const
{
    if (m_layout.pageWidth <= 0 || m_layout.pageHeight <= 0)
        return 100;
    // The room the page has without scroll bars, less the frame's few pixels.
    const QSize room = scrPage->maximumViewportSize() - QSize(4, 4);
    const double across = room.width() * 1440.0 / 96.0 / m_layout.pageWidth;
    const double down = room.height() * 1440.0 / 96.0 / m_layout.pageHeight;
    return qBound(10, int(std::floor(std::min(across, down) * 100.0)), 100);
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    if (m_wholePage && wholePageZoom() != m_zoom)
        refresh();
}

QImage ReportPreview::renderPage(int index) const
{
    // On screen 1440 twips are 96 pixels at 100%.
    const double scale = 96.0 / 1440.0 * m_zoom / 100.0;
    QImage image(qMax(1, qRound(m_layout.pageWidth * scale)), qMax(1, qRound(m_layout.pageHeight * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    PaintReportPage(painter, m_layout, index);
    return image;
}

void ReportPreview::refresh()
{
    if (m_wholePage)
        m_zoom = wholePageZoom();
    const int count = m_layout.pageCount();
    lblPage->setText(QStringLiteral("Page %1 of %2").arg(count ? m_page + 1 : 0).arg(count));
    cmdFirst->setEnabled(m_page > 0);
    cmdPrevious->setEnabled(m_page > 0);
    cmdNext->setEnabled(m_page + 1 < count);
    cmdLast->setEnabled(m_page + 1 < count);
    const QImage image = renderPage(m_page);
    picPage->setPixmap(QPixmap::fromImage(image));
    picPage->resize(image.size());
}

void ReportPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QSizeF(m_layout.pageWidth / 1440.0, m_layout.pageHeight / 1440.0), QPageSize::Inch));
    printer.setFullPage(true);
    printer.setFromTo(1, m_layout.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const double scale = printer.resolution() / 1440.0;
    painter.scale(scale, scale);
    int first = 1, last = m_layout.pageCount();
    if (printer.printRange() == QPrinter::PageRange) {
        first = qMax(1, printer.fromPage());
        last = qMin(last, printer.toPage());
    }
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        PaintReportPage(painter, m_layout, page - 1);
    }
    painter.end();
}

void ReportPreview::exportReport()
{
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Export"), QString(), QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    exportTo(path);
}

bool ReportPreview::exportTo(const QString &path)
{
    // The engine writes its spool file in the program folder and copies it to the chosen file.
    FileError failure;
    m_spool = ReportTempFiles::Create(ProgramFolder());
    if (m_spool.isEmpty())
        failure = WriteFailureOf(JoinPath(ProgramFolder(), QStringLiteral("~RPT.TMP")));
    if (!m_spool.isEmpty() && DataReport::ExportPdf(m_layout, m_spool, &failure)
        && CopyFile(m_spool, path, true, &failure))
        return true;
    if (failure.reason.isEmpty())
        failure = FileError::fromErrno(EIO, path, false);
    MsgBox(failure.message(QStringLiteral("The report ") + QDir::toNativeSeparators(path)), vbExclamation);
    return false;
}

void ReportPreview::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel);
    openPreviews().removeAll(this);
    m_report->Terminate();
}
