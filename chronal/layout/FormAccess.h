#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

class GimbrelCtrl;
class QAbstractButton;
class QLabel;
class QWidget;
class StatusBar;
class StatusBarPanel;

// The access controls of a wrapped window, which open its options menu: an access button, an
// access picture box, an access image and a status bar with a panel keyed "Access". The picture
// box and the image show StarUp at rest and StarDown while the menu is open; the picture box
// also opens it on any key and draws its focus rectangle while it has the focus.
class FormAccess : public QObject
{
    Q_OBJECT

public:
    // The tooltip of the access panel, and the end of the zoom tip.
    static const QString &AccessTip();

    // Takes the control wrapped by `wrapper` when it is an access control (a later one of a kind
    // replaces an earlier one); true when it was one. A status bar is one when a panel's key is
    // "Access" in any letter case.
    bool take(GimbrelCtrl &wrapper);
    // The access picture box's wrapper, which the form wrapper holds even when it is not resizable.
    bool isPicture(const GimbrelCtrl *wrapper) const { return wrapper && wrapper == m_picture; }
    // Connects the controls taken to menuWanted and gives the picture box and the image StarUp.
    void hook();
    // The zoom on the access controls: the status text in the access panel, the zoom tip as the
    // tooltip of the image, the picture box and the button.
    void showZoom(const QString &statusText, const QString &tip);
    // Lets go of every control; none of them opens the menu any more.
    void clear();

    // The pictures the access picture box and image share, loaded with the first of them.
    static QPixmap StarUp();
    static QPixmap StarDown();

signals:
    // An access control asks for the menu, to be shown clear of anchor when one is given. The
    // control's picture returns to rest when the handler is done.
    void menuWanted(QWidget *anchor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openFromPicture();

    QPointer<QAbstractButton> m_button;
    GimbrelCtrl *m_picture = nullptr;
    QPointer<QLabel> m_image;
    QPointer<StatusBar> m_bar;
    StatusBarPanel *m_panel = nullptr;
};
