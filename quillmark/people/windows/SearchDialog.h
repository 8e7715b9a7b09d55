#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "quillmark/people/SearchQueries.h"

class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The find windows: filter fields above a results grid whose hidden first column holds each
// record's ID. A change of the current row made by the user picks that row at once: its ID goes
// to the receiving variable that ClientForm names and the dialog hides; refilling the grid picks
// nothing. Each opener sets its variable to 0 first and acts only when it is no longer 0.
class SearchDialog : public Form
{
    Q_OBJECT

public:
    FlexGrid *Grid = nullptr;
    QLineEdit *txtFirstName = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdReset = nullptr;

    // The window that opened the dialog; says where the pick goes.
    QString ClientForm;

    virtual void LookUp() = 0;
    virtual void Reset() = 0;
    // Picks the current row when it is a data row.
    void Pick();

protected:
    SearchDialog(const QString &name, const QString &caption, bool fixedSize);
    // Fills the grid with the statement's rows (its first `lastField` + 1 fields), hides column 0.
    void Fill(const SearchQuery &query, int lastField);
    // Where the pick goes, and the settings a pick saves.
    virtual QString PickTarget() const = 0;
    virtual void SavePickSettings() {}
    void placeButtons(int left, int top, bool tooltip);

private:
    bool m_filling = false;
};

// Filters shared by the customer and resource searches.
class PersonSearchDialog : public SearchDialog
{
    Q_OBJECT

public:
    QComboBox *cmbSex = nullptr;
    QComboBox *cmbTitle = nullptr;
    QLineEdit *txtSurname = nullptr;
    ControlArray<QRadioButton> OptActive{QStringLiteral("OptActive")}; // 0 Active, 1 All

    void Reset() override;

protected:
    PersonSearchDialog(const QString &name, const QString &caption);
    QString titleFilter() const;
};

// "Find Customer": customers by title or sex, first name and surname prefixes, active or all,
// sorted by first name or surname.
class frmClientList : public PersonSearchDialog
{
    Q_OBJECT

public:
    frmClientList();
    static frmClientList &instance() { return FormInstance<frmClientList>::get(); }
    static bool isLoaded() { return FormInstance<frmClientList>::isLoaded(); }

    QCheckBox *chkSortBySurname = nullptr;

    void LookUp() override;
    CustomerFilter Filter() const;

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    QString PickTarget() const override;
    void SavePickSettings() override;
};

// "Find Resource": resources by title or sex, name prefixes, active or all. Opened by the
// appointment editor ("frmNotes") the Active/All choice is locked.
class frmEmployeeList : public PersonSearchDialog
{
    Q_OBJECT

public:
    frmEmployeeList();
    static frmEmployeeList &instance() { return FormInstance<frmEmployeeList>::get(); }

    void LookUp() override;
    ResourceFilter Filter() const;

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    QString PickTarget() const override;
    void SavePickSettings() override;
};

// "Find User": user accounts by a user name prefix.
class frmPermissionFind : public SearchDialog
{
    Q_OBJECT

public:
    frmPermissionFind();
    static frmPermissionFind &instance() { return FormInstance<frmPermissionFind>::get(); }

    void LookUp() override;
    void Reset() override;

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    QString PickTarget() const override;
};

// Shows a search modally for an opener (owner may be null), unloads it afterwards.
void RunSearch(SearchDialog &dialog, const QString &clientForm, QWidget *owner);
