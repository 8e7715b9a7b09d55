#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class RichTextBox;

// "New Marketing Message": the letter template editor. The marketing window sets Tag ("Editing"
// for an existing template, empty for a new one), txt and txtTitle, shows it modally and reads
// them back. A new template is stored here on "OK Save"; an edited one is written by the
// marketing window when Tag still reads "Editing". Cancel and the close box clear Tag.
class frmMakeMkting : public PredeclaredForm<frmMakeMkting>
{
    Q_OBJECT

public:
    frmMakeMkting();

    QLineEdit *txtTitle;
    RichTextBox *txt;
    QListWidget *lstWords;
    QLabel *lblChars;
    QLabel *Label2;
    QLabel *Label4;
    QLabel *lblUseWord;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();
    void lstWords_DblClick();
    void lblUseWord_Click();
    void txt_Change();
    void txt_MouseDown(Qt::MouseButton button);

protected:
    void Form_Load() override;
    void QueryUnload(int &cancel, int unloadMode) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool SaveNewTemplate();
};
