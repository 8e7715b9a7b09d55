#include "quillmark/admin/windows/frmImport.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/Twips.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"
#include "quillmark/admin/clsImport.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/Customers.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
#include "quillmark/core/clsSQLQueryHelper.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The kinds of list: option caption, TableWord, and the ordinal positions of the table columns
// offered (position 0 is the ID, never offered).
struct Kind
{
    const char *caption;
    const char *tableWord;
    int firstOrdinal;
    int lastOrdinal;
};
constexpr Kind kKinds[3] = {
    {"Customers", "Customers", 1, 13},
    {"Good and Services", "GS", 1, 6},
    {"Resources (Employees, Rooms, Spas, etc)", "Employees", 2, 15},
};

const QString kImportFailed = QStringLiteral(
    "Please check your import matches the example import files found on the Quillmark website, under FAQs.");

// The flex grid of the window as the import file reader fills it.
class FlexImportGrid : public ImportGrid
{
public:
    explicit FlexImportGrid(FlexGrid &grid) : m_grid(grid) {}
    int Rows() const override { return m_grid.Rows(); }
    void setRows(int rows) override
    {
        if (rows < m_grid.FixedRows())
            m_grid.setFixedRows(rows);
        m_grid.setRows(rows);
    }
    void setCols(int cols) override
    {
        if (cols < m_grid.FixedCols())
            m_grid.setFixedCols(cols);
        m_grid.setCols(cols);
    }
    void setFixedRows(int fixedRows) override { m_grid.setFixedRows(fixedRows); }
    void setFixedCols(int fixedCols) override { m_grid.setFixedCols(fixedCols); }
    void AddItem(const QStringList &cells) override
    {
        const int row = m_grid.Rows();
        m_grid.setRows(row + 1);
        for (int c = 0; c < cells.size() && c < m_grid.Cols(); ++c)
            m_grid.setTextMatrix(row, c, cells.at(c));
    }

private:
    FlexGrid &m_grid;
};

} // namespace

