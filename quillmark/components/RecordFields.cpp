#include "quillmark/components/RecordFields.h"

#include "platform/forms/VbColor.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/ModVariables.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

class SelectAllFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        // After the focus change has placed the cursor.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        else if (auto *text = qobject_cast<QPlainTextEdit *>(watched))
            QTimer::singleShot(0, text, [text] { text->selectAll(); });
        return false;
    }
};

} // namespace

void MakeRecordHeading(QLineEdit &heading)
{
    heading.setAlignment(Qt::AlignCenter);
    heading.setReadOnly(true);
    heading.setFocusPolicy(Qt::NoFocus);
    heading.setStyleSheet(QStringLiteral("QLineEdit { background: yellow; font: bold 12pt; }"));
}

void ShowCaptionsEnabled(const ControlArray<QLabel> &captions, bool on)
{
    for (int i : captions.indexes()) {
        QLabel *caption = captions(i);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText,
                         on ? QColor(Qt::black) : palette.color(QPalette::Disabled, QPalette::Text));
        caption->setPalette(palette);
    }
}

bool MayEditRecords()
{
    if (gintUserPermission > 3) {
        MsgBox(QStringLiteral("You only have permission view data."), vbInformation);
        return false;
    }
    return true;
}

void ShowRecordStatus(QLabel &status, QString &prefix, bool active)
{
    status.setText(active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
    QPalette palette = status.palette();
    palette.setColor(QPalette::WindowText, VbColor(active ? 0x0000C000u : 0x000000FFu));
    status.setPalette(palette);
    prefix = active ? QStringLiteral("De") : QString();
}

void SelectAllOnFocus(QLineEdit &box)
{
    box.installEventFilter(new SelectAllFilter(&box));
}

void SelectAllOnFocus(QPlainTextEdit &box)
{
    box.installEventFilter(new SelectAllFilter(&box));
}
