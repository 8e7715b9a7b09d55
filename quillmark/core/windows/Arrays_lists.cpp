// The array utility that reads a list box. Built with the windows, so the core data library never
// sees a widget.

#include "quillmark/core/Arrays.h"

#include "platform/vb/VbError.h"

#include <QListWidget>
#include <QStringList>

VbArray Arrays::SelectedListItems(const QListWidget *ctrl)
{
    if (!ctrl)
        throw VbError(vbErrTypeMismatch);
    QStringList picked;
    for (int i = 0; i < ctrl->count(); ++i)
        if (ctrl->item(i)->isSelected())
            picked << ctrl->item(i)->text();
    VbArray a(0, int(picked.size()), VbArray::ElementType::String);
    for (int i = 0; i < picked.size(); ++i)
        a(i + 1) = picked[i];
    return a;
}
