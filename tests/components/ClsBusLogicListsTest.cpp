#include "rules/RulesTest.h"

#include "quillmark/components/AttachmentList.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/components/frmWebLinks.h"

#include "platform/db/Recordset.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/Twips.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/HierGrid.h"
#include "platform/vb/VbError.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using ListsTest = RulesTest;

QStringList Entries(const QListWidget &list)
{
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries.append(list.item(i)->text());
    return entries;
}

TEST_F(ListsTest, AttachmentListTextsSplitAtTheSeparator)
{
    const struct
    {
        const char *text;
        QStringList entries;
    } cases[] = {
        {"C:\\a.doc**_**http://site", {QStringLiteral("C:\\a.doc"), QStringLiteral("http://site")}},
        {"", {}},
        {"**_**a**_****_**   **_**b", {QStringLiteral("a"), QStringLiteral("b")}},
        {"  c **_**x", {QStringLiteral("  c "), QStringLiteral("x")}},
        {"a**_**B**_**A**_**b", {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("b")}},
    };
    QListWidget list;
    list.addItem(QStringLiteral("left over"));
    for (const auto &c : cases) {
        ClsBusLogic().LoadAttachments(QString::fromLatin1(c.text), list);
        EXPECT_EQ(Entries(list), c.entries) << c.text;
    }
}

TEST_F(ListsTest, JoinedEntriesLoadBackTheSame)
{
    for (const QStringList &entries : {QStringList{QStringLiteral("a"), QStringLiteral("b")},
                                       QStringList{QStringLiteral("a")}, QStringList{}}) {
        QListWidget list;
        list.addItems(entries);
        const QString text = AttachmentListText(list);
        EXPECT_EQ(text, entries.join(QStringLiteral("**_**")));
        QListWidget back;
        ClsBusLogic().LoadAttachments(text, back);
        EXPECT_EQ(Entries(back), entries);
    }
}

TEST_F(ListsTest, SaveAttachmentsWritesTheCurrentRowsFieldAndRaisesTheRecordSetsErrors)
{
    Recordset rs({QStringLiteral("ID"), QStringLiteral("attachments")},
                 {{1, QStringLiteral("old")}, {2, QStringLiteral("old too")}});
    rs.MoveNext();
    ClsBusLogic().SaveAttachments(QStringLiteral("C:\\a.doc**_**http://site"), rs);
    EXPECT_EQ(rs.text(QStringLiteral("Attachments")), QStringLiteral("C:\\a.doc**_**http://site"));
    rs.MoveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("Attachments")), QStringLiteral("old"));

    const auto errorOf = [](Recordset &r) {
        try {
            ClsBusLogic().SaveAttachments(QStringLiteral("a"), r);
        } catch (const VbError &e) {
            return e.number();
        }
        return 0;
    };
    Recordset noField({QStringLiteral("ID")}, {{1}});
    EXPECT_EQ(errorOf(noField), 3265);
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_EQ(errorOf(rs), 3021);
}

TEST_F(ListsTest, IsListedComparesTrimmedEntriesWithCase)
{
    QListWidget list;
    EXPECT_FALSE(ClsBusLogic().IsListed(list, QStringLiteral("Blue Room")));
    list.addItems({QStringLiteral("  "), QStringLiteral(" Blue Room "), QStringLiteral(" ")});
    EXPECT_TRUE(ClsBusLogic().IsListed(list, QStringLiteral("Blue Room")));
    EXPECT_TRUE(ClsBusLogic().IsListed(list, QStringLiteral("  Blue Room")));
    EXPECT_FALSE(ClsBusLogic().IsListed(list, QStringLiteral("blue room")));
}

TEST_F(ListsTest, ResizeRowsSharesTheWidthRoundingHalvesToEven)
{
    const struct
    {
        int pixels;
        int cols;
        bool noScroll;
        int width;
    } cases[] = {
        {268, 4, true, 985},  // 4020 twips / 4 = 1005
        {268, 4, false, 925},
        {267, 3, true, 1315}, // 4005 / 3 = 1335
        {10, 4, true, 18},    // 150 / 4 = 37.5 -> 38
        {6, 4, true, 2},      // 90 / 4 = 22.5 -> 22
    };
    for (const auto &c : cases) {
        FlexGrid grid;
        grid.setCols(c.cols);
        grid.resize(c.pixels, 100);
        ClsBusLogic().ResizeRows(grid, c.noScroll);
        for (int col = 0; col < c.cols; ++col)
            EXPECT_EQ(grid.ColWidth(col), c.width) << c.pixels << " px, " << c.cols << " columns";
    }
    FlexGrid none;
    none.setFixedCols(0);
    none.setCols(0);
    EXPECT_THROW(ClsBusLogic().ResizeRows(none, true), VbError);
}

