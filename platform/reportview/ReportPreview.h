#pragma once

#include "platform/forms/Form.h"
#include "platform/report/DataReport.h"

#include <memory>

class QLabel;
class QPushButton;
class QComboBox;
class QScrollArea;

// The print preview of a data report: one page at a time, navigation, zoom, Print (the print
// dialog) and Export to a PDF file. The preview owns its report: unloading the preview (its
// close box, or CloseReport) runs the report's Terminate and releases it; the window deletes
// itself afterwards. A modal preview is a modal window like any other: a test drives it with
// MsgBoxScript::onModal("ReportPreview", ...).
class ReportPreview : public Form
{
    Q_OBJECT

public:
    explicit ReportPreview(std::shared_ptr<DataReport> report);
    ~ReportPreview() override;

    // Creates the report when it was not created yet, lays it out and shows it: modeless (gives
    // the preview), or modal over owner (returns when the preview closes, giving null).
    static ReportPreview *Show(std::shared_ptr<DataReport> report, bool modal = false, QWidget *owner = nullptr);
    // Unloads every open preview of the report named `name` (without regard to case).
    static void CloseReport(const QString &name);
    // The open previews (for the tests).
    static QList<ReportPreview *> OpenPreviews();

    DataReport &report() const { return *m_report; }
    const ReportLayout &layout() const { return m_layout; }
    int currentPage() const { return m_page; } // 0-based
    // The zoom in percent; "Whole Page" (the opening choice) is the largest zoom up to 100% that
    // shows the whole page in the window.
    int zoomPercent() const { return m_zoom; }
    QString spoolFile() const { return m_spool; }

    void showPage(int index);
    void nextPage();
    void previousPage();
    void firstPage();
    void lastPage();
    // A percentage, or 0 for the whole page.
    void setZoom(int percent);
    // Prints through the print dialog.
    void printReport();
    // Asks for a file name and writes the report as PDF there (exportTo).
    void exportReport();
    // Writes the report as PDF to `path`; a failure leaves a file of that name as it was and is
    // shown with its reason. False on a failure.
    bool exportTo(const QString &path);
    // The current page as an image at the current zoom.
    QImage renderPage(int index) const;

protected:
    void Form_Unload(int &cancel) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    int wholePageZoom() const;

    std::shared_ptr<DataReport> m_report;
    ReportLayout m_layout;
    int m_page = 0;
    int m_zoom = 100;
    bool m_wholePage = true;
    QString m_spool;

    QPushButton *cmdFirst;
    QPushButton *cmdPrevious;
    QLabel *lblPage;
    QPushButton *cmdNext;
    QPushButton *cmdLast;
    QComboBox *cmbZoom;
    QPushButton *cmdPrint;
    QPushButton *cmdExport;
    QScrollArea *scrPage;
    QLabel *picPage;
};
