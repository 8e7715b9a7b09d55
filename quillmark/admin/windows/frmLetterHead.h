#pragma once

#include "platform/forms/Form.h"

#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "LetterHead": edits the invoice letterhead Co.txt, either as lines of text or as the path of a
// picture. A missing file gets the default letterhead first; Save replaces the file, closing the
// window without Save leaves it as it was.
class frmLetterHead : public PredeclaredForm<frmLetterHead>
{
    Q_OBJECT

public:
    frmLetterHead();

    QList<QRadioButton *> Opt; // 0 Text, 1 Image
    QPlainTextEdit *txt;
    QLabel *PicLH; // the picture, in the text box's place
    QPushButton *cmdFind;
    QPushButton *cmdSave;

    void Opt_Click(int Index);
    void cmdFind_Click();
    void cmdSave_Click();

    // The picture path of the letterhead being edited.
    QString PicturePath() const { return m_picturePath; }

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    // Shows the picture of a path that names an existing file; false when that file is no
    // picture that can be loaded.
    bool ShowPicture(const QString &path);

    QString m_picturePath;
};
