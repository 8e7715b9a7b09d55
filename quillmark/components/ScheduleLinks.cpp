#include "quillmark/components/ScheduleLinks.h"

#include <QHash>

namespace {

QHash<QString, ScheduleWindowOpener> &openers()
{
    static QHash<QString, ScheduleWindowOpener> all;
    return all;
}

} // namespace

ScheduleWindowOpener SetScheduleWindow(const QString &name, ScheduleWindowOpener opener)
{
    ScheduleWindowOpener before = openers().value(name);
    if (opener)
        openers().insert(name, std::move(opener));
    else
        openers().remove(name);
    return before;
}

Form *OpenScheduleWindow(const QString &name, const ScheduleLink &link)
{
    const auto it = openers().constFind(name);
    return it == openers().constEnd() ? nullptr : it.value()(link);
}

bool HasScheduleWindow(const QString &name)
{
    return openers().contains(name);
}
