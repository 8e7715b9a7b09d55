#include "quillmark/schedule/ScheduleView.h"

namespace {

ScheduleViewSource &source()
{
    static ScheduleViewSource registered;
    return registered;
}

} // namespace

ScheduleView *Schedule()
{
    return source() ? source()() : nullptr;
}

ScheduleViewSource SetScheduleView(ScheduleViewSource next)
{
    ScheduleViewSource before = std::move(source());
    source() = std::move(next);
    return before;
}
