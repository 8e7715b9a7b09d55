#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class GimbrelMenu;
class GimbrelMenuItem;
class QWidget;

// What an entry of the window options menu asks for.
enum class FormOption {
    AutoScale, // auto-scale mode on or off
    Zoom80,    // the fixed zoom levels
    Zoom100,
    Zoom125,
    Zoom150,
    MinToSysTray, // minimising to the notification area on or off
    Remember,     // the layout memory on or off
};

// The state the menu's marks show.
struct FormOptionMarks
{
    bool autoScale = false;
    float scaleHorz = 1;
    float scaleVert = 1;
    bool minToSysTray = false;
    bool remember = true;
};

// The options menu of a wrapped window: "&Auto-Scale On-Screen Items When Window is Resized"
// (F2), the submenu "Select Window &Size" with the fixed levels, "Restore Window Size to &100%"
// (F3), the tray and memory toggles and "&Cancel". The shortcut texts are shown only; the keys
// are the window's.
class FormOptionsMenu : public QObject
{
    Q_OBJECT

public:
    FormOptionsMenu();
    ~FormOptionsMenu() override;

    GimbrelMenu &menu() const { return *m_menu; }

    // Marks the entries from the state and shows the menu at the pointer (clear of anchor when
    // given); the chosen entry is reported before it returns. The size whose factor both axes
    // have (rounded to two decimals) carries the radio mark; "Restore Window Size to &100%" is
    // enabled, and the default entry, only while the window is zoomed.
    void show(const FormOptionMarks &marks, QWidget *anchor);

signals:
    // An entry was chosen ("&Cancel" reports nothing). For a toggle, on is the opposite of the
    // mark it showed; for the other entries it is true.
    void chosen(FormOption option, bool on);

private:
    void reportClick(int itemID);

    std::unique_ptr<GimbrelMenu> m_sizeMenu;
    std::unique_ptr<GimbrelMenu> m_menu;
    QPointer<GimbrelMenuItem> m_autoScale, m_80, m_100, m_125, m_150, m_1to1, m_minToSysTray, m_remember, m_cancel;
};
