#include "chronal/layout/FormAccess.h"

#include "chronal/layout/GimbrelCtrl.h"
#include "chronal/sync/Resources.h"
#include "platform/forms/Keys.h"
#include "platform/forms/StatusBar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

QPixmap &SharedStarUp()
{
    static QPixmap picture;
    return picture;
}

QPixmap &SharedStarDown()
{
    static QPixmap picture;
    return picture;
}

// A picture that cannot be loaded stays empty.
void LoadSharedPictures()
{
    if (!SharedStarUp().isNull())
        return;
    SharedStarUp() = LoadIconPicture(QStringLiteral("STAR-UP"), -99);
    SharedStarDown() = LoadIconPicture(QStringLiteral("STAR-DOWN"), -99);
}

} // namespace

const QString &FormAccess::AccessTip()
{
    static const QString tip = QStringLiteral("Click Here to Adjust Window Options");
    return tip;
}

QPixmap FormAccess::StarUp()
{
    return SharedStarUp();
}

QPixmap FormAccess::StarDown()
{
    return SharedStarDown();
}

bool FormAccess::take(GimbrelCtrl &wrapper)
{
    QObject *control = wrapper.ctrl();
    if (wrapper.IsAccessButton()) {
        m_button = qobject_cast<QAbstractButton *>(control);
        return true;
    }
    if (wrapper.IsAccessPictureBox()) {
        m_picture = &wrapper;
        LoadSharedPictures();
        return true;
    }
    if (wrapper.IsAccessImage()) {
        m_image = qobject_cast<QLabel *>(control);
        LoadSharedPictures();
        return true;
    }
    if (!wrapper.IsStatusBar())
        return false;
    auto *bar = qobject_cast<StatusBar *>(control);
    if (!bar)
        return false;
    for (int i = 1; i <= bar->PanelCount(); ++i) {
        StatusBarPanel &panel = bar->Panels(i);
        if (panel.Key().compare(QLatin1String("Access"), Qt::CaseInsensitive) == 0) {
            m_bar = bar;
            m_panel = &panel;
            panel.setToolTipText(AccessTip());
            return true;
        }
    }
    return false;
}

void FormAccess::hook()
{
    if (m_button)
        connect(m_button, &QAbstractButton::clicked, this, [this] { emit menuWanted(m_button); });
    if (m_picture) {
        m_picture->setPicture(StarUp());
        connect(m_picture, &GimbrelCtrl::MouseDown, this, [this](int &Button, int &, float &, float &) {
            if (Button == vbLeftButton)
                openFromPicture();
        });
        connect(m_picture, &GimbrelCtrl::KeyDown, this, [this](int &, int &) { openFromPicture(); });
        connect(m_picture, &GimbrelCtrl::GotFocus, this, [this] { m_picture->DrawFocusRect(); });
        connect(m_picture, &GimbrelCtrl::LostFocus, this, [this] {
            if (m_picture->HasFocusRect())
                m_picture->DrawFocusRect();
        });
    }
    if (m_image) {
        m_image->setPixmap(StarUp());
        m_image->installEventFilter(this);
    }
    if (m_bar) {
        connect(m_bar, &StatusBar::PanelClick, this, [this](StatusBarPanel &panel) {
            if (m_panel && panel.Text() == m_panel->Text())
                emit menuWanted(nullptr);
        });
    }
}

void FormAccess::openFromPicture()
{
    m_picture->setPicture(StarDown());
    emit menuWanted(m_picture->hWnd());
    if (m_picture)
        m_picture->setPicture(StarUp());
}

void FormAccess::showZoom(const QString &statusText, const QString &tip)
{
    if (m_panel)
        m_panel->setText(statusText);
    if (m_image)
        m_image->setToolTip(tip);
    if (m_picture)
        m_picture->setToolTipText(tip);
    if (m_button)
        m_button->setToolTip(tip);
}

void FormAccess::clear()
{
    if (m_button)
        disconnect(m_button, nullptr, this, nullptr);
    if (m_picture)
        disconnect(m_picture, nullptr, this, nullptr);
    if (m_image)
        m_image->removeEventFilter(this);
    if (m_bar)
        disconnect(m_bar, nullptr, this, nullptr);
    m_button = nullptr;
    m_picture = nullptr;
    m_image = nullptr;
    m_bar = nullptr;
    m_panel = nullptr;
}

bool FormAccess::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_image || watched != m_image || event->type() != QEvent::MouseButtonPress)
        return false;
    if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    m_image->setPixmap(StarDown());
    emit menuWanted(nullptr);
    if (m_image)
        m_image->setPixmap(StarUp());
    return true;
}
