#include "quillmark/components/AttachmentList.h"

#include <QListWidget>

QString AttachmentListText(const QListWidget &lstAttach)
{
    QString text;
    for (int i = 0; i < lstAttach.count(); ++i)
        text += QStringLiteral("**_**") + lstAttach.item(i)->text();
    if (!text.isEmpty())
        text.remove(0, 5);
    return text;
}
