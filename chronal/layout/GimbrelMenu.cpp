#include "chronal/layout/GimbrelMenu.h"

#include "platform/vb/VbError.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include <limits>

namespace {

int s_lastMenuItemID = 0;
MenuRunner s_runner;

constexpr int kChoice = 0;
constexpr int kSeparator = 1;
constexpr int kSubMenu = 2;

// Where a menu of that size goes at pos so that it stays on the screen and off exclude: below
// the rectangle, else above it, else to its right.
QPoint ClearOf(const QPoint &pos, const QSize &size, const QRect &exclude)
{
    if (exclude.isEmpty() || !QRect(pos, size).intersects(exclude))
        return pos;
    const QScreen *screen = QGuiApplication::screenAt(pos);
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    if (exclude.bottom() + 1 + size.height() <= area.bottom() + 1)
        return {pos.x(), exclude.bottom() + 1};
    if (exclude.top() - size.height() >= area.top())
        return {pos.x(), exclude.top() - size.height()};
    return {exclude.right() + 1, pos.y()};
}

QAction *RunInteractively(QMenu &menu, const QPoint &pos, const QRect &exclude)
{
    return menu.exec(ClearOf(pos, menu.sizeHint(), exclude));
}

} // namespace

MenuError::MenuError(int number, const QString &source, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_source(source), m_description(description)
{}

void RaiseMenuError(int Number)
{
    const QString menu = QStringLiteral("GimbrelMenu");
    const QString item = QStringLiteral("GimbrelMenuItem");
    switch (Number) {
    case MenuErrNotConstructed: throw MenuError(Number, menu, QStringLiteral("Menu has not yet been constructed"));
    case MenuErrAlreadyConstructed: throw MenuError(Number, menu, QStringLiteral("Menu has already been constructed"));
    case MenuErrNoWindowHandle: throw MenuError(Number, item, QStringLiteral("Can't Find Window Handle"));
    case MenuErrItemAlreadyConstructed:
        throw MenuError(Number, item, QStringLiteral("Menu Item has already been constructed"));
    default: throw MenuError(Number, menu, QStringLiteral("Unknown Error (%1)").arg(Number));
    }
}

int LastMenuItemID()
{
    return s_lastMenuItemID;
}

void SetLastMenuItemID(int id)
{
    s_lastMenuItemID = id;
}

int NextMenuItemID()
{
    if (s_lastMenuItemID == std::numeric_limits<int>::max())
        throw VbError(vbErrOverflow);
    return ++s_lastMenuItemID;
}

void SetMenuRunner(MenuRunner runner)
{
    s_runner = std::move(runner);
}

int MenuActionID(const QAction *action)
{
    return action ? action->data().toInt() : 0;
}

// --- GimbrelMenuItem

GimbrelMenuItem::GimbrelMenuItem() = default;
GimbrelMenuItem::~GimbrelMenuItem() = default;

void GimbrelMenuItem::requireConstructed() const
{
    if (!m_constructed)
        RaiseMenuError(MenuErrNoWindowHandle);
}

void GimbrelMenuItem::bind(QMenu *menu, int id, int type)
{
    m_menu = menu;
    m_id = id;
    m_itemType = type;
    m_action->setData(id);
    m_constructed = true;
}

void GimbrelMenuItem::ConstructChoice(QMenu *MenuHnd, int ID, const QString &Caption, bool BreakBefore)
{
    if (m_constructed)
        RaiseMenuError(MenuErrItemAlreadyConstructed);
    // Qt's pop-up menus have no column breaks: a break before an entry is a separator.
    if (BreakBefore)
        MenuHnd->addSeparator();
    m_action = MenuHnd->addAction(Caption);
    m_caption = Caption;
    bind(MenuHnd, ID, kChoice);
}

void GimbrelMenuItem::ConstructSeparator(QMenu *MenuHnd, int ID)
{
    if (m_constructed)
        RaiseMenuError(MenuErrItemAlreadyConstructed);
    m_action = MenuHnd->addSeparator();
    m_caption = QStringLiteral("-");
    bind(MenuHnd, ID, kSeparator);
}

void GimbrelMenuItem::ConstructSubMenu(QMenu *MenuHnd, int ID, GimbrelMenu &SubMenu, bool BreakBefore)
{
    if (m_constructed)
        RaiseMenuError(MenuErrItemAlreadyConstructed);
    if (BreakBefore)
        MenuHnd->addSeparator();
    SubMenu.MenuHandle()->setTitle(SubMenu.Caption());
    m_action = MenuHnd->addMenu(SubMenu.MenuHandle());
    bind(MenuHnd, ID, kSubMenu);
}

void GimbrelMenuItem::Click()
{
    requireConstructed();
    emit Clicked(m_id, m_caption, m_checked || m_checkedRadio);
}

QMenu *GimbrelMenuItem::MenuHnd() const
{
    requireConstructed();
    return m_menu;
}

int GimbrelMenuItem::ItemType() const
{
    requireConstructed();
    return m_itemType;
}

void GimbrelMenuItem::writeText(int id)
{
    if (!m_action)
        return;
    m_action->setText(m_shortcut.isEmpty() ? m_caption : m_caption + QLatin1Char('\t') + m_shortcut);
    m_action->setData(id);
}

QString GimbrelMenuItem::Caption() const
{
    requireConstructed();
    return m_caption;
}

void GimbrelMenuItem::setCaption(const QString &caption)
{
    requireConstructed();
    m_caption = caption;
    writeText(m_id);
}

QString GimbrelMenuItem::Shortcut() const
{
    requireConstructed();
    return m_shortcut;
}

void GimbrelMenuItem::setShortcut(const QString &shortcut)
{
    requireConstructed();
    m_shortcut = shortcut;
    writeText(m_id);
}

QString GimbrelMenuItem::Tag() const
{
    requireConstructed();
    return m_tag;
}

void GimbrelMenuItem::setTag(const QString &tag)
{
    requireConstructed();
    m_tag = tag;
}

int GimbrelMenuItem::ItemData() const
{
    requireConstructed();
    return m_itemData;
}

void GimbrelMenuItem::setItemData(int data)
{
    requireConstructed();
    m_itemData = data;
}

bool GimbrelMenuItem::Enabled() const
{
    requireConstructed();
    return m_enabled;
}

void GimbrelMenuItem::setEnabled(bool enabled)
{
    requireConstructed();
    m_enabled = enabled;
    if (m_action)
        m_action->setEnabled(enabled);
}

bool GimbrelMenuItem::Default() const
{
    requireConstructed();
    return m_menu && m_action && m_menu->defaultAction() == m_action;
}

void GimbrelMenuItem::setDefault(bool isDefault)
{
    requireConstructed();
    if (!m_menu)
        return;
    // Clearing takes the menu's default away, whichever entry had it.
    m_menu->setDefaultAction(isDefault ? m_action.data() : nullptr);
}

bool GimbrelMenuItem::Checked() const
{
    requireConstructed();
    return m_checked;
}

void GimbrelMenuItem::setChecked(bool checked)
{
    requireConstructed();
    m_checked = checked;
    if (!m_action)
        return;
    m_action->setCheckable(checked || m_checkedRadio);
    m_action->setChecked(checked);
}

bool GimbrelMenuItem::CheckedRadio() const
{
    requireConstructed();
    return m_checkedRadio;
}

void GimbrelMenuItem::setCheckedRadio(bool checked)
{
    requireConstructed();
    m_checkedRadio = checked;
    if (!m_action)
        return;
    // A group of its own draws the radio mark and leaves every other entry alone.
    if (!m_radio) {
        m_radio = new QActionGroup(m_action);
        m_radio->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    m_radio->addAction(m_action);
    m_action->setCheckable(true);
    m_action->setChecked(checked);
}

bool GimbrelMenuItem::Visible() const
{
    requireConstructed();
    return m_visible;
}

void GimbrelMenuItem::setVisible(bool visible)
{
    requireConstructed();
    m_visible = visible;
}

int GimbrelMenuItem::ID() const
{
    requireConstructed();
    return m_id;
}

void GimbrelMenuItem::setID(int id)
{
    requireConstructed();
    writeText(id);
    m_id = id;
}

// --- GimbrelMenu

GimbrelMenu::GimbrelMenu() : m_menu(new QMenu) {}

GimbrelMenu::~GimbrelMenu()
{
    delete m_menu;
}

GimbrelMenuItem *GimbrelMenu::MenuItem(int Index) const
{
    if (Index < 0 || Index >= ItemCount())
        return nullptr;
    return m_choices[std::size_t(Index)];
}

GimbrelMenu *GimbrelMenu::SubMenu(int Index) const
{
    if (Index < 0 || Index >= SubMenuCount())
        return nullptr;
    return m_subMenus[std::size_t(Index)];
}

GimbrelMenuItem *GimbrelMenu::AddChoice(const QString &Caption, int ID, bool BreakBefore)
{
    const int id = ID > 0 ? ID : NextMenuItemID();
    auto *item = new GimbrelMenuItem;
    item->setParent(this);
    item->ConstructChoice(m_menu, id, Caption, BreakBefore);
    m_choices.push_back(item);
    return item;
}

void GimbrelMenu::AddSeparator()
{
    GimbrelMenuItem item;
    item.ConstructSeparator(m_menu, NextMenuItemID());
}

void GimbrelMenu::AddSubMenu(GimbrelMenu *SubMenu, bool BreakBefore)
{
    const int id = NextMenuItemID();
    GimbrelMenuItem item;
    item.ConstructSubMenu(m_menu, id, *SubMenu, BreakBefore);
    m_subMenus.emplace_back(SubMenu);
}

int GimbrelMenu::DispPopup(QWidget *hCtrl, int X, int Y)
{
    if (m_choices.empty())
        return -1;
    const QPoint cursor = QCursor::pos();
    const QPoint pos(X == -1 ? cursor.x() : X, Y == -1 ? cursor.y() : Y);
    QRect exclude;
    if (hCtrl) {
        const QRect frame(hCtrl->mapToGlobal(QPoint(0, 0)), hCtrl->size());
        exclude = frame.adjusted(-4, -4, 4, 4);
        exclude.setLeft(std::max(0, exclude.left()));
        exclude.setTop(std::max(0, exclude.top()));
    }
    QAction *chosen = s_runner ? s_runner(*m_menu, pos, exclude) : RunInteractively(*m_menu, pos, exclude);
    const int result = MenuActionID(chosen);
    if (result != 0 && !DispatchClick(result)) {
        for (const auto &sub : m_subMenus)
            if (sub && sub->DispatchClick(result))
                break;
    }
    return result;
}

bool GimbrelMenu::DispatchClick(int ID)
{
    for (GimbrelMenuItem *item : m_choices) {
        if (item->ID() == ID) {
            item->Click();
            return true;
        }
    }
    return false;
}
