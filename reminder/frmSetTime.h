#pragma once

#include "platform/forms/Form.h"

#include <QTime>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// "Set Reminder Time": hour, minute and AM/PM for the reminder to come again today, stored for
// the appointment of frmReminder; the program ends then.
class frmSetTime : public PredeclaredForm<frmSetTime>
{
    Q_OBJECT

public:
    frmSetTime();

    QGroupBox *Frame1;
    QList<QLabel *> Label1; // "Hour", "Time", "Am/Pm"
    QList<QComboBox *> cmb; // hour "1".."12", minute "00".."59", "AM"/"PM"
    QPushButton *cmdOK;     // "Set Remind Time"

    // The time of day the three entries form; nullopt when they form none.
    std::optional<QTime> ChosenTime() const;

    void cmdOK_Click();

protected:
    void Form_Load() override;
};