frmImport::frmImport()
{
    setObjectName(QStringLiteral("frmImport"));
    setCaption(QStringLiteral("Import"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    Label2 =
        PlaceControl(new QLabel(QStringLiteral("Tip: Before importing data the very first time you should start with a "
                                               "clean database. To do this click the Extras > BackUp\\Restore > select "
                                               "FRESH in the Restore list and click Restore from List."),
                                this),
                     QStringLiteral("Label2"), 120, 120, 11280, 450);
    Label2->setWordWrap(true);

    Frame1 = PlaceControl(new QGroupBox(QStringLiteral("1. Type of Information to Import:"), this),
                          QStringLiteral("Frame1"), 120, 600, 11280, 720);
    const int optionLefts[3] = {240, 2400, 5040};
    const int optionWidths[3] = {2000, 2500, 4500};
    for (int i = 0; i < 3; ++i) {
        OptType[i] =
            PlaceControl(new QRadioButton(QString::fromLatin1(kKinds[i].caption), Frame1),
                         ControlArrayName(QStringLiteral("OptType"), i), optionLefts[i], 300, optionWidths[i], 300);
        connect(OptType[i], &QRadioButton::clicked, this, [this, i] { OptType_Click(i); });
    }

    Frame2 = PlaceControl(new QGroupBox(QStringLiteral("2. File to Import from:"), this), QStringLiteral("Frame2"), 120,
                          1440, 11280, 780);
    txtPath = PlaceControl(new QLineEdit(Frame2), QStringLiteral("txtPath"), 240, 330, 5880, 315);
    cmdFind = PlaceControl(new QPushButton(QStringLiteral("Find File"), Frame2), QStringLiteral("cmdFind"), 6240, 300,
                           2760, 375);
    cmdFind->setEnabled(false);
    cmdHelp = PlaceControl(new QPushButton(QStringLiteral("Help (Demo Files)"), Frame2), QStringLiteral("cmdHelp"),
                           9120, 300, 2040, 375);

    Label1 = PlaceControl(
        new QLabel(QStringLiteral("Click on Columns and a dropdownlist will appear. You need to select the "
                                  "appropriate item in the dropdownlist that matchs the Columns Data."),
                   this),
        QStringLiteral("Label1"), 120, 2300, 11280, 450);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    Frame3 = PlaceControl(
        new QGroupBox(QStringLiteral("3. Map Column Headers (Firstname, Lastname, GSTitle columns are required)"),
                      this),
        QStringLiteral("Frame3"), 120, 2820, 11280, 3240);
    Grid = PlaceControl(new FlexGrid(Frame3), QStringLiteral("Grid"), 120, 300, 11040, 2820);
    Grid->setRows(1);
    Grid->setCols(1);
    Grid->setFixedCols(0);
    cmbHeader = PlaceControl(new QComboBox(Frame3), QStringLiteral("cmbHeader"), 120, 300, 2000, 315);
    cmbHeader->setVisible(false);
    cmbHeader->installEventFilter(this);

    Frame4 = PlaceControl(new QGroupBox(QStringLiteral("4. Import only unique data "), this), QStringLiteral("Frame4"),
                          120, 6120, 11280, 2400);
    chkReplicate = PlaceControl(new QCheckBox(QStringLiteral("Disregard duplicate records based on :"), Frame4),
                                QStringLiteral("chkReplicate"), 120, 300, 3840, 300);
    lstReplicate = PlaceControl(new QListWidget(Frame4), QStringLiteral("lstReplicate"), 120, 660, 3840, 1620);
    Label3 = PlaceControl(new QLabel(QStringLiteral("Duplicate Records"), Frame4), QStringLiteral("Label3"), 4080, 300,
                          3000, 255);
    Grid1 = PlaceControl(new FlexGrid(Frame4), QStringLiteral("Grid1"), 4080, 660, 7080, 1620);
    Grid1->setRows(1);
    Grid1->setCols(1);
    Grid1->setFixedCols(0);

    cmdHelpImport = PlaceControl(new QPushButton(QStringLiteral("Help Import"), this), QStringLiteral("cmdHelpImport"),
                                 120, 8640, 1800, 375);
    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Close Window"), this), QStringLiteral("cmdCancel"), 7560,
                             8640, 1800, 375);
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK Import"), this), QStringLiteral("cmdOK"), 9600, 8640, 1800,
                         375);
    cmdOK->setEnabled(false);
    setCancelButton(cmdCancel);
    pb = PlaceControl(new QProgressBar(this), QStringLiteral("pb"), 0, 9180, 11520, 255);
    pb->setTextVisible(false);
    pb->setValue(0);

    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(Grid, &FlexGrid::Click, this, [this] { Grid_Click(); });
    connect(cmbHeader, &QComboBox::activated, this, [this] { cmbHeader_Click(); });
    connect(chkReplicate, &QCheckBox::clicked, this, [this] { chkReplicate_Click(); });
    connect(lstReplicate, &QListWidget::itemChanged, this, [this] { lstReplicate_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    setWidth(11520);
    setHeight(9435);
}

frmImport::~frmImport() = default;

void frmImport::Form_Load()
{
    SetSkin(*this);
}

bool frmImport::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the combo's own list takes the focus away from it, which is no leaving.
    if (watched == cmbHeader && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        cmbHeader_LostFocus();
    return Form::eventFilter(watched, event);
}

clsImport &frmImport::Importer()
{
    if (!m_import)
        m_import = std::make_unique<clsImport>();
    return *m_import;
}

void frmImport::OptType_Click(int Index)
{
    cmdFind->setEnabled(true);
    cmdFind->setText(QStringLiteral("Find ") + OptType[Index]->text() + QStringLiteral(" Import File"));
}

void frmImport::cmdFind_Click()
{
    int kind = -1;
    for (int i = 0; i < 3; ++i)
        if (OptType[i]->isChecked())
            kind = i;
    if (kind < 0)
        return;

    CommDlgOpen dialog;
    dialog.SetFolderStartPath(ProgramFolder());
    ImportFilePath = dialog.SetFilePath(
        QStringLiteral("Text Files (*.txt)|*.txt|") + QStringLiteral("MS Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx|")
        + QStringLiteral("OpenDocument Spreadsheets (*.ods)|*.ods|") + QStringLiteral("All Files (*.*)|*.*"));
    if (ImportFilePath.isEmpty())
        return;
    const QString suffix = QFileInfo(ImportFilePath).suffix().toLower();
    if (suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods"))
        Importer().XLSToText(ImportFilePath);
    if (ImportFilePath.isEmpty() || !QFileInfo(ImportFilePath).isFile())
        return;
    txtPath->setText(ImportFilePath);

    TableWord = QString::fromLatin1(kKinds[kind].tableWord);
    LastFieldIndex = kKinds[kind].lastOrdinal;
    if (!LoadTableFields(kKinds[kind].firstOrdinal))
        return;

    try {
        FlexImportGrid grid(*Grid);
        Importer().Start(grid, ImportFilePath, false);
        SetGridFilter();
        for (int c = 0; c < Grid->Cols(); ++c)
            Grid->setColWidth(c, 2000);
    } catch (const VbError &) {
        MsgBox(QStringLiteral("Sorry an error occured during Import."), vbInformation);
    }
}

// Fills the header editor and the duplicate keys with the table's columns at the ordinal
// positions from firstOrdinal to LastFieldIndex, and starts the mapping afresh.
bool frmImport::LoadTableFields(int firstOrdinal)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;
    const QList<SchemaEditor::ColumnInfo> columns = SchemaEditor(*cn).Columns(QStringLiteral("tbl") + TableWord);
    cn->Close();

    IsLoadingFields = true;
    cmbHeader->clear();
    lstReplicate->clear();
    cmbHeader->addItem(QString());
    ColumnMap = QVector<int>(LastFieldIndex + 1, 0);
    for (int k = firstOrdinal; k <= LastFieldIndex && k < columns.size(); ++k) {
        const QString &name = columns.at(k).name;
        cmbHeader->addItem(name);
        auto *item = new QListWidgetItem(name, lstReplicate);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool key =
            name == QLatin1String("GSItem") || name == QLatin1String("LastName") || name == QLatin1String("FirstName");
        item->setCheckState(key ? Qt::Checked : Qt::Unchecked);
    }
    IsLoadingFields = false;
    return true;
}

void frmImport::cmdHelp_Click()
{
    const QString prompt =
        QStringLiteral(
            "Please download our sample Customer , Goods and Service and Resource Lists from our website. A webpage "
            "will be presented after this message.")
        + QStringLiteral("\r\n\r\nInstructions\r\n\r\n") + QStringLiteral("1. SELECT CUSTOMER, GS OR RESOURCE\r\n")
        + QStringLiteral("2. CLICK THE FIND FILE BUTTON AND LOCATE THE FILE WITH YOUR LIST\r\n")
        + QStringLiteral("You will notice the grid filled with your list.\r\n")
        + QStringLiteral("3. CHOOSE ITEMS TO FILTER ONLY UNIQUE RECORDS. \r\n")
        + QStringLiteral("4. CLICK ON COLUMN HEADERS AND MAP EACH'S DATATYPE.");
    MsgBox(prompt, vbOKOnly);
    // A failure to open the page is of no consequence.
    ShellOpen(GetSetting(QStringLiteral("Tovani"), QStringLiteral("SampleImportFiles"), QStringLiteral("0"),
                         QStringLiteral("http://www.quillmark.com/downloads/SampleImportFiles.zip")));
}

void frmImport::Grid_Click()
{
    if (Grid->Rows() < 3) {
        MsgBox(QStringLiteral("You need to choose a file to import into the grid. There must be at least three rows to "
                              "import."),
               vbInformation);
        return;
    }
    ShowCellEditor();
}

void frmImport::SelectHeaderEntry(int index)
{
    cmbHeader->setCurrentIndex(index);
    cmbHeader_Click();
}

void frmImport::ShowCellEditor()
{
    // A choice still open in the editor belongs to the column it was opened for.
    if (!cmbHeader->isHidden())
        HideCellEditor(false);
    EditColumn = Grid->Col();
    Grid->setRow(0);
    Grid->setCol(EditColumn);
    Grid->setScrollBars(flexScrollBarNone);

    int proposal = 0;
    for (int k = 1; k < cmbHeader->count() && proposal <= 0; ++k) {
        SelectHeaderEntry(k);
        proposal = AutoMap();
    }
    if (proposal > 0) {
        SelectHeaderEntry(proposal);
        const int answer =
            MsgBox(QStringLiteral("This column: ") + Grid->TextMatrix(0, EditColumn) + QStringLiteral(" matchs ")
                       + cmbHeader->currentText() + QStringLiteral("\r\n\r\nIs this correct ?"),
                   vbYesNo | vbQuestion);
        if (answer == vbYes) {
            HideCellEditor(false);
            return;
        }
    } else {
        SelectHeaderEntry(0);
    }

    setTwipsGeometry(cmbHeader, TwipsLeft(Grid) + Grid->CellLeft() - TwipsPerPixel,
                     TwipsTop(Grid) + Grid->CellTop() + TwipsPerPixel / 2, Grid->CellWidth() + TwipsPerPixel, 315);
    cmbHeader->setVisible(true);
    cmbHeader->raise();
    cmbHeader->setFocus();
}

int frmImport::AutoMap()
{
    const int col = Grid->Col();
    QString title = Grid->TextMatrix(0, col);
    title.remove(QLatin1Char(' '));
    title = title.toUpper();
    Grid->setRow(0);
    const bool mapped = Grid->CellFontBold();
    const int selected = cmbHeader->currentIndex();
    if (selected > 0 && title == cmbHeader->itemText(selected).toUpper() && !mapped)
        return selected;
    // Titles of the file that name a column differently, where the table has that column.
    const QString synonym = title == QLatin1String("SALUTATION") ? QStringLiteral("Title")
                            : title == QLatin1String("SURNAME")  ? QStringLiteral("LastName")
                                                                 : QString();
    if (synonym.isEmpty())
        return 0;
    return std::max(0, cmbHeader->findText(synonym, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void frmImport::SetHeaderCell(int col, const QString &text, bool bold)
{
    Grid->setTextMatrix(0, col, text);
    const int row = Grid->Row(), current = Grid->Col();
    Grid->setRow(0);
    Grid->setCol(col);
    Grid->setCellFontBold(bold);
    Grid->setRow(row);
    Grid->setCol(current);
}

void frmImport::HideCellEditor(bool Cancel)
{
    if (Cancel || EditColumn < 0 || EditColumn >= Grid->Cols())
        return;
    if (cmbHeader->currentText().isEmpty()) {
        const QStringList titles = Importer().TheMap();
        SetHeaderCell(EditColumn, EditColumn < titles.size() ? titles.at(EditColumn) : QString(), false);
    } else {
        SetHeaderCell(EditColumn, cmbHeader->currentText(), true);
    }
    if (EditColumn > LastFieldIndex) {
        LastFieldIndex = EditColumn;
        ColumnMap.resize(LastFieldIndex + 1);
    }
    ColumnMap[EditColumn] = std::max(0, cmbHeader->currentIndex());
    cmbHeader->setVisible(false);
    Grid->setScrollBars(flexScrollBarBoth);
}

void frmImport::cmbHeader_Click()
{
    if (!cmbHeader->isHidden())
        HideCellEditor(false);
    cmdOK->setEnabled(true);
}

void frmImport::cmbHeader_LostFocus()
{
    HideCellEditor(false);
}

void frmImport::BoldSetCells()
{
    for (int c = 0; c <= LastFieldIndex && c < ColumnMap.size() && c < Grid->Cols(); ++c)
        if (ColumnMap[c] > 0)
            SetHeaderCell(c, Grid->TextMatrix(0, c), true);
}

void frmImport::SetGridFilter()
{
    Grid1->setFixedCols(0);
    Grid1->setRows(1);
    Grid1->setCols(Grid->Cols());
    for (int c = 0; c < Grid->Cols(); ++c) {
        Grid1->setTextMatrix(0, c, Grid->TextMatrix(0, c));
        Grid1->setColWidth(c, Grid->ColWidth(c));
    }
}

void frmImport::chkReplicate_Click()
{
    if (IsLoadingFields)
        return;
    SetGridFilter();
    // A file that vanished or changed since it was loaded leaves the grid as the reload left it.
    try {
        FlexImportGrid grid(*Grid);
        Importer().Start(grid, ImportFilePath, true);
    } catch (const VbError &) {
        return;
    }
    if (chkReplicate->isChecked())
        FilterDuplicates();
}

void frmImport::lstReplicate_Click()
{
    chkReplicate_Click();
}

QString frmImport::GetPrefixForColumn(const QString &ColName)
{
    static const QStringList texts{"FirstName", "LastName",      "Phone",    "Mobile",  "Email",
                                   "Address",   "Suburb",        "PostCode", "State",   "DisplayName",
                                   "GSTitle",   "GSDescription", "GsItems",  "GSTimes", "GSCode"};
    if (texts.contains(ColName))
        return QStringLiteral("'");
    if (ColName == QLatin1String("DOB"))
        return QStringLiteral("#");
    return QString();
}

void frmImport::FilterDuplicates()
{
    const QString table = QStringLiteral("tbl") + TableWord;
    if (!OpenProgramDb())
        return;
    clsSQLQueryHelper helper;
    int r = 1;
    while (r < Grid->Rows()) {
        bool anyCondition = false;
        QStringList names, values;
        for (int k = 0; k < lstReplicate->count(); ++k) {
            const QListWidgetItem *item = lstReplicate->item(k);
            const QString name = item->text();
            if (item->checkState() != Qt::Checked || name == QLatin1String("GSPrice") || name == QLatin1String("Title"))
                continue;
            const int col = ColumnMap.indexOf(k + 1);
            if (col < 0 || col >= Grid->Cols()) {
                MsgBox(QStringLiteral("You haven't mapped the ") + name
                           + QStringLiteral(
                               " column in step 3. Therefore you cannot use it as criteria to import distinct "
                               "records in step 4."),
                       vbInformation);
                continue;
            }
            anyCondition = true;
            const QString value = Grid->TextMatrix(r, col);
            // An empty cell, or a date of birth that is no date, matches on nothing.
            if (value.isEmpty() || (GetPrefixForColumn(name) == QLatin1String("#") && !IsDate(value)))
                continue;
            names << name;
            values << value;
        }
        if (!anyCondition)
            return;
        int found = 0;
        if (!names.isEmpty()) {
            try {
                found = helper.Exists(names, values, table, QString());
            } catch (const VbError &) {
                return;
            }
        }
        if (found < 0)
            return;
        if (found == 0) {
            ++r;
            continue;
        }
        QStringList cells;
        for (int c = 0; c < Grid->Cols(); ++c)
            cells << Grid->TextMatrix(r, c);
        Grid1->AddItem(cells.join(QLatin1Char('\t')) + QLatin1Char('\t'));
        if (Grid->Rows() == 2) {
            Grid->setRows(1);
            return;
        }
        Grid->RemoveItem(r);
    }
}

void frmImport::cmdOK_Click()
{
    for (int i = 0; i < Grid->Cols(); ++i) {
        const QString title = Grid->TextMatrix(0, i);
        if (title.isEmpty())
            continue;
        for (int j = i + 1; j < Grid->Cols(); ++j) {
            if (Grid->TextMatrix(0, j) == title) {
                MsgBox(QStringLiteral("You have two columns with the same name:") + title
                           + QStringLiteral(". Please assign each column a unique title."),
                       vbInformation);
                return;
            }
        }
    }
    int written = 0;
    if (!ImportRows(written))
        return;
    if (written == 0) {
        MsgBox(NoRowsImportedText(), vbInformation);
        return;
    }

    pb->setMaximum(100);
    pb->setValue(100);
    if (ScheduleView *schedule = Schedule())
        schedule->ReloadResources();
    MsgBox((TableWord == QLatin1String("Employees") ? QStringLiteral("Resources") : TableWord)
               + QStringLiteral(" Import was successful."),
           vbInformation);
    Grid->setRows(1);
    SetGridFilter();
}

// Inserts the grid's records into the table of the loaded file; what each row needs besides
// follows the kind of that file. False when the import stopped; `written` counts the rows
// inserted.
bool frmImport::ImportRows(int &written)
{
    const QList<int> mapped = MappedColumns();
    QStringList names;
    for (int c : mapped)
        names << Grid->TextMatrix(0, c);
    if (mapped.isEmpty()) {
        MsgBox(QStringLiteral("You have not mapped any column headers."), vbInformation);
        return false;
    }
    const bool goods = TableWord == QLatin1String("GS");
    const bool resources = TableWord == QLatin1String("Employees");
    const QString table = QStringLiteral("tbl") + TableWord;
    if (!goods)
        names << QStringLiteral("Attachments");

    // One connection and one transaction for the whole file; a row that fails ends the import with
    // the rows before it kept.
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;
    Transaction rows(*cn);
    if (!rows.Active()) {
        MsgBox(kImportFailed, vbInformation);
        return false;
    }
    const auto stop = [&](bool tell) {
        rows.Commit();
        if (tell)
            MsgBox(kImportFailed, vbInformation);
        return false;
    };
    pb->setMaximum(Grid->Rows());
    clsSQLQueryHelper helper;
    QList<qint64> customers;
    for (int r = 1; r < Grid->Rows(); ++r) {
        QStringList values;
        bool firstName = false, lastName = false;
        for (int i = 0; i < mapped.size(); ++i) {
            values << Grid->TextMatrix(r, mapped.at(i));
            firstName |= names.at(i) == QLatin1String("FirstName") && !values.last().isEmpty();
            lastName |= names.at(i) == QLatin1String("LastName") && !values.last().isEmpty();
        }
        pb->setValue(r);
        if (!goods && !(firstName && lastName))
            continue;
        if (!goods)
            values << QStringLiteral(" ");

        qint64 id = 0;
        try {
            if (helper.INSERT(*cn, names, values, table, &id) != 0)
                return stop(false);
        } catch (const VbError &) {
            return stop(true);
        }
        if (resources) {
            if (!Resources::SetUpImported(*cn, id))
                return stop(true);
        } else if (!goods) {
            customers << id;
        }
        ++written;
    }
    if (!goods && !resources)
        Customers::SetSexFromTitle(*cn, customers);
    if (!rows.Commit()) {
        MsgBox(kImportFailed, vbInformation);
        return false;
    }
    return true;
}

QList<int> frmImport::MappedColumns() const
{
    QList<int> mapped;
    for (int c = 0; c < ColumnMap.size() && c < Grid->Cols(); ++c) {
        // Only a table column's name counts as a mapping.
        const QString title = Grid->TextMatrix(0, c);
        if (ColumnMap[c] > 0 && cmbHeader->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive) > 0)
            mapped << c;
    }
    return mapped;
}

QString frmImport::NoRowsImportedText() const
{
    QStringList titles;
    for (int c : MappedColumns())
        titles << Grid->TextMatrix(0, c);
    QString reason;
    if (Grid->Rows() < 2)
        reason = QStringLiteral("The grid holds no rows to import: choose a file in step 2.");
    else if (!titles.contains(QStringLiteral("FirstName")) || !titles.contains(QStringLiteral("LastName")))
        reason = QStringLiteral("The FirstName and LastName columns must be mapped in step 3.");
    else
        reason = QStringLiteral("No row has both a FirstName and a LastName.");
    return QStringLiteral("No rows were imported.") + QStringLiteral("\r\n\r\n") + reason;
}

void frmImport::cmdCancel_Click()
{
    Unload();
}
