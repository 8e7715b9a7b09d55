#pragma once

#include "platform/forms/Form.h"

#include <QVector>

#include <memory>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class clsImport;

// "Import": brings a list of customers, goods and services or resources from a delimited text
// file or a workbook into the database in four steps: the kind of list, the file (read into Grid),
// the mapping of each grid column to a table column (a click on the column), and optionally
// setting aside the records that the database already holds (moved to Grid1). Each imported
// resource also gets a display name, a display position and a working week.
class frmImport : public PredeclaredForm<frmImport>
{
    Q_OBJECT

public:
    frmImport();
    ~frmImport() override;

    QLabel *Label2;
    QGroupBox *Frame1;
    QRadioButton *OptType[3];
    QGroupBox *Frame2;
    QLineEdit *txtPath;
    QPushButton *cmdFind;
    QPushButton *cmdHelp;
    QLabel *Label1;
    QGroupBox *Frame3;
    FlexGrid *Grid;
    QComboBox *cmbHeader; // the header editor, shown over a column's header cell
    QGroupBox *Frame4;
    QCheckBox *chkReplicate;
    QListWidget *lstReplicate; // the duplicate keys
    QLabel *Label3;
    FlexGrid *Grid1; // the records set aside as duplicates
    QPushButton *cmdHelpImport;
    QPushButton *cmdCancel;
    QPushButton *cmdOK;
    QProgressBar *pb;

    // "Customers", "GS" or "Employees", fixed by Find File; the target table is "tbl" + it.
    QString TableWord;
    QString ImportFilePath;
    // Per grid column the entry of cmbHeader chosen for it: 0 not mapped, k the k-th table column.
    QVector<int> ColumnMap;
    int LastFieldIndex = 0;
    int EditColumn = 0;
    bool IsLoadingFields = false;

    void OptType_Click(int Index);
    void cmdFind_Click();
    void cmdHelp_Click();
    void Grid_Click();
    void cmbHeader_Click();
    void cmbHeader_LostFocus();
    void chkReplicate_Click();
    void lstReplicate_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    void ShowCellEditor();
    void HideCellEditor(bool Cancel);
    void SetGridFilter();
    void FilterDuplicates();
    int AutoMap();
    static QString GetPrefixForColumn(const QString &ColName);
    void BoldSetCells();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool LoadTableFields(int firstOrdinal);
    void SelectHeaderEntry(int index);
    void SetHeaderCell(int col, const QString &text, bool bold);
    bool ImportRows(int &written);
    // The grid columns mapped to a table column, in order.
    QList<int> MappedColumns() const;
    // "No rows were imported." with the reason: no rows in the grid, the name columns not
    // mapped, or no row with both names.
    QString NoRowsImportedText() const;
    clsImport &Importer();

    std::unique_ptr<clsImport> m_import;
};
