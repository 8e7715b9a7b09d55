#include "chronal/layout/FormOptionsMenu.h"

#include "chronal/layout/GimbrelMenu.h"

#include <cmath>

FormOptionsMenu::FormOptionsMenu()
    : m_sizeMenu(std::make_unique<GimbrelMenu>()), m_menu(std::make_unique<GimbrelMenu>())
{
    m_sizeMenu->setCaption(QStringLiteral("Select Window &Size"));
    m_80 = m_sizeMenu->AddChoice(QStringLiteral("&80%"));
    m_100 = m_sizeMenu->AddChoice(QStringLiteral("&100%"));
    m_125 = m_sizeMenu->AddChoice(QStringLiteral("1&25%"));
    m_150 = m_sizeMenu->AddChoice(QStringLiteral("1&50%"));

    m_autoScale = m_menu->AddChoice(QStringLiteral("&Auto-Scale On-Screen Items When Window is Resized"));
    m_autoScale->setShortcut(QStringLiteral("F2"));
    m_menu->AddSubMenu(m_sizeMenu.get());
    m_1to1 = m_menu->AddChoice(QStringLiteral("Restore Window Size to &100%"));
    m_1to1->setShortcut(QStringLiteral("F3"));
    m_menu->AddSeparator();
    m_minToSysTray = m_menu->AddChoice(QStringLiteral("Display Icon in System &Tray when Mimimized"));
    m_remember = m_menu->AddChoice(QStringLiteral("&Recall Most Recent Window Settings Next Time Program Starts"));
    m_menu->AddSeparator();
    m_cancel = m_menu->AddChoice(QStringLiteral("&Cancel"));

    for (GimbrelMenu *menu : {m_menu.get(), m_sizeMenu.get()})
        for (int i = 0; i < menu->ItemCount(); ++i)
            connect(menu->MenuItem(i), &GimbrelMenuItem::Clicked, this,
                    [this](int id, const QString &, bool) { reportClick(id); });
}

FormOptionsMenu::~FormOptionsMenu() = default;

void FormOptionsMenu::show(const FormOptionMarks &marks, QWidget *anchor)
{
    m_autoScale->setChecked(marks.autoScale);
    for (GimbrelMenuItem *item : {m_80.data(), m_100.data(), m_125.data(), m_150.data()})
        item->setCheckedRadio(false);
    const float h = std::round(marks.scaleHorz * 100) / 100;
    const float v = std::round(marks.scaleVert * 100) / 100;
    if (h == v) {
        if (h == 0.8f)
            m_80->setCheckedRadio(true);
        else if (h == 1.0f)
            m_100->setCheckedRadio(true);
        else if (h == 1.25f)
            m_125->setCheckedRadio(true);
        else if (h == 1.5f)
            m_150->setCheckedRadio(true);
    }
    const bool zoomed = h != 1.0f || v != 1.0f;
    m_1to1->setEnabled(zoomed);
    m_1to1->setDefault(zoomed);
    m_minToSysTray->setChecked(marks.minToSysTray);
    m_remember->setChecked(marks.remember);
    m_menu->DispPopup(anchor, -1, -1);
}

void FormOptionsMenu::reportClick(int itemID)
{
    auto is = [itemID](const QPointer<GimbrelMenuItem> &item) { return item && item->ID() == itemID; };
    if (is(m_autoScale))
        emit chosen(FormOption::AutoScale, !m_autoScale->Checked());
    else if (is(m_80))
        emit chosen(FormOption::Zoom80, true);
    else if (is(m_100) || is(m_1to1))
        emit chosen(FormOption::Zoom100, true);
    else if (is(m_125))
        emit chosen(FormOption::Zoom125, true);
    else if (is(m_150))
        emit chosen(FormOption::Zoom150, true);
    else if (is(m_minToSysTray))
        emit chosen(FormOption::MinToSysTray, !m_minToSysTray->Checked());
    else if (is(m_remember))
        emit chosen(FormOption::Remember, !m_remember->Checked());
}
