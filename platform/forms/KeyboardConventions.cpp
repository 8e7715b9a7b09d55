#include "platform/forms/KeyboardConventions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// The focus mark: a ring around the control with the focus, lying under the control so only the
// ring shows; dashes of black on white read on every background.
class FocusMark : public QFocusFrame
{
public:
    FocusMark() { setObjectName(QString()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QPen pen(Qt::black);
        pen.setWidth(2);
        pen.setDashPattern({2.0, 2.0});
        p.setPen(pen);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

bool isTextBox(QObject *object)
{
    return qobject_cast<QTextEdit *>(object) || qobject_cast<QPlainTextEdit *>(object);
}

void letTabChangeFocus(QObject *object)
{
    if (auto *text = qobject_cast<QTextEdit *>(object))
        text->setTabChangesFocus(true);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(object))
        plain->setTabChangesFocus(true);
}

// A command button, as against a check box or an option button (Enter on those belongs to the
// window's default button).
bool isCommandButton(QObject *object)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    return button && !qobject_cast<QCheckBox *>(object) && !qobject_cast<QRadioButton *>(object);
}

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && !(key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
}

class Conventions : public QObject
{
public:
    explicit Conventions(QObject *parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { markFocus(now); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // The mark shows while the keyboard is in use, as Windows shows its focus cues.
            if (!m_keyboardInUse) {
                m_keyboardInUse = true;
                markFocus(QApplication::focusWidget());
            }
            return keyPress(watched, static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonPress:
            if (m_keyboardInUse) {
                m_keyboardInUse = false;
                markFocus(nullptr);
            }
            return false;
        case QEvent::FocusIn:
            focusIn(watched);
            return false;
        default:
            return false;
        }
    }

private:
    bool keyPress(QObject *watched, QKeyEvent *key)
    {
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && isTextBox(watched)) {
            letTabChangeFocus(watched);
            if (key->modifiers() & Qt::ControlModifier) {
                // Ctrl+Tab moves on as Tab does.
                QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier);
                QCoreApplication::sendEvent(watched, &plain);
                return true;
            }
            return false;
        }
        if (isEnter(key) && isCommandButton(watched)) {
            auto *button = static_cast<QAbstractButton *>(watched);
            if (button->isEnabled() && button->isVisible() && button->hasFocus()) {
                button->click();
                return true;
            }
        }
        return false;
    }

    static void focusIn(QObject *watched)
    {
        letTabChangeFocus(watched);
        // A list that gets the focus with no current entry keeps none: Qt would make its first
        // entry current, which a window takes for the user's pick.
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        if (view && view->selectionModel() && !view->currentIndex().isValid()
            && !view->selectionModel()->hasSelection())
            view->setCurrentIndex(QModelIndex());
    }

    void markFocus(QWidget *now)
    {
        if (!m_keyboardInUse || !now || now->isWindow() || !now->parentWidget()) {
            if (m_mark)
                m_mark->setWidget(nullptr);
            return;
        }
        if (!m_mark)
            m_mark = new FocusMark;
        m_mark->setWidget(now);
    }

    QPointer<FocusMark> m_mark;
    bool m_keyboardInUse = false;
};

class KeyboardButton : public QObject
{
public:
    KeyboardButton(QWidget *picture, std::function<void()> press) : QObject(picture), m_press(std::move(press))
    {
        setObjectName(QString::fromLatin1(kButtonName));
        picture->setFocusPolicy(Qt::TabFocus);
        picture->installEventFilter(this);
    }

    static constexpr const char *kButtonName = "qm_keyboard_button";

    static KeyboardButton *of(const QWidget *picture)
    {
        return picture
                   ? picture->findChild<KeyboardButton *>(QString::fromLatin1(kButtonName), Qt::FindDirectChildrenOnly)
                   : nullptr;
    }

    void press()
    {
        if (m_usable && m_press)
            m_press();
    }

    bool usable() const { return m_usable; }
    void setUsable(QWidget *picture, bool usable)
    {
        m_usable = usable;
        picture->setFocusPolicy(usable ? Qt::TabFocus : Qt::NoFocus);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (key->key() != Qt::Key_Space && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (!key->isAutoRepeat())
            press();
        return true;
    }

private:
    std::function<void()> m_press;
    bool m_usable = true;
};

} // namespace

void InstallKeyboardConventions()
{
    static QPointer<Conventions> installed;
    if (installed || !qApp)
        return;
    installed = new Conventions(qApp);
    qApp->installEventFilter(installed);
}

void MakeKeyboardButton(QWidget *picture, std::function<void()> press)
{
    new KeyboardButton(picture, std::move(press));
}

void SetKeyboardButtonUsable(QWidget *picture, bool usable)
{
    if (KeyboardButton *button = KeyboardButton::of(picture))
        button->setUsable(picture, usable);
}

bool KeyboardButtonUsable(const QWidget *picture)
{
    const KeyboardButton *button = KeyboardButton::of(picture);
    return button && button->usable();
}

bool IsKeyboardButton(const QWidget *picture)
{
    return KeyboardButton::of(picture) != nullptr;
}

void PressKeyboardButton(QWidget *picture)
{
    if (KeyboardButton *button = KeyboardButton::of(picture))
        button->press();
}
