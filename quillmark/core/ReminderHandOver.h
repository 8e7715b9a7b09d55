#pragma once

#include <QString>

// The hand-over from the main window's minute job to the reminder pop-up, in the per-user
// settings under the program folder's own name, section "reminder": key "0" the appointment's
// details text (ClsBusLogic::AppContentExtended), key "1" "1" when the main program has played the
// reminder's sound or video itself.
namespace ReminderHandOver {

struct Values
{
    QString text;             // key "0", empty when missing
    bool mediaPlayed = false; // key "1" read as a Boolean; a text that does not convert is false
};

// The values as the pop-up finds them; empty values when ProgramFolderName is empty.
Values Read();

// Deletes both keys once the pop-up has shown `shownText`. When key "0" holds another text by
// then, the main window has handed over the next reminder meanwhile and the keys stay for it.
void Delete(const QString &shownText);

} // namespace ReminderHandOver
