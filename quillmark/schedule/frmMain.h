#pragma once

#include "platform/forms/Form.h"

// The main window: the schedule of the day with its resources.
class frmMain : public PredeclaredForm<frmMain>
{
    Q_OBJECT

public:
    frmMain();

protected:
    void Form_Load() override;
};
