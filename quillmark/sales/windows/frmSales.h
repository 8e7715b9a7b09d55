#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "quillmark/rules/ClsResourseS.h"

#include <QList>

class FlexGrid;
class QComboBox;
class QDateEdit;

// "Sales": the sale lines of one resource, or of all, whose booking falls on a day from From up
// to (not including) To, newest first; the Price cell of every line of an unpaid sale is red. A
// double click on a line opens its sale in the sale editor; afterwards the list is read again.
class frmSales : public PredeclaredForm<frmSales>
{
    Q_OBJECT

public:
    frmSales();

    QComboBox *cmbRes;
    ControlArray<QDateEdit> DT{QStringLiteral("DT")}; // 0 From, 1 To
    FlexGrid *Grid;

    // Keeps the main window's resource list, handed on to the sale editor.
    void MyFormInitialise(const ClsResourseS &resources);
    // Lists the lines of that resource (0 or less: all) for the chosen dates.
    void ShowSales(int resourceID);
    void RenameHeaders();
    void Grid_DblClick();
    // The ID of the resource chosen in the combo, 0 for the blank entry or none.
    int SelectedResourceID() const;

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    ClsResourseS m_resources;
    QList<int> m_resourceIDs;
};
