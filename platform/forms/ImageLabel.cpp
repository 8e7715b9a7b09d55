#include "platform/forms/ImageLabel.h"

#include <QLabel>
#include <QVariant>

bool IsImageLabel(const QLabel *label)
{
    return !label->pixmap().isNull() || label->property("IsImage").toBool();
}
