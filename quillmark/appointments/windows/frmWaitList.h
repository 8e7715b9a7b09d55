#pragma once

#include "platform/forms/Form.h"

#include <QString>

class FlexGrid;
class QComboBox;
class QLabel;
class QPushButton;

// "Waiting List": the appointments of the main window's day that start after the From time and
// finish before the To time, by default from 15 minutes before now for the waiting-list duration
// of the settings. A choice in a time list or Enter looks them up again; a click selects the
// row's box on the schedule, a double click opens it. The window is unloaded when it is closed.
class frmWaitList : public PredeclaredForm<frmWaitList>
{
    Q_OBJECT

public:
    frmWaitList();

    // --- controls ---
    QLabel *lblDate;
    QComboBox *cmbStartTime;
    QComboBox *cmbFinishTime;
    FlexGrid *Grid;
    QPushButton *cmdSearch;

    // --- handlers ---
    void cmbStartTime_Click();
    void cmbFinishTime_Click();
    void cmdSearch_Click();
    void Grid_Click();
    void Grid_DblClick();

    // The From and To texts of the last query.
    const QString &FromText() const { return m_from; }
    const QString &ToText() const { return m_to; }

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowWaitingList();
    void LocateCurrentRow(bool open);

    QString m_from;
    QString m_to;
    bool m_loaded = false;
};
