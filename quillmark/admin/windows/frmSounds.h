#pragma once

#include "platform/forms/Form.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QPushButton;

// "Video & Sound Media": the media files that reminders can play (tblSounds). Add puts a chosen
// file on the list, Delete takes the selected one off it; both write at once and rebuild the list,
// which shows file names only.
class frmSounds : public PredeclaredForm<frmSounds>
{
    Q_OBJECT

public:
    frmSounds();

    QGroupBox *Frame1; // "Media Files"
    QComboBox *cmbSounds;
    QPushButton *cmd[2]; // Add, Delete
    QPushButton *cmdOK;

    // The tblSounds ID of each entry of cmbSounds, in its order.
    QList<int> SoundIDs;

    void cmd_Click(int Index);
    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
    void AddMedia();
    void DeleteMedia();
    void SelectLast();
};
