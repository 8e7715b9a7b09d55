#include "reminder/ModMain.h"

#include "platform/files/TextFile.h"
#include "platform/forms/ImageLabel.h"
#include "platform/forms/VbColor.h"
#include "platform/grid/FlexGrid.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/Skins.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QWidget>

void SetTopMost(QWidget &window, bool onTop)
{
    if (window.testAttribute(Qt::WA_WState_Created) && bool(window.windowFlags() & Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool visible = window.isVisible();
    const QRect geometry = window.geometry();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) {
        window.setGeometry(geometry);
        window.show();
    }
}

QString ReadWholeFile(const QString &path)
{
    FileError error;
    const auto text = ReadTextFile(path, &error);
    if (!text)
        throw VbError(error.number, error.description);
    return *text;
}

namespace {

bool hasBackColor(const QWidget &control)
{
    if (auto *label = qobject_cast<const QLabel *>(&control))
        return !IsImageLabel(label);
    return !qobject_cast<const QAbstractScrollArea *>(&control);
}

} // namespace

void ApplySkinToForm(QWidget &form, const QString &skinName)
{
    const std::uint32_t light = SkinColToLong(skinName, false);
    SetBackColor(form, light);
    const QList<QWidget *> controls = form.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (name.contains(QLatin1String("Grid"))) {
            if (auto *grid = qobject_cast<FlexGrid *>(control))
                grid->setBackColorFixed(SkinColToLong(skinName, true));
        } else if (!name.contains(QLatin1String("txt")) && !name.contains(QLatin1String("cmb"))
                   && !name.contains(QLatin1String("lst"))) {
            if (hasBackColor(*control))
                SetBackColor(*control, light);
        }
    }
}

QString HourTo12Hr(int hour)
{
    return QString::number(hour > 12 ? hour - 12 : hour);
}
