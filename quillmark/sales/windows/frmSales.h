#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "quillmark/rules/ClsResourseS.h"

#include <QList>

#include <functional>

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

    // What the sale editor is handed for the sale of a line.
    struct SaleToEdit
    {
        qint64 SharedAppID = 0;
        QList<int> CustomerIDs; // the CustomerID of every line of the sale
        QList<int> ResourceIDs; // every resource, in display order
        bool IsWalkinCustSale = false;
        QString SaleDate; // the Date text of the double-clicked line
    };
    // Opens the sale editor modally over the list for a sale and unloads it afterwards; set by the
    // program when it ties the windows together. Without it a double click opens nothing.
    static inline std::function<void(frmSales &, const ClsResourseS &, const SaleToEdit &)> SaleEditor;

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
