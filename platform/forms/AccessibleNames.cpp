#include "platform/forms/AccessibleNames.h"

#include "platform/forms/ImageLabel.h"
#include "platform/forms/KeyboardConventions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

// A caption as it is heard: without its access-key marks and line breaks.
QString heardText(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                out += caption.at(++i);
            continue;
        }
        out += caption.at(i);
    }
    return out.simplified();
}

// A label's text as the name of the control after it: "First Name:" names "First Name".
QString labelName(const QString &caption)
{
    QString name = heardText(caption);
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

class PictureButton : public QAccessibleWidget
{
public:
    explicit PictureButton(QWidget *picture) : QAccessibleWidget(picture, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        if (const auto *label = qobject_cast<const QLabel *>(widget()); label && !heardText(label->text()).isEmpty())
            return heardText(label->text());
        if (!widget()->toolTip().isEmpty())
            return widget()->toolTip();
        return widget()->property("PictureName").toString();
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const bool usable = KeyboardButtonUsable(widget());
        s.focusable = usable;
        if (!usable)
            s.disabled = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (KeyboardButtonUsable(widget()))
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            PressKeyboardButton(widget());
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// A combo box named as other controls are (Qt names one by its value on this platform).
class NamedComboBox : public QAccessibleWidget
{
public:
    explicit NamedComboBox(QWidget *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *box = static_cast<const QComboBox *>(widget());
        if (t == QAccessible::Value)
            return box->currentText();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && !widget()->toolTip().isEmpty())
            return widget()->toolTip();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(showMenuAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        auto *box = static_cast<QComboBox *>(widget());
        if (actionName == showMenuAction())
            box->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *controlInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (IsKeyboardButton(widget))
        return new PictureButton(widget);
    if (className == QLatin1String("QComboBox"))
        return new NamedComboBox(widget);
    return nullptr;
}

// A part of a compound control (a date picker's text box, a grid's scroll bars), named by Qt.
bool isPartOfAControl(const QWidget *widget, const QWidget *window)
{
    if (widget->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up)
            || qobject_cast<const QCalendarWidget *>(up) || qobject_cast<const QAbstractScrollArea *>(up)
            || qobject_cast<const QTabBar *>(up))
            return true;
    return false;
}

bool takesTheFocus(const QWidget *widget)
{
    return IsKeyboardButton(widget) || (widget->focusPolicy() & Qt::TabFocus);
}

bool isCaptioned(const QWidget *widget)
{
    return IsKeyboardButton(widget) || qobject_cast<const QAbstractButton *>(widget);
}

bool overlapsVertically(const QRect &a, const QRect &b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

bool overlapsHorizontally(const QRect &a, const QRect &b)
{
    return a.left() < b.right() && b.left() < a.right();
}

// A caption that can name the control after it: a label's (not a picture's), or an option
// button's or a check box's ("Single Date" before its date box).
QString captionOf(const QWidget *w)
{
    if (w->isHidden() || IsKeyboardButton(w))
        return {};
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return IsImageLabel(label) ? QString() : labelName(label->text());
    if (qobject_cast<const QRadioButton *>(w) || qobject_cast<const QCheckBox *>(w))
        return labelName(static_cast<const QAbstractButton *>(w)->text());
    return {};
}

// Where a control stands: a compound control's part that holds its focus stands where the
// compound control does.
const QWidget *placeOf(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    return parent && parent->focusProxy() == control && !parent->isWindow() ? parent : control;
}

// The caption standing before control: the nearest on its left in the same row or the nearest
// just above it, whichever is nearer. Unless throughOthers, no other control may stand between the two, and the
// caption must be close by.
QString labelBefore(const QWidget *control, const QList<QWidget *> &controls, bool throughOthers = false)
{
    const QWidget *placed = placeOf(control);
    const QWidget *parent = placed->parentWidget();
    if (!parent)
        return {};
    constexpr int kSlack = 4;      // pixels a caption may reach into its control
    constexpr int kMostAbove = 40; // pixels between a caption above and its control
    constexpr int kMostLeft = 240; // pixels between a caption on the left and its control
    const QRect c = placed->geometry();
    const QWidget *left = nullptr;
    const QWidget *above = nullptr;
    int leftGap = throughOthers ? INT_MAX : kMostLeft + 1;
    int aboveGap = kMostAbove + 1;
    const QList<QWidget *> siblings = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *w : siblings) {
        if (w == placed || captionOf(w).isEmpty())
            continue;
        const QRect l = w->geometry();
        // On the left, a caption stands in the control's first line, not beside a lower part of a
        // tall list.
        if (overlapsVertically(l, c) && l.top() <= c.top() + l.height() / 2 && l.right() <= c.left() + kSlack) {
            if (c.left() - l.right() < leftGap) {
                leftGap = c.left() - l.right();
                left = w;
            }
        } else if (!throughOthers && overlapsHorizontally(l, c) && l.bottom() <= c.top() + kSlack
                   && c.top() - l.bottom() < aboveGap) {
            aboveGap = c.top() - l.bottom();
            above = w;
        }
    }
    auto between = [&](const QWidget *caption, bool onTheLeft) {
        if (throughOthers)
            return false;
        const QRect l = caption->geometry();
        for (const QWidget *other : controls) {
            other = placeOf(other);
            if (other == placed || other == caption || other->parentWidget() != parent || other->isHidden())
                continue;
            const QRect o = other->geometry();
            if (onTheLeft
                    ? (overlapsVertically(o, c) && o.left() >= l.right() - kSlack && o.right() <= c.left() + kSlack)
                    : (overlapsHorizontally(o, c) && o.top() >= l.bottom() - kSlack && o.bottom() <= c.top() + kSlack))
                return true;
        }
        return false;
    };
    if (left && between(left, true))
        left = nullptr;
    if (above && between(above, false))
        above = nullptr;
    // The nearer of the two names the control.
    if (left && (!above || leftGap <= aboveGap))
        return captionOf(left);
    return above ? captionOf(above) : QString();
}

bool hasLetters(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetter(); });
}

const QGroupBox *frameOf(const QWidget *control, const QWidget *window)
{
    for (const QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
        if (const auto *frame = qobject_cast<const QGroupBox *>(up))
            return frame;
    return nullptr;
}

// The caption of the frame a control lies in, when it says something ("2." does not).
QString frameCaption(const QWidget *control, const QWidget *window)
{
    const QGroupBox *frame = frameOf(control, window);
    const QString caption = frame ? labelName(frame->title()) : QString();
    return hasLetters(caption) ? caption : QString();
}

QString heardName(QWidget *control)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

int heardRole(QWidget *control)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    return face ? int(face->role()) : -1;
}

} // namespace

