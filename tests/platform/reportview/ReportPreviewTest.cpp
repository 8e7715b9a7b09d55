#include "support/DiskTrouble.h"
#include "support/ProgramFolderTest.h"

#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "platform/reportview/ReportPreview.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class CountingReport : public DataReport
{
public:
    CountingReport(int *initialized, int *terminated)
        : DataReport(QStringLiteral("Counting")), m_initialized(initialized), m_terminated(terminated)
    {
        PaperWidth = 8000;
        PaperHeight = 6000;
        TopMargin = BottomMargin = 1000;
        AddSection("Head", SectionKind::ReportHeader, 800).Add(ReportControl::label("lblHeader", 0, 0, 3000, 600));
        AddSection("Detail", SectionKind::Detail, 500).Add(ReportControl::textBox("txtID", "ID", 0, 0, 1000, 240));
        QList<QVariantList> rows;
        for (int i = 1; i <= 20; ++i)
            rows << QVariantList{i};
        SetRows(std::make_shared<Recordset>(QStringList{"ID"}, rows));
    }

protected:
    void DataReport_Initialize() override
    {
        ++*m_initialized;
        Sections("Head").Controls("lblHeader").Caption = QStringLiteral(" Set at start");
    }
    void DataReport_Terminate() override { ++*m_terminated; }

private:
    int *m_initialized;
    int *m_terminated;
};

class ReportPreviewTest : public ProgramFolderTest
{
};

} // namespace

TEST_F(ReportPreviewTest, PagesForwardAndBackAndZooms)
{
    int initialized = 0, terminated = 0;
    ReportPreview *preview = ReportPreview::Show(std::make_shared<CountingReport>(&initialized, &terminated));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(preview->report().Sections("Head").Controls("lblHeader").Caption, " Set at start");
    // 4000 twips of body: 6 rows under the header on page 1, then 8 a page.
    ASSERT_EQ(preview->layout().pageCount(), 3);

    auto *lblPage = preview->findChild<QLabel *>("lblPage");
    auto *cmdNext = preview->findChild<QPushButton *>("cmdNext");
    auto *cmdPrevious = preview->findChild<QPushButton *>("cmdPrevious");
    auto *picPage = preview->findChild<QLabel *>("picPage");
    ASSERT_TRUE(lblPage && cmdNext && cmdPrevious && picPage);
    EXPECT_EQ(lblPage->text(), "Page 1 of 3");
    EXPECT_FALSE(cmdPrevious->isEnabled());

    cmdNext->click();
    cmdNext->click();
    EXPECT_EQ(preview->currentPage(), 2);
    EXPECT_EQ(lblPage->text(), "Page 3 of 3");
    EXPECT_FALSE(cmdNext->isEnabled());
    cmdPrevious->click();
    EXPECT_EQ(lblPage->text(), "Page 2 of 3");

    const QSize at100 = picPage->pixmap().size();
    EXPECT_EQ(at100, QSize(8000 / 15, 6000 / 15));
    auto *cmbZoom = preview->findChild<QComboBox *>("cmbZoom");
    ASSERT_NE(cmbZoom, nullptr);
    cmbZoom->setCurrentIndex(cmbZoom->findData(200));
    emit cmbZoom->activated(cmbZoom->currentIndex());
    EXPECT_EQ(preview->zoomPercent(), 200);
    EXPECT_EQ(picPage->pixmap().size(), QSize(qRound(8000 * 2 / 15.0), 6000 * 2 / 15));

    // The page shows something dark where the text of page 2 stands, and white elsewhere.
    const QImage page = preview->renderPage(1);
    bool dark = false;
    for (int y = 1000 * 2 / 15; y < 1300 * 2 / 15 && !dark; ++y)
        for (int x = 0; x < 1000 * 2 / 15 + 1440 * 2 / 15 && !dark; ++x)
            dark = qGray(page.pixel(x, y)) < 128;
    EXPECT_TRUE(dark);

    ReportPreview::CloseReport("counting");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ReportPreview::OpenPreviews().isEmpty());
    EXPECT_EQ(terminated, 1);
}

TEST_F(ReportPreviewTest, AModalPreviewIsDrivenLikeAnyModalWindow)
{
    int initialized = 0, terminated = 0;
    MsgBoxScript script;
    int pages = 0;
    script.onModal("ReportPreview", [&](Form &w) {
        pages = static_cast<ReportPreview &>(w).layout().pageCount();
        w.Unload(vbFormControlMenu);
    });
    EXPECT_EQ(ReportPreview::Show(std::make_shared<CountingReport>(&initialized, &terminated), true), nullptr);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(ReportPreview::OpenPreviews().isEmpty());
    EXPECT_EQ(script.modalsShown(), QStringList({"ReportPreview"}));
}

// The export writes the engine's spool file and copies it to the chosen file: when the copy is
// refused the user is told why, and the chosen file stays as it was.
TEST_F(ReportPreviewTest, AFailedExportIsShownAndKeepsTheChosenFile)
{
    int initialized = 0, terminated = 0;
    ReportPreview *preview = ReportPreview::Show(std::make_shared<CountingReport>(&initialized, &terminated));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("shut")));
    const QString path = inProgramFolder("shut/report.pdf");
    writeProgramFile("shut/report.pdf", "the old report");
    {
        const UnwritableFolder shut(inProgramFolder("shut"));
        if (!shut.isValid())
            GTEST_SKIP() << shut.why().toStdString();
        MsgBoxScript script;
        script.expect("The report " + path + " cannot be written: the folder " + inProgramFolder("shut")
                          + " is not writable.",
                      vbOK);
        EXPECT_FALSE(preview->exportTo(path));
        EXPECT_EQ(script.shown().size(), 1);
    }
    EXPECT_EQ(readProgramFile("shut/report.pdf"), "the old report");

    MsgBoxScript script; // no message
    EXPECT_TRUE(preview->exportTo(path));
    EXPECT_TRUE(readProgramFile("shut/report.pdf").startsWith("%PDF"));
    preview->Unload(vbFormControlMenu);
}
