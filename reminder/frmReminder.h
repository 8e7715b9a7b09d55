#pragma once

#include "platform/forms/Form.h"

class Connection;
class FlexGrid;
class QGroupBox;
class QPushButton;
class RichTextBox;

// "Robotic Voice Reminder": the pop-up that the main window's minute job starts for a due
// reminder. It lists today's reminders, selects the appointment it was handed, shows and (unless
// the main program has already played the reminder's sound or video) speaks the handed-over text,
// and records the user's answer. Started without a text it is a speech pad that speaks what the
// user types.
class frmReminder : public PredeclaredForm<frmReminder>
{
    Q_OBJECT

public:
    frmReminder();

    FlexGrid *Grid;    // today's reminders; the due row is selected
    QGroupBox *Frame2; // holds the text box, on the left
    RichTextBox *txtReminder;
    QPushButton *cmdOK;      // "OK (Reminder Accepted)"
    QPushButton *cmdDelay;   // "Remind Me Later"
    QPushButton *cmdDismiss; // "Dismiss (But Keep In List)"

    // The appointment whose reminder is shown; 0 while none was found.
    qint32 lngSharedAppID = 0;
    QString mDateFormat;
    QString DbPath;
    QString ConStr;
    QString SkinColor;

    // Shows the reminder text with its first line underlined and its headings in bold and, unless
    // the media was played, speaks the alert, the resource, the start time and the customers.
    void Remind(const QString &msg1);
    // A leading hour of the 24-hour clock on the 12-hour clock ("14:30" gives "2:30"); VbError 13
    // when the hour part is no number.
    QString Time24HrTo12Hr(const QString &mTime);
    // Speaks one sentence (speed 0 is 165 words a minute) and returns when it has been spoken,
    // processing the window's events meanwhile.
    void Speak(const QString &Sentence, int Speed);

    void cmdOK_Click();
    void cmdDelay_Click();
    void cmdDismiss_Click();
    void txtReminder_KeyPress(int KeyAscii);

protected:
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Start steps: the database path, the skin and today's list (each failure skips its step).
    void ReadDbPath();
    void ReadSkin(Connection &cn);
    void ListTodaysReminders(Connection &cn);

    // The appointment among those due now whose details text is `text`; 0 when fewer than two are
    // due (the first due row is then the one) or none has that text.
    qint64 DueAppointmentWithText(const QString &text);
    // Makes the appointment the one answered for and selects its first row.
    void SelectAppointment(qint64 sharedAppID);

    bool bolMediaPlayed = false;
    // The AppID of each listed row, from grid row 1 on.
    QList<qint64> mRowAppIDs;
    // The appointments due this minute, in list order.
    QList<qint64> mDueAppIDs;
};
