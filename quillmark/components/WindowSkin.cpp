#include "quillmark/components/WindowSkin.h"

#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/ImageLabel.h"
#include "platform/forms/TextContrast.h"
#include "platform/forms/VbColor.h"
#include "platform/grid/FlexGrid.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/Skins.h"

#include <QAbstractScrollArea>
#include <QCalendarWidget>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace {

// Loads a picture of the current skin into the image control `controlName`; passed over when the
// window has no such control or the picture is missing or unreadable.
void loadSkinPicture(QWidget &form, const QString &controlName, const QString &fileName)
{
    auto *image = form.findChild<QLabel *>(controlName);
    if (!image || gstrSkin.isEmpty())
        return;
    const QString path = ResolveFileName(ProgramFolder(), QStringLiteral("Skins/") + gstrSkin + '/' + fileName);
    QPixmap picture;
    if (!picture.load(path))
        return;
    image->setPixmap(picture);
}

// Whether a control has a back colour of its own. Images (a label that shows a picture), text and
// browser panes and the month view have none that the skins set.
bool hasBackColor(const QWidget &control)
{
    if (auto *label = qobject_cast<const QLabel *>(&control))
        return !IsImageLabel(label);
    if (qobject_cast<const QAbstractScrollArea *>(&control) || qobject_cast<const QCalendarWidget *>(&control))
        return false;
    return true;
}

} // namespace

void ApplySkinToControl(QWidget &control, std::uint32_t color)
{
    const QString name = control.objectName();
    if (name.contains(QLatin1String("Grid"))) {
        if (auto *grid = qobject_cast<FlexGrid *>(&control))
            grid->setBackColorFixed(SkinColToLong(gstrSkin, true));
        return;
    }
    if (name.contains(QLatin1String("txt")) || name.contains(QLatin1String("cmb"))
        || name.contains(QLatin1String("lst")))
        return;
    if (hasBackColor(control))
        SetBackColor(control, color);
}

void SetSkin(QWidget &form)
{
    const std::uint32_t light = SkinColToLong(gstrSkin, false);
    loadSkinPicture(form, QStringLiteral("imaTB"), QStringLiteral("header.gif"));
    loadSkinPicture(form, QStringLiteral("ImaCalBg"), QStringLiteral("LeftBg.gif"));
    SetBackColor(form, light);
    // The window's controls, in the order they were made; the parts Qt adds inside a control
    // (viewports, scroll bars) have no name of the program's and are not controls of the window.
    const QList<QWidget *> controls = form.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        ApplySkinToControl(*control, light);
    }
}

void MarkEditableHeading(FlexGrid &grid, int col)
{
    const int row = grid.Row();
    const int current = grid.Col();
    grid.setRow(0);
    grid.setCol(col);
    const QColor text =
        ReadableOn(VbColor(grid.BackColorFixed()), VbColor(SkinColToLong(gstrSkin, false)));
    grid.setCellForeColor(ToVbColor(text));
    grid.setCellFontBold(true);
    grid.setRow(row);
    grid.setCol(current);
}
