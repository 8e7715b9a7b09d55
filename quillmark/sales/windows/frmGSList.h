#pragma once

#include "quillmark/people/windows/SearchDialog.h"

// "Find Goods or Service": the catalogue's items whose title and code begin with the texts typed,
// the active ones or all, by title. A pick goes to the catalogue window when ClientForm is
// "frmGS" (exactly) and to the appointment editor otherwise.
class frmGSList : public SearchDialog
{
    Q_OBJECT

public:
    frmGSList();
    static frmGSList &instance() { return FormInstance<frmGSList>::get(); }

    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtCode = nullptr;
    ControlArray<QRadioButton> OptActive{QStringLiteral("OptActive")}; // 0 Active, 1 All

    void LookUp() override;
    void Reset() override;

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    QString PickTarget() const override;
};
