#pragma once

#include <QAction>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

class QActionGroup;
class QMenu;
class QWidget;

// The errors the pop-up menu classes raise to their callers.
constexpr int MenuErrNotConstructed = int(0x80040065u);         // "Menu has not yet been constructed"
constexpr int MenuErrAlreadyConstructed = int(0x80040066u);     // "Menu has already been constructed"
constexpr int MenuErrNoWindowHandle = int(0x80040067u);         // "Can't Find Window Handle"
constexpr int MenuErrItemAlreadyConstructed = int(0x80040068u); // "Menu Item has already been constructed"

// An error of the menu classes: its number, the class that raised it and its description.
class MenuError : public std::runtime_error
{
public:
    MenuError(int number, const QString &source, const QString &description);
    int number() const { return m_number; }
    QString source() const { return m_source; }
    QString description() const { return m_description; }

private:
    int m_number;
    QString m_source;
    QString m_description;
};

// Throws the MenuError of that number.
[[noreturn]] void RaiseMenuError(int Number);

// The program-wide counter the automatic item IDs come from: 0 until the first menu item.
int LastMenuItemID();
// Puts the counter back (a test that must start as a fresh program does).
void SetLastMenuItemID(int id);

// How a menu is shown: the menu, the screen position in pixels and the rectangle it must keep
// clear of (empty for none); returns the action chosen, or null when the menu was dismissed.
// Tests replace it to choose an entry without a user.
using MenuRunner = std::function<QAction *(QMenu &menu, const QPoint &pos, const QRect &exclude)>;
// Replaces the runner; an empty function puts the interactive one back.
void SetMenuRunner(MenuRunner runner);

// The ID a menu action stands for (0 for none).
int MenuActionID(const QAction *action);

// One entry of a GimbrelMenu: a choice, a separator or the entry that opens a submenu. Until
// one of the Construct operations binds it to a menu, every other member raises
// MenuErrNoWindowHandle.
class GimbrelMenuItem : public QObject
{
    Q_OBJECT

public:
    GimbrelMenuItem();
    ~GimbrelMenuItem() override;

    void ConstructChoice(QMenu *MenuHnd, int ID, const QString &Caption, bool BreakBefore);
    void ConstructSeparator(QMenu *MenuHnd, int ID);
    void ConstructSubMenu(QMenu *MenuHnd, int ID, class GimbrelMenu &SubMenu, bool BreakBefore);

    void Click();
    QMenu *MenuHnd() const;
    int ItemType() const;
    QString Caption() const;
    void setCaption(const QString &caption);
    // Shown after the caption, a TAB between; display only, it binds no key.
    QString Shortcut() const;
    void setShortcut(const QString &shortcut);
    QString Tag() const;
    void setTag(const QString &tag);
    int ItemData() const;
    void setItemData(int data);
    // Enabled, Checked, CheckedRadio and Visible read back the value last assigned (false
    // before); Visible changes nothing on screen.
    bool Enabled() const;
    void setEnabled(bool enabled);
    // The menu's actual default entry.
    bool Default() const;
    void setDefault(bool isDefault);
    bool Checked() const;
    void setChecked(bool checked);
    // A radio mark on this entry alone; no other entry is cleared.
    bool CheckedRadio() const;
    void setCheckedRadio(bool checked);
    bool Visible() const;
    void setVisible(bool visible);
    int ID() const;
    void setID(int id);

    QAction *action() const { return m_action; }

signals:
    // Checked is true when Checked or CheckedRadio is set.
    void Clicked(int ItemID, const QString &Caption, bool Checked);

private:
    void requireConstructed() const;
    void bind(QMenu *menu, int id, int type);
    void writeText(int id);

    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
    QActionGroup *m_radio = nullptr;
    bool m_constructed = false;
    int m_itemType = 0;
    int m_id = 0;
    QString m_caption = QStringLiteral("New Menu Item");
    QString m_shortcut;
    QString m_tag;
    int m_itemData = 0;
    bool m_checked = false;
    bool m_checkedRadio = false;
    bool m_enabled = false;
    bool m_visible = false;
};

// A pop-up menu built at run time: choices, separators and submenus appended in order, shown by
// DispPopup, which raises the chosen choice's Clicked and returns its ID.
class GimbrelMenu : public QObject
{
    Q_OBJECT

public:
    GimbrelMenu();
    ~GimbrelMenu() override;

    // The text of the entry that opens this menu inside another.
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    // The menu closes by itself when the pointer leaves it for long; stored only, as Qt's menus
    // close on a click outside them.
    bool AutoDismiss() const { return m_autoDismiss; }
    void setAutoDismiss(bool on) { m_autoDismiss = on; }
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    int ItemData() const { return m_itemData; }
    void setItemData(int data) { m_itemData = data; }

    int ItemCount() const { return int(m_choices.size()); }
    // The choice at a zero-based index; null when out of range.
    GimbrelMenuItem *MenuItem(int Index) const;
    int SubMenuCount() const { return int(m_subMenus.size()); }
    GimbrelMenu *SubMenu(int Index) const;

    // An ID of 0 or less takes the next automatic one.
    GimbrelMenuItem *AddChoice(const QString &Caption, int ID = 0, bool BreakBefore = false);
    void AddSeparator();
    // SubMenu stays its caller's and must outlive this menu's showing.
    void AddSubMenu(GimbrelMenu *SubMenu, bool BreakBefore = false);

    // Shows the menu at X, Y (screen pixels; -1 for the pointer's) clear of hCtrl's rectangle
    // grown by 4 pixels, when one is given. Returns the chosen ID, 0 when dismissed, -1 without
    // choices (nothing shown). The choice's Clicked is raised when it is an entry of this menu or
    // of one of its direct submenus.
    int DispPopup(QWidget *hCtrl = nullptr, int X = -1, int Y = -1);

    QMenu *MenuHandle() const { return m_menu; }
    // Raises Clicked on the choice with that ID; false when none has it.
    bool DispatchClick(int ID);

private:
    QMenu *m_menu;
    QString m_caption = QStringLiteral("New Menu");
    bool m_autoDismiss = true;
    QString m_tag;
    int m_itemData = 0;
    std::vector<GimbrelMenuItem *> m_choices;
    std::vector<QPointer<GimbrelMenu>> m_subMenus;
};

// The next automatic item ID; VbError 6 ("Overflow") past the largest 32-bit value.
int NextMenuItemID();
