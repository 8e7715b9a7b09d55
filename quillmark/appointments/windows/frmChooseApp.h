#pragma once

#include "platform/forms/Form.h"

#include <QString>

class FlexGrid;

// "Choose": the appointments and sales of one resource on one day whose finish lies within the
// default appointment duration (plus a minute) of a clicked time, earliest finish first, one row
// per customer. A double click opens the row: an appointment through its box on the schedule, a
// sale in the sale editor. When a single row qualifies it is opened at once, the window is never
// shown and its Tag is "Unload". The opener unloads it.
class frmChooseApp : public PredeclaredForm<frmChooseApp>
{
    Q_OBJECT

public:
    frmChooseApp();

    // --- controls ---
    FlexGrid *Grid;

    // Fills the list for the slot (FromTime: a time label; Thedate: a date text) and opens a
    // single row at once.
    void MyFormInitialise(const QString &FromTime, int ResID, const QString &Thedate);

    // --- handlers ---
    void Grid_DblClick();

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;

private:
    void Fill();
    void OpenRow(int row);
    void OpenSale(qint64 sharedAppID);

    QString m_fromTime;
    int m_resID = 0;
    QString m_theDate;
};
