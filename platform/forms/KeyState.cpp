#include "platform/forms/KeyState.h"

#include "platform/forms/Keys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

#include <set>

namespace {

std::set<int> &heldKeys()
{
    static std::set<int> keys;
    return keys;
}

class KeyStateFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: {
            const int code = VbKeyCode(static_cast<QKeyEvent *>(event));
            if (code != 0)
                heldKeys().insert(code);
            break;
        }
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            // An auto-repeated release is followed by another press: the key is still held.
            if (!key->isAutoRepeat())
                heldKeys().erase(VbKeyCode(key));
            break;
        }
        case QEvent::ApplicationDeactivate:
            // Releases typed into another program never reach this one.
            heldKeys().clear();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

QPointer<KeyStateFilter> &installed()
{
    static QPointer<KeyStateFilter> filter;
    return filter;
}

bool isDown(int code) { return heldKeys().count(code) != 0; }

} // namespace

void InstallKeyStateFilter()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || installed())
        return;
    installed() = new KeyStateFilter(app);
    app->installEventFilter(installed());
}

bool IsKeyDown(int vbKeyCode, int vbKeyCode2, int vbKeyCode3)
{
    InstallKeyStateFilter();
    if (!isDown(vbKeyCode))
        return false;
    if (vbKeyCode2 != 0 && !isDown(vbKeyCode2))
        return false;
    if (vbKeyCode3 != 0 && !isDown(vbKeyCode3))
        return false;
    return true;
}

void setKeyDownForTests(int vbKeyCode, bool down)
{
    if (down)
        heldKeys().insert(vbKeyCode);
    else
        heldKeys().erase(vbKeyCode);
}

void releaseAllKeysForTests() { heldKeys().clear(); }
