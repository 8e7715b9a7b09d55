#pragma once

#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/components/ScheduleLinks.h"

#include <functional>

// Stands in for the window of that name as the appointment editor reaches it: `shower` gets the
// editor and its request in place of the window's showing. An empty shower removes the window.
inline void FakeNoteWindow(const QString &name, std::function<void(frmNote &, const NoteWindowRequest &)> shower)
{
    if (!shower) {
        SetScheduleWindow(name, {});
        return;
    }
    SetScheduleWindow(name, [shower](const ScheduleLink &link) -> Form * {
        if (auto *editor = qobject_cast<frmNote *>(link.owner))
            shower(*editor, link.request);
        return nullptr;
    });
}
