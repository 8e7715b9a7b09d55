#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/vb/VbDate.h"

#include <QDate>
#include <QPointer>

class QCalendarWidget;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class frmNote;

// "Repeating Appointment": edits the dates of a repeating appointment for the appointment editor.
// A period with a start and an end date generates a series; a click on the month calendar adds
// one date; ticked entries are kept, Delete removes the current one. "OK Save" hands the ticked
// dates (their short date texts) back to the editor's repeat list and closes; Esc ("Reset")
// empties the list; the close box leaves the editor's list as it was.
class frmRepeats : public PredeclaredForm<frmRepeats>
{
    Q_OBJECT

public:
    frmRepeats();

    QGroupBox *fraAuto;
    QListWidget *lstPeriod;
    ControlArray<QDateEdit> DT{QStringLiteral("DT")}; // 0 start, 1 end
    ControlArray<QLabel> lblDT{QStringLiteral("lblDT")};
    QGroupBox *fraManual;
    QCalendarWidget *MonthView1;
    QListWidget *lstRepeats;
    QPushButton *cmdOK;
    QPushButton *cmdReset;

    // The editor whose repeat list and date the dialog reads when it loads and fills on "OK Save";
    // the program's editor when none is set.
    QPointer<frmNote> Editor;

    // Regenerates the list from the selected period and the two dates.
    void AutoRepeat();

    void lstPeriod_Click();
    void DT_Change(int Index);
    void MonthView1_DateClick(const QDate &DateClicked);
    void lstRepeats_KeyUp(int KeyCode);
    void cmdOK_Click();
    void cmdReset_Click();

    // The text of a list entry: the short date, ", " and the full date name.
    static QString EntryOf(VbDate date);

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmNote &TheEditor();
    void AddEntry(const QString &text);
};
