// The daily notes pane: the note of the calendar's day, saved at every key release.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/forms/RichTextBox.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/DailyNotes.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"

#include <QCalendarWidget>

void frmMain::ShowDailyNote()
{
    rtfNotes->setText(QString());
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    if (const auto note = DailyNotes::NoteOf(*cn, Calendar->selectedDate()))
        rtfNotes->setText(*note);
    cn->Close();
}

void frmMain::rtfNotes_KeyUp(int KeyCode, int Shift)
{
    Q_UNUSED(KeyCode)
    Q_UNUSED(Shift)
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const bool saved = DailyNotes::Save(*cn, Calendar->selectedDate(), rtfNotes->Text());
    cn->Close();
    // The text stays in the box and the next key release saves it again; the user hears of the
    // failure once, not at every key.
    if (!saved && !m_noteSaveFailed)
        MsgBox(QStringLiteral("The daily note could not be saved. It is saved again at your next key stroke."),
               vbExclamation);
    m_noteSaveFailed = !saved;
}
