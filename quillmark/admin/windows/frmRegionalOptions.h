#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPushButton;

// "Important Settings Required": how to set the regional settings the program needs (a 12-hour
// time format with AM and PM, a dot as decimal symbol). It instructs, and opens the platform's
// Regional Settings window, where the user makes the change.
class frmRegionalOptions : public PredeclaredForm<frmRegionalOptions>
{
    Q_OBJECT

public:
    frmRegionalOptions();

    QLabel *Label1;
    QLabel *Image1; // the Time tab: "tt" in the time format, AM and PM symbols
    QLabel *Ima2;   // the Numbers tab: the dot as decimal symbol
    QLabel *Image2; // the Currency tab: the dot as decimal symbol
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *cmdRegionalSettings; // opens the Regional Settings window

    // Dot true: the window widens to 12630 twips and hides the time-format picture, so the two
    // decimal-symbol pictures show; false leaves the window as designed.
    void MyFormInit(bool Dot);

    void Command1_Click();
    void Command2_Click();
    void cmdRegionalSettings_Click();
};
