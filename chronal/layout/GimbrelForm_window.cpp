#include "chronal/layout/GimbrelForm.h"

#include "chronal/layout/FormShapes.h"
#include "chronal/layout/TrayIcon.h"
#include "platform/forms/Form.h"

#include <algorithm>

// --- styles and order

void GimbrelForm::setBorderStyle(int style)
{
    m_frame.borderStyle = style;
    ApplyStyle();
    Resize(true);
}

void GimbrelForm::setFrameOption(bool FrameOptions::*option, bool on)
{
    m_frame.*option = on;
    ApplyStyle();
}

void GimbrelForm::ApplyStyle()
{
    SetStyle(m_frame.borderStyle, m_frame.clipControls, m_frame.controlBox, m_frame.maxButton, m_frame.minButton,
             m_frame.showInTaskbar, m_frame.whatsThisButton);
}

void GimbrelForm::SetStyle(int BorderStyle, bool ClipControls, bool ControlBox, bool MaxButton, bool MinButton,
                           bool ShowInTaskbar, bool WhatsThisButton)
{
    if (!m_form)
        return;
    m_appliedStyle = WindowStyleFor(BorderStyle, ClipControls, ControlBox, MaxButton, MinButton, ShowInTaskbar,
                                    WhatsThisButton, m_formWhatsThis, m_form->isVisible());
    ApplyWindowFlags(*m_form, WindowFlagsFor(m_appliedStyle, m_isTopMost));
}

void GimbrelForm::setIsTop(bool on)
{
    m_isTop = on;
    if (on && m_form)
        BringToTop(*m_form);
}

void GimbrelForm::setIsTopMost(bool on)
{
    m_isTopMost = on;
    ApplyStyle();
}

int GimbrelForm::CurrentWindowState() const
{
    return m_form ? WindowStateNumber(*m_form) : kWindowNormal;
}

// --- shapes

void GimbrelForm::MakeRound(int Radius)
{
    Q_UNUSED(Radius)
    m_form->setMask(RoundShape(m_form->rect()));
}

void GimbrelForm::MakeXParent(int Level)
{
    if (m_osVersion.Major < 5)
        return;
    m_form->setWindowOpacity(std::clamp(Level, 0, 255) / 255.0);
}

void GimbrelForm::MakeGlass()
{
    m_form->setMask(GlassShape(*m_form));
}

// --- the notification area

bool GimbrelForm::HideInTray()
{
    if (CurrentWindowState() != kWindowMinimised || !m_minToSysTray)
        return false;
    if (m_trayID == 0)
        m_trayID = AddTrayIcon(this, QStringLiteral("Show ") + m_form->Caption());
    m_form->hide();
    return true;
}

void GimbrelForm::TrayEvent(int TrayID, int Action)
{
    if (Action == WM_LBUTTONDOWN && m_form) {
        m_minToSysTray = false;
        setNoResize(true);
        m_form->show();
        SetWindowStateNumber(*m_form, kWindowNormal);
        setIsTop(true);
        if (m_trayID > 0)
            m_trayID = RemoveTrayIcon(m_trayID, true);
        m_minToSysTray = true;
        setNoResize(false);
    }
    emit TrayEventRaised(TrayID, Action);
}
