#include "chronal/layout/TrayIcon.h"

#include "chronal/sync/Resources.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QWidget>

#include <cmath>

namespace {

struct TrayTable
{
    int count = 0;
    std::vector<TrayIconRecord> records;
};

TrayTable &Table()
{
    static TrayTable table;
    return table;
}

TrayShell s_shell;

bool DefaultShell(int message, const NotifyIconData &data)
{
    if (!data.hWnd)
        return false;
    QSystemTrayIcon &icon = data.hWnd->SystemTrayIcon();
    if (message == NIM_ADD) {
        if (icon.isVisible())
            return false; // the shell refuses a second add
        icon.setIcon((data.uFlags & NIF_ICON) ? data.hIcon : QIcon());
        icon.setToolTip((data.uFlags & NIF_TIP) ? data.szTip : QString());
        icon.show();
        return true;
    }
    if (message == NIM_DELETE) {
        icon.hide();
        return true;
    }
    return false;
}

bool Notify(int message, const NotifyIconData &data)
{
    return s_shell ? s_shell(message, data) : DefaultShell(message, data);
}

QIcon OwnerIcon(QObject *owner)
{
    if (auto *widget = qobject_cast<QWidget *>(owner))
        return widget->windowIcon();
    if (auto *widget = qobject_cast<QWidget *>(owner->property("Form").value<QObject *>()))
        return widget->windowIcon();
    return {};
}

NotifyIconData DataOf(const TrayIconRecord &record, int flags)
{
    NotifyIconData data;
    data.hWnd = record.TrayWindow;
    data.uID = record.ID;
    data.uFlags = flags;
    data.uCallbackMessage = record.CallbackMessage;
    data.hIcon = record.IconPicture;
    data.szTip = record.Tip.left(63);
    return data;
}

// The mouse message the shell reports for an activation of the icon.
int MouseMessageOf(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: return WM_LBUTTONDOWN;
    case QSystemTrayIcon::DoubleClick: return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context: return WM_RBUTTONDOWN;
    case QSystemTrayIcon::MiddleClick: return WM_MBUTTONDOWN;
    default: return WM_MOUSEMOVE;
    }
}

} // namespace

QString FileDescription()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Chronal") : name;
}

void SetTrayShell(TrayShell shell)
{
    s_shell = std::move(shell);
}

frmTray::frmTray() : m_icon(new QSystemTrayIcon(this))
{
    setObjectName(QStringLiteral("frmTray"));
    setCaption(QStringLiteral("System Tray Icon"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { MouseMove(0, 0, float(MouseMessageOf(reason)), 0); });
}

frmTray::~frmTray() = default;

void frmTray::MouseMove(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Button)
    Q_UNUSED(Shift)
    if (Y != 0)
        return;
    // The window's scale mode is pixels, so X is the message itself.
    const int message = int(std::lround(X));
    if (HomeForm)
        QMetaObject::invokeMethod(HomeForm, "TrayEvent", Qt::DirectConnection, Q_ARG(int, TrayID), Q_ARG(int, message));
}

int TrayIconCount()
{
    return Table().count;
}

const TrayIconRecord *TrayIconAt(int ID)
{
    TrayTable &table = Table();
    if (ID < 1 || ID > int(table.records.size()))
        return nullptr;
    return &table.records[std::size_t(ID - 1)];
}

int AddTrayIcon(QObject *Owner, const QString &Tip, const QVariant &Icon)
{
    if (!Owner)
        return -1;
    TrayTable &table = Table();
    if (int(table.records.size()) < table.count + 1)
        table.records.resize(std::size_t(table.count + 1));
    TrayIconRecord &record = table.records[std::size_t(table.count)];
    record = TrayIconRecord();
    record.ID = table.count + 1;
    record.Owner = Owner;

    auto *window = new frmTray;
    window->setCaption(FileDescription() + QStringLiteral(" - ") + QStringLiteral("System Tray Icon ")
                       + QString::number(record.ID));
    window->HomeForm = Owner;
    window->TrayID = record.ID;
    record.TrayWindow = window;
    record.CallbackMessage = WM_MOUSEMOVE;

    int flags = NIF_MESSAGE;
    if (!Tip.isNull()) {
        record.Tip = Tip;
        flags |= NIF_TIP;
    }
    QIcon icon;
    if (Icon.canConvert<QIcon>() && (Icon.typeId() == QMetaType::QIcon || Icon.typeId() == QMetaType::QPixmap))
        icon = Icon.value<QIcon>();
    else if (Icon.isValid())
        icon = QIcon(LoadIconPicture(Icon.toString(), -99));
    if (icon.isNull())
        icon = OwnerIcon(Owner);
    if (!icon.isNull()) {
        record.IconPicture = icon;
        flags |= NIF_ICON;
    }
    Notify(NIM_ADD, DataOf(record, flags));
    record.Shown = true;
    table.count += 1;
    return record.ID;
}

void HideTrayIcon(int ID)
{
    TrayTable &table = Table();
    if (ID < 1 || ID > table.count || ID > int(table.records.size()))
        return;
    TrayIconRecord &record = table.records[std::size_t(ID - 1)];
    if (!record.TrayWindow || !record.Shown)
        return;
    NotifyIconData data;
    data.hWnd = record.TrayWindow;
    data.uID = ID;
    Notify(NIM_DELETE, data);
    record.Shown = false;
}

int RemoveTrayIcon(int ID, bool Shrink)
{
    TrayTable &table = Table();
    if (ID < 1 || ID > table.count || ID > int(table.records.size()))
        return -1;
    TrayIconRecord &record = table.records[std::size_t(ID - 1)];
    if (!record.TrayWindow)
        return 0;
    HideTrayIcon(ID);
    delete record.TrayWindow.data();
    record.TrayWindow = nullptr;
    record.Owner = nullptr;
    if (Shrink && ID == int(table.records.size()) && table.records.size() > 1)
        table.records.pop_back();
    table.count -= 1;
    return 0;
}

void UpdateTrayIcon(int ID, const QIcon &Icon, const QString &Tip)
{
    TrayTable &table = Table();
    if (ID < 1 || ID > table.count || ID > int(table.records.size()))
        return;
    TrayIconRecord &record = table.records[std::size_t(ID - 1)];
    if (!record.TrayWindow)
        return;
    int flags = NIF_MESSAGE;
    if (record.Shown) {
        if (!Tip.isNull()) {
            record.Tip = Tip;
            flags |= NIF_TIP;
        }
        record.IconPicture = Icon;
        flags |= NIF_ICON;
    }
    Notify(NIM_ADD, DataOf(record, flags));
    record.Shown = true;
}
