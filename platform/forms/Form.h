#pragma once

#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QEventLoop;

// How a window is being closed, as QueryUnload receives it.
constexpr int vbFormControlMenu = 0; // the user closed it with the window's X
constexpr int vbFormCode = 1;        // code called Unload
constexpr int vbAppWindows = 2;      // the desktop session is ending
constexpr int vbAppTaskManager = 3;  // the task manager closed it
constexpr int vbFormOwner = 5;       // its owner is closing

// Where a window first appears.
constexpr int vbStartUpManual = 0;      // at Left and Top as set
constexpr int vbStartUpOwner = 1;       // centred on its owner (the screen without one)
constexpr int vbStartUpScreen = 2;      // centred on the screen
constexpr int vbStartUpWindowsDefault = 3;

// A window of the program. Derived classes build their controls in the constructor (at twips
// positions, objectName = the control's name) and override the handlers they need.
//
// Life cycle:
//  - Load() runs Form_Load once; Show() and ShowModal() load the window first. Code that reaches
//    into another window's controls loads it first (FormInstance<T>::loaded()).
//  - Form_Activate runs each time the window is shown while it was hidden, and again when a
//    modal window it opened (or that was opened while it was the active window) closes. A message
//    box closing does not activate anything.
//  - ShowModal() returns when the window hides or unloads.
//  - When it is first shown after loading, its Tab order is put in reading order (TabOrder.h)
//    and its controls are named for a screen reader (AccessibleNames.h).
//  - Unload() asks QueryUnload, then Form_Unload; either may set cancel to keep the window.
//    Closing with the window's X takes the same path with vbFormControlMenu.
//  - A window reached through FormInstance<T> is forgotten when it unloads (and deleted once
//    control is back in the event loop); the next use builds and loads a fresh one, so its
//    controls start from their designed state. Public variables that must keep their values from
//    one loading to the next (as a VB form's module variables do) are static members of the
//    window class.
class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // Runs Form_Load when the window is not loaded yet; does nothing otherwise.
    void Load();
    bool IsLoaded() const { return m_loaded; }

    // Loads and shows the window without making it modal.
    void Show();
    // Loads and shows the window modally over owner (or over the active window) and returns
    // when the window hides or unloads. While a MsgBoxScript is active the modal hook of the
    // script drives the window instead of an event loop.
    void ShowModal(QWidget *owner = nullptr);
    // Hides the window; a modal show of it returns.
    void Hide();
    // Paints the shown window now. One just shown is first put on the screen: the window system's
    // events (not the user's) are let in until it is, a moment at most, so the window is seen
    // through a long step that follows without letting events in.
    void Refresh();
    // Unloads the window: QueryUnload(cancel, unloadMode), then Form_Unload(cancel). Returns
    // false when either cancelled (the window stays loaded as it was). Unloading a window that
    // is not loaded does nothing and returns true.
    bool Unload(int unloadMode = vbFormCode);

    bool Visible() const { return isVisible(); }
    bool IsModal() const { return m_modalDepth > 0; }

    // The caption (window title).
    QString Caption() const;
    void setCaption(const QString &caption);

    // Geometry in twips (kept as Twips.h keeps every control's). Width and Height are the window's
    // client size.
    void Move(int left, int top);
    void Move(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    int ScaleWidth() const { return Width(); }
    int ScaleHeight() const { return Height(); }

    // Where the window appears when it is first shown (vbStartUp...).
    int StartUpPosition() const { return m_startUpPosition; }
    void setStartUpPosition(int position) { m_startUpPosition = position; }

    // The mouse pointer over this window (vbDefault, vbHourglass, ..., Screen.h).
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    // The window's own text, free for the program's use.
    QString Tag;

    // The buttons whose Default and Cancel properties are set: Enter presses the default button
    // and Esc the cancel button, wherever the focus is in the window, while the button is shown
    // and enabled. Without a cancel button Esc presses the window's Cancel, Back or Close button
    // (cmdCancel, cmdBack, cmdClose, the first shown and enabled), and without one of those it
    // closes a modal window as its close box does. Keys a control or the window handles itself
    // never get here.
    void setDefaultButton(QAbstractButton *button) { m_defaultButton = button; }
    void setCancelButton(QAbstractButton *button) { m_cancelButton = button; }
    // Esc closes the window also while it is not modal (a preview).
    void setEscapeCloses(bool on) { m_escapeCloses = on; }

    // The loaded windows, oldest first (VB's Forms collection).
    static QList<Form *> Forms();
    // Takes every window away at once, without running any handler: what ending the program
    // does. Modal shows return; windows reached through FormInstance<T> are forgotten.
    static void DiscardAll();

    // True once the window was unloaded for good: FormInstance<T> then builds a new one.
    bool isDiscarded() const { return m_discarded; }
    // Set by FormInstance<T>: the window deletes itself (later) when it unloads.
    void setDeleteOnUnload(bool on) { m_deleteOnUnload = on; }

signals:
    // Raised after the window's own handlers, with the same arguments, for objects that follow
    // the window (a handler that sets cancel keeps the window loaded).
    void Loaded();
    void QueryUnloading(int &cancel, int unloadMode);
    void Unloading(int &cancel);

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void QueryUnload(int &cancel, int unloadMode) { Q_UNUSED(cancel) Q_UNUSED(unloadMode) }
    virtual void Form_Unload(int &cancel) { Q_UNUSED(cancel) }

    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAbstractButton *closingButton() const;
    void showWindow(QWidget *owner);
    void placeOnFirstShow(QWidget *owner);
    void activate();
    void endModalLoops();
    void discard();
    void runModal();

    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_unloading = false;
    bool m_discarded = false;
    bool m_deleteOnUnload = false;
    bool m_shownOnce = false;
    bool m_hiding = false;
    // Whether the window system has put the window on the screen since it was last shown.
    bool m_onScreen = false;
    QObject *m_exposeWatch = nullptr;
    bool m_escapeCloses = false;
    int m_modalDepth = 0;
    int m_startUpPosition = vbStartUpManual;
    int m_mousePointer = 0;
    QList<QEventLoop *> m_modalLoops;
};

