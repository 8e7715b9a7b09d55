#pragma once

#include <QString>

// The hand-over from the main window's minute job to the reminder pop-up, in the per-user
// settings under the program folder's own name, section "reminder": key "0" the appointment's
// text (ClsBusLogic::AppContentExtended), key "1" "1" when the main program has played the
// reminder's sound or video itself, key "2" the appointment's SharedAppID. The id ties the text
// to its appointment, so the pop-up answers for the appointment whose text it shows even when
// several reminders fall due in one minute.
namespace ReminderHandOver {

// The program folder's last component ("Salon" for .../Programs/Salon); empty at the root.
QString ProgramFolderName();

struct Values
{
    QString text;             // key "0", empty when missing
    bool mediaPlayed = false; // key "1" read as a Boolean; a text that does not convert is false
    qint64 sharedAppID = 0;   // key "2", 0 when missing or no whole number
};

// What the main window writes for a due appointment before it starts the pop-up. Key "1" is
// written only for a reminder whose media was played; a spoken one leaves it as it is.
void Write(const QString &text, bool mediaPlayed, qint64 sharedAppID);

// The values as the pop-up finds them; empty values when ProgramFolderName is empty.
Values Read();

// Deletes the keys once the pop-up has shown its reminder. When the pop-up was handed an id and
// key "2" now holds another one, the keys belong to a later pop-up and stay.
void Delete(qint64 sharedAppID);

} // namespace ReminderHandOver