void InstallAccessibleControls()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QAccessible::installFactory(&controlInterface);
}

void NameControlsForScreenReaders(QWidget *window)
{
    InstallAccessibleControls();
    QList<QWidget *> controls;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all)
        if (w->window() == window && takesTheFocus(w) && !isPartOfAControl(w, window))
            controls.append(w);

    // Each control by its own kind's rule.
    for (QWidget *w : std::as_const(controls)) {
        if (!w->accessibleName().isEmpty())
            continue;
        if (isCaptioned(w)) {
            const auto *button = qobject_cast<const QAbstractButton *>(w);
            if (button && heardText(button->text()).isEmpty() && !w->toolTip().isEmpty())
                w->setAccessibleName(w->toolTip());
            continue;
        }
        // A frame around one such control alone ("History" around its grid) is its label.
        QString name = labelBefore(w, controls);
        if (name.isEmpty() && frameOf(w, window)) {
            const auto inTheFrame = std::count_if(controls.cbegin(), controls.cend(), [&](const QWidget *other) {
                return !isCaptioned(other) && frameOf(other, window) == frameOf(w, window);
            });
            if (inTheFrame == 1)
                name = frameCaption(w, window);
        }
        if (name.isEmpty())
            name = w->toolTip();
        if (name.isEmpty())
            name = frameCaption(w, window);
        if (!name.isEmpty())
            w->setAccessibleName(name);
    }

    // Controls heard alike told apart by their frames, else by their tool tips.
    QHash<QPair<QString, int>, QList<QWidget *>> alike;
    for (QWidget *w : std::as_const(controls)) {
        const QString name = heardName(w);
        if (!name.isEmpty())
            alike[{name, heardRole(w)}].append(w);
    }
    for (auto group = alike.cbegin(); group != alike.cend(); ++group) {
        const QList<QWidget *> &same = group.value();
        if (same.size() < 2)
            continue;
        auto uniqueIn = [&same](const QString &text, auto of) {
            if (text.isEmpty())
                return false;
            int count = 0;
            for (QWidget *w : same)
                count += of(w) == text ? 1 : 0;
            return count == 1;
        };
        auto rowOf = [&controls](QWidget *w) { return labelBefore(w, controls, true); };
        auto frameOf = [window](QWidget *w) { return frameCaption(w, window); };
        auto tipOf = [](QWidget *w) { return w->toolTip(); };
        for (QWidget *w : same) {
            QString apart;
            for (const auto &of : {std::function<QString(QWidget *)>(rowOf), std::function<QString(QWidget *)>(frameOf),
                                   std::function<QString(QWidget *)>(tipOf)})
                if (uniqueIn(of(w), of)) {
                    apart = of(w);
                    break;
                }
            if (!apart.isEmpty() && apart != group.key().first)
                w->setAccessibleName(group.key().first + QStringLiteral(" (") + apart + QLatin1Char(')'));
        }
    }
}
