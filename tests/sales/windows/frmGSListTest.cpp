#include "SalesWindowsFixture.h"

#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/sales/windows/frmGSList.h"

#include "platform/grid/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class frmGSListTest : public SalesWindowsTest
{
protected:
    void SetUp() override
    {
        SalesWindowsTest::SetUp();
        addItem(5, "axe", "T1", false);
        addItem(6, "Apple", "F1");
        addItem(7, "O'Neil's oil", "O1");
        addItem(8, "Brush", "T2");
        addItem(9, "a_b", "X");
    }
    static QStringList titles(const FlexGrid &grid)
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, 1);
        return out;
    }
};

} // namespace

TEST_F(frmGSListTest, OpensOnActiveItemsBeginningWithAAndFiltersAtOnce)
{
    frmGSList &d = frmGSList::instance();
    d.Load();
    EXPECT_EQ(d.txtTitle->text(), "a");
    EXPECT_EQ(d.txtTitle->selectedText(), "a") << "the first key typed replaces it";
    EXPECT_TRUE(d.OptActive(0)->isChecked());
    EXPECT_EQ(titles(*d.Grid), QStringList({"a_b", "Apple"}));
    EXPECT_EQ(d.Grid->Cols(), 8);
    const QStringList headers = {"ID", "Title", "Description", "Items", "Time", "Price", "Code", "Active"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(d.Grid->TextMatrix(0, c), headers.at(c)) << c;
    EXPECT_EQ(d.Grid->ColWidth(0), 0);

    d.OptActive(1)->click();
    EXPECT_EQ(titles(*d.Grid), QStringList({"a_b", "Apple", "axe"})) << "All searches at once";
    EXPECT_EQ(d.Grid->ColWidth(0), 0);
    EXPECT_EQ(d.Grid->ColWidth(2), 1700);
    EXPECT_EQ(d.Grid->ColWidth(3), 700);
    EXPECT_EQ(d.Grid->ColWidth(4), 700);

    d.txtTitle->setText("o'n");
    d.cmdSearch->click();
    EXPECT_EQ(titles(*d.Grid), QStringList({"O'Neil's oil"})) << "an apostrophe matches as text";

    d.txtTitle->setText("a_");
    d.cmdSearch->click();
    EXPECT_EQ(titles(*d.Grid), QStringList({"a_b", "Apple", "axe"})) << "a typed wildcard acts as one";

    d.txtTitle->clear();
    d.txtCode->setText("t");
    d.cmdSearch->click();
    EXPECT_EQ(titles(*d.Grid), QStringList({"axe", "Brush"}));

    d.txtTitle->setText("zz");
    d.cmdReset->click();
    EXPECT_EQ(d.txtTitle->text(), "");
    EXPECT_EQ(d.txtCode->text(), "");
    EXPECT_EQ(titles(*d.Grid), QStringList({"a_b", "Apple", "axe", "Brush", "O'Neil's oil", "Unspecified"}))
        << "All with empty filters: every item by title";
    d.OptActive(0)->click();
    EXPECT_EQ(titles(*d.Grid), QStringList({"a_b", "Apple", "Brush", "O'Neil's oil", "Unspecified"}));
}

TEST_F(frmGSListTest, APickGoesWhereClientFormSays)
{
    frmNote &note = frmNote::instance();
    const struct
    {
        const char *clientForm;
        bool toCatalogue;
    } cases[] = {{"frmGS", true}, {"frmNote", false}, {"frmgs", false}, {"", false}};
    for (const auto &c : cases) {
        frmGS::glngNewGSID = 0;
        note.lngServiceID = 0;
        frmGSList &d = frmGSList::instance();
        d.ClientForm = c.clientForm;
        d.Show();
        d.Grid->setRow(0);
        EXPECT_TRUE(d.isVisible()) << "the header row picks nothing";
        d.Grid->setRow(2); // an arrow key onto the second row: Apple
        EXPECT_FALSE(d.isVisible()) << c.clientForm;
        d.Unload();
        EXPECT_EQ(frmGS::glngNewGSID, c.toCatalogue ? 6 : 0) << c.clientForm;
        EXPECT_EQ(note.lngServiceID, c.toCatalogue ? 0 : 6) << c.clientForm;
    }
}

TEST_F(frmGSListTest, ColumnWidthsAreKeptFromOneOpeningToTheNext)
{
    frmGSList &d = frmGSList::instance();
    d.Load();
    d.Grid->setColWidth(1, 2500);
    d.Grid->setColWidth(2, 3000);
    d.Unload();
    frmGSList &again = frmGSList::instance();
    again.Load();
    EXPECT_EQ(again.Grid->ColWidth(1), 2500);
    EXPECT_EQ(again.Grid->ColWidth(0), 0);
    again.cmdSearch->click();
    EXPECT_EQ(again.Grid->ColWidth(2), 1700) << "every search sets the description back";
}
