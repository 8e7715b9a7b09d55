#pragma once

#include "platform/forms/Form.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QSystemTrayIcon;

// Shell messages and data flags of a notification-area icon.
constexpr int NIM_ADD = 0;
constexpr int NIM_DELETE = 2;
constexpr int NIF_MESSAGE = 1;
constexpr int NIF_ICON = 2;
constexpr int NIF_TIP = 4;
// The mouse messages the shell reports for an icon.
constexpr int WM_MOUSEMOVE = 512;
constexpr int WM_LBUTTONDOWN = 513;
constexpr int WM_LBUTTONUP = 514;
constexpr int WM_LBUTTONDBLCLK = 515;
constexpr int WM_RBUTTONDOWN = 516;
constexpr int WM_RBUTTONUP = 517;
constexpr int WM_RBUTTONDBLCLK = 518;
constexpr int WM_MBUTTONDOWN = 519;

class frmTray;

// The program's file description (its display name), which captions its windows.
QString FileDescription();

// What is handed to the shell for one icon.
struct NotifyIconData
{
    frmTray *hWnd = nullptr;
    int uID = 0;
    int uFlags = 0;
    int uCallbackMessage = WM_MOUSEMOVE;
    QIcon hIcon;
    QString szTip; // at most 63 characters
};

// The shell's side: adds (NIM_ADD) or takes away (NIM_DELETE) an icon. The default shows it
// with the tray window's QSystemTrayIcon; tests replace it to see what is sent. An empty
// function puts the default back.
using TrayShell = std::function<bool(int message, const NotifyIconData &data)>;
void SetTrayShell(TrayShell shell);

// The hidden window of one icon, which receives the shell's reports on it and tells its
// HomeForm by calling the home object's invokable TrayEvent(int TrayID, int Action).
class frmTray : public Form
{
    Q_OBJECT

public:
    frmTray();
    ~frmTray() override;

    QPointer<QObject> HomeForm;
    int TrayID = 0;

    // The window's mouse-move report: the shell's reports come as X = the mouse message, Y = 0;
    // any other Y is a real movement and is not passed on.
    void MouseMove(int Button, int Shift, float X, float Y);
    // The icon as the screen shows it.
    QSystemTrayIcon &SystemTrayIcon() const { return *m_icon; }

private:
    QSystemTrayIcon *m_icon;
};

struct TrayIconRecord
{
    int ID = 0;
    QPointer<QObject> Owner;
    QPointer<frmTray> TrayWindow;
    bool Shown = false;
    int CallbackMessage = WM_MOUSEMOVE;
    QIcon IconPicture;
    QString Tip;
};

// The table of the program's icons: ID n at position n - 1.
int TrayIconCount();
const TrayIconRecord *TrayIconAt(int ID);

// Adds an icon for Owner; returns its ID, or -1 without an owner. Icon is a QIcon or QPixmap, or
// the name or number of one of the program's icons; without one (or when that gives none) the
// owner's window icon, when the owner is a widget or has a "Form" property naming one.
int AddTrayIcon(QObject *Owner, const QString &Tip = QString(), const QVariant &Icon = QVariant());
// Takes the icon out of the notification area and keeps its record.
void HideTrayIcon(int ID);
// Takes the icon out and ends its tray window; -1 for an ID outside the table, else 0. Shrink
// drops the table's last position when that is the icon's and not the only one.
int RemoveTrayIcon(int ID, bool Shrink);
// Keeps a new tip (when given) and icon of a shown icon and sends the icon to the shell again
// (an add, which the shell refuses for a shown icon, so nothing changes there).
void UpdateTrayIcon(int ID, const QIcon &Icon, const QString &Tip = QString());