// The one instance of a window class, reached through the class as VB reaches a predeclared
// form: built on first use, forgotten when it unloads, so the next use builds a fresh one.
template <class T>
class FormInstance
{
public:
    // The instance, built when there is none (it is not loaded by this).
    static T &get()
    {
        if (!s_instance || s_instance->isDiscarded()) {
            s_instance = new T();
            s_instance->setDeleteOnUnload(true);
        }
        return *s_instance;
    }
    // The instance, loaded: what touching a control of the window does.
    static T &loaded()
    {
        T &form = get();
        form.Load();
        return form;
    }
    // Whether an instance exists, without building one.
    static bool exists() { return s_instance && !s_instance->isDiscarded(); }
    // Whether an instance exists and is loaded, without building or loading one.
    static bool isLoaded() { return exists() && s_instance->IsLoaded(); }

private:
    static inline QPointer<T> s_instance;
};

// Base for a window class that is reached through the class:
//   class frmAbout : public PredeclaredForm<frmAbout> { Q_OBJECT ... };
//   frmAbout::instance().ShowModal(this);
// A window class may stand on a base of its own between it and Form (Base, derived from Form).
template <class T, class Base = Form>
class PredeclaredForm : public Base
{
public:
    using Base::Base;
    static T &instance() { return FormInstance<T>::get(); }
    static T &loaded() { return FormInstance<T>::loaded(); }
    static bool exists() { return FormInstance<T>::exists(); }
    static bool isLoaded() { return FormInstance<T>::isLoaded(); }
};

// The objectName of element index of a control array: "ImaMenu(3)".
QString ControlArrayName(const QString &name, int index);