TEST_F(ListsTest, AutoFitSizesColumnsToTheirWidestText)
{
    const QFontMetricsF metrics(QApplication::font());
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(2);
    grid.setTextMatrix(0, 0, QStringLiteral("Id"));
    grid.setTextMatrix(2, 0, QStringLiteral("A much longer text"));
    ClsBusLogic().AutoFitFlexGrid(grid);
    EXPECT_EQ(grid.ColWidth(0), qRound(metrics.horizontalAdvance(QStringLiteral("A much longer text")) * 15 + 120));
    EXPECT_EQ(grid.ColWidth(1), 120); // only empty texts
}

TEST_F(ListsTest, AutosizeColsSizesEveryColumnAndKeepsTheCurrentCell)
{
    const QFontMetricsF metrics(QApplication::font());
    const int ww = qRound(metrics.horizontalAdvance(QStringLiteral("WW")) * 15);
    HierGrid grid;
    grid.setCols(3);
    grid.setTextMatrix(0, 0, QStringLiteral("Name"));
    grid.setTextMatrix(0, 1, QString());
    grid.setTextMatrix(0, 2, QStringLiteral("Wider heading text"));
    grid.setRow(0);
    grid.setCol(1);
    bool checkFont = true;
    EXPECT_FALSE(ClsBusLogic().FG_AutosizeCols(grid, -1, -1, checkFont).isValid());
    EXPECT_TRUE(checkFont);
    EXPECT_EQ(grid.ColWidth(0), ww + qRound(metrics.horizontalAdvance(QStringLiteral("Name")) * 15));
    EXPECT_EQ(grid.ColWidth(1), ww);
    EXPECT_EQ(grid.ColWidth(2), ww + qRound(metrics.horizontalAdvance(QStringLiteral("Wider heading text")) * 15));
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_TRUE(grid.Redraw());
}

TEST_F(ListsTest, WebLinkDialogSwapsTheSchemeItBeginsWith)
{
    const auto pick = [](frmWebLinks &w, const QString &scheme) {
        auto *combo = w.findChild<QComboBox *>(QStringLiteral("cmbType"));
        combo->setCurrentIndex(combo->findText(scheme));
        emit combo->activated(combo->currentIndex());
    };
    const struct
    {
        std::function<void(frmWebLinks &)> edit;
        const char *link;
    } cases[] = {
        {[&](frmWebLinks &w) { pick(w, QStringLiteral("https://")); pick(w, QStringLiteral("ftp://")); }, "ftp://"},
        {[&](frmWebLinks &w) {
             w.findChild<QLineEdit *>(QStringLiteral("txtLink"))->setText(QStringLiteral("http://site"));
             pick(w, QStringLiteral("news://"));
         },
         "news://site"},
        {[&](frmWebLinks &w) {
             w.findChild<QLineEdit *>(QStringLiteral("txtLink"))->setText(QStringLiteral("site"));
             pick(w, QStringLiteral("ftp://"));
         },
         "site"},
        {[](frmWebLinks &) {}, "http://"},
    };
    for (const auto &c : cases) {
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmWebLinks"), [&](Form &form) {
            auto &w = static_cast<frmWebLinks &>(form);
            EXPECT_EQ(w.Caption(), QStringLiteral("Web Links"));
            EXPECT_EQ(w.findChild<QComboBox *>(QStringLiteral("cmbType"))->currentText(), QStringLiteral("http://"));
            c.edit(w);
            w.findChild<QPushButton *>(QStringLiteral("cmdAdd"))->click();
        });
        EXPECT_EQ(frmWebLinks::AskForLink(nullptr), QString::fromLatin1(c.link));
    }
}

TEST_F(ListsTest, ClosingTheWebLinkDialogByItsCloseBoxGivesNoLink)
{
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmWebLinks"), [](Form &form) {
        form.findChild<QLineEdit *>(QStringLiteral("txtLink"))->setText(QStringLiteral("http://typed"));
        form.close();
    });
    EXPECT_EQ(frmWebLinks::AskForLink(nullptr), QString());
}

} // namespace
