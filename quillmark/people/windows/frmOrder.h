#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

#include <QList>

class QGroupBox;
class QListWidget;
class QPushButton;

// "Resource Order": puts the resources, active or not, into the order of the schedule's columns.
// Up and Down move the selected resource; "OK Save" numbers them 1 to n in the shown order, makes
// the main window reload and redraw, and closes (a view-only user is refused). The window closes
// itself.
class frmOrder : public PredeclaredForm<frmOrder>
{
    Q_OBJECT

public:
    frmOrder();

    QGroupBox *fraOrder;
    QListWidget *List1;                                   // the position numbers, never reordered
    QListWidget *lst;                                     // the display names in the order being edited
    ControlArray<QPushButton> cmd{QStringLiteral("cmd")}; // 0 Up, 1 Down
    QPushButton *cmdCancel;
    QPushButton *cmdOK;

    void cmd_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void lst_Scroll();

    // The resource IDs in the shown order.
    const QList<int> &ResourceIDs() const { return m_ids; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<int> m_ids;
};
