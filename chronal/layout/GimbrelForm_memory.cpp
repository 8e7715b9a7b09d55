#include "chronal/layout/GimbrelForm.h"

#include "chronal/layout/FormMemory.h"
#include "chronal/layout/GimbrelSplit.h"
#include "chronal/layout/GimbrelStretch.h"
#include "chronal/sync/Registry.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

QSize ScreenTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen ? screen->geometry().size() : QSize(1024, 768);
    return pixels * TwipsPerPixel;
}

} // namespace

void GimbrelForm::Save(const QString &AppID)
{
    if (!m_form)
        return;
    FormMemory memory(m_registry, AppID == QLatin1String("Sync") ? m_subKey : m_registry.GetFormSubKey(m_form, AppID));
    memory.write("MinToSysTray", m_minToSysTray);
    memory.write("AutoScale", m_autoScale);
    memory.write("Remember", m_remember);
    if (!m_remember)
        return;
    const int state = CurrentWindowState();
    if (m_sizeRestored) {
        for (auto &splitter : m_splitters)
            splitter->Save(memory.key());
        for (auto &stretcher : m_stretchers)
            stretcher->Save(memory.key());
        memory.write("WindowState", state);
        memory.write("BorderStyle", m_frame.borderStyle);
        if (state == kWindowNormal) {
            memory.write("Height", float(m_form->Height()) - m_stretchHeight);
            memory.write("Width", float(m_form->Width()) - m_stretchWidth);
        }
    }
    const int startUp = m_form->StartUpPosition();
    if (m_posRestored && (startUp == vbStartUpManual || startUp == vbStartUpWindowsDefault) && state == kWindowNormal) {
        memory.write("Top", float(m_form->Top()));
        memory.write("Left", float(m_form->Left()));
    }
}

int GimbrelForm::Restore(const QString &AppID)
{
    const FormMemory memory(m_registry,
                            AppID == QLatin1String("Sync") ? m_subKey : m_registry.GetFormSubKey(m_form, AppID));
    ::Form &form = *m_form;
    m_minToSysTray = memory.read("MinToSysTray", false).toBool();
    m_remember = memory.read("Remember", true).toBool();
    if (!m_remember)
        return m_windowState;
    setAutoScale(memory.read("AutoScale", false).toBool());
    if (m_autoScale || m_frame.borderStyle == vbSizable || m_frame.borderStyle == vbSizableToolWindow) {
        m_width = std::max(memory.read("Width", float(form.Width())).toFloat(), m_minWidth);
        m_height = std::max(memory.read("Height", float(form.Height())).toFloat(), m_minHeight);
    }
    form.setWidth(int(std::lround(m_width)));
    m_width = float(form.Width());
    form.setHeight(int(std::lround(m_height)));
    m_height = float(form.Height());
    m_sizeRestored = true;

    // Qt passes no show command of the starting shortcut to the program, so the remembered
    // state is the one used.
    m_windowState = memory.read("WindowState", 0).toInt();
    SetWindowStateNumber(form, m_windowState);

    const int startUp = form.StartUpPosition();
    if (startUp == vbStartUpWindowsDefault || startUp == vbStartUpManual) {
        const QSize screen = ScreenTwips();
        m_top = FormMemory::onScreen(memory.read("Top", float(screen.height() - form.Height()) / 2).toFloat(),
                                     screen.height(), m_height);
        m_left = FormMemory::onScreen(memory.read("Left", float(screen.width() - form.Width()) / 2).toFloat(),
                                      screen.width(), m_width);
        form.setTop(int(std::lround(m_top)));
        m_top = float(form.Top());
        form.setLeft(int(std::lround(m_left)));
        m_left = float(form.Left());
        m_posRestored = true;
    }
    for (auto &splitter : m_splitters)
        splitter->Restore(memory.key());
    for (auto &stretcher : m_stretchers)
        stretcher->Restore(memory.key());
    return m_windowState;
}
