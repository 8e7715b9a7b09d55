#include "quillmark/appointments/windows/NoteWindows.h"

#include <QHash>

namespace {

QHash<QString, NoteWindowShower> &showers()
{
    static QHash<QString, NoteWindowShower> all;
    return all;
}

} // namespace

NoteWindowShower SetNoteWindow(const QString &name, NoteWindowShower shower)
{
    NoteWindowShower before = showers().value(name);
    if (shower)
        showers().insert(name, std::move(shower));
    else
        showers().remove(name);
    return before;
}

void ShowNoteWindow(const QString &name, frmNote &editor, const NoteWindowRequest &request)
{
    const auto it = showers().constFind(name);
    if (it != showers().constEnd())
        it.value()(editor, request);
}

bool HasNoteWindow(const QString &name) { return showers().contains(name); }

namespace {

NoteScheduleRedraw &redrawer()
{
    static NoteScheduleRedraw redraw;
    return redraw;
}

} // namespace

NoteScheduleRedraw SetNoteScheduleRedraw(NoteScheduleRedraw redraw)
{
    NoteScheduleRedraw before = std::move(redrawer());
    redrawer() = std::move(redraw);
    return before;
}

void RedrawNoteSchedule()
{
    if (redrawer())
        redrawer()();
}
