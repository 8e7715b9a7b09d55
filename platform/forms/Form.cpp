#include "platform/forms/Form.h"

#include "platform/forms/AccessibleNames.h"
#include "platform/forms/KeyboardConventions.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/TabOrder.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/Screen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace {

// Every window of the program that exists, oldest first.
QList<Form *> &allForms()
{
    static QList<Form *> forms;
    return forms;
}

// The window that was activated last: the one a modal window hands the activation back to when
// it was opened without an owner.
QPointer<Form> &activeForm()
{
    static QPointer<Form> form;
    return form;
}

// Notes whether the window system shows a window: it tells by an expose event.
class ExposeWatch : public QObject
{
public:
    ExposeWatch(QObject *parent, bool &onScreen) : QObject(parent), m_onScreen(onScreen) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            m_onScreen = static_cast<QWindow *>(watched)->isExposed();
        return false;
    }

private:
    bool &m_onScreen;
};

} // namespace

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // A program that makes windows shows its boxes over them and takes them away when it ends.
    InstallWidgetBoxes();
    InstallKeyboardConventions();
    InstallAccessibleControls();
    SetEndProgramWindowsDiscard(&Form::DiscardAll);
    allForms().append(this);
}

Form::~Form()
{
    allForms().removeOne(this);
    endModalLoops();
}

void Form::Load()
{
    // A window that unloaded for good is never loaded again: the next use builds a new one.
    if (m_loaded || m_loading || m_discarded)
        return;
    m_loading = true;
    m_loaded = true;
    m_discarded = false;
    QPointer<Form> self(this);
    Form_Load();
    if (self)
        m_loading = false;
    if (self)
        emit Loaded();
}

void Form::Show()
{
    Load();
    if (!m_loaded)
        return; // the load unloaded the window again
    const bool wasHidden = !isVisible();
    showWindow(nullptr);
    if (wasHidden)
        activate();
}

void Form::ShowModal(QWidget *owner)
{
    Load();
    if (!m_loaded || (m_modalDepth > 0 && isVisible()))
        return; // not loaded after all, or already shown modally

    QPointer<Form> self(this);
    QPointer<Form> returnTo = owner ? qobject_cast<Form *>(owner->window()) : activeForm().data();
    if (returnTo == this)
        returnTo = nullptr;

    if (isVisible()) {
        // Modality takes effect when a window is shown.
        m_hiding = true;
        hide();
        m_hiding = false;
    }
    setWindowModality(Qt::ApplicationModal);
    ++m_modalDepth;
    showWindow(owner);
    activate();

    if (self && m_loaded && isVisible()) {
        if (MsgBoxScript *script = MsgBoxScript::active(); script && script->drivesModals())
            script->driveModal(*this);
        else
            runModal();
    }

    if (self) {
        --m_modalDepth;
        if (m_modalDepth == 0) {
            if (!isVisible())
                setWindowModality(Qt::NonModal);
            if (m_discarded && m_deleteOnUnload)
                deleteLater();
        }
    }
    if (returnTo && returnTo->IsLoaded() && returnTo->isVisible())
        returnTo->activate();
}

void Form::Refresh()
{
    if (!isVisible())
        return;
    constexpr int kMostMs = 500;
    QElapsedTimer waited;
    waited.start();
    while (!m_onScreen && waited.elapsed() < kMostMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    repaint();
}

void Form::runModal()
{
    QEventLoop loop;
    m_modalLoops.append(&loop);
    loop.exec(QEventLoop::DialogExec);
    m_modalLoops.removeOne(&loop);
}

void Form::Hide()
{
    Load();
    hide();
    endModalLoops();
}

bool Form::Unload(int unloadMode)
{
    if (m_discarded)
        return true;
    if (!m_loaded) {
        if (m_deleteOnUnload)
            discard();
        return true;
    }
    if (m_unloading)
        return false;

    QPointer<Form> self(this);
    m_unloading = true;
    int cancel = 0;
    QueryUnload(cancel, unloadMode);
    if (!self || m_discarded)
        return true; // the handler ended the program
    emit QueryUnloading(cancel, unloadMode);
    if (!self || m_discarded)
        return true;
    if (cancel == 0) {
        Form_Unload(cancel);
        if (!self || m_discarded)
            return true;
        emit Unloading(cancel);
    }
    if (!self || m_discarded)
        return true;
    m_unloading = false;
    if (cancel != 0)
        return false;
    discard();
    return true;
}

void Form::discard()
{
    m_loaded = false;
    m_loading = false;
    m_unloading = false;
    m_shownOnce = false;
    if (m_deleteOnUnload)
        m_discarded = true;
    m_hiding = true;
    hide();
    m_hiding = false;
    endModalLoops();
    if (activeForm() == this)
        activeForm() = nullptr;
    if (m_deleteOnUnload && m_modalDepth == 0)
        deleteLater();
}

void Form::endModalLoops()
{
    for (QEventLoop *loop : std::as_const(m_modalLoops))
        loop->quit();
}

void Form::activate()
{
    activeForm() = this;
    Form_Activate();
}

void Form::showWindow(QWidget *owner)
{
    if (!m_shownOnce) {
        OrderTabStopsByPlace(this);
        NameControlsForScreenReaders(this);
        placeOnFirstShow(owner);
        m_shownOnce = true;
    }
    if (owner) {
        winId();
        QWidget *ownerWindow = owner->window();
        ownerWindow->winId();
        if (windowHandle() && ownerWindow->windowHandle())
            windowHandle()->setTransientParent(ownerWindow->windowHandle());
    }
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
}

void Form::placeOnFirstShow(QWidget *owner)
{
    QRect area;
    if (m_startUpPosition == vbStartUpOwner && owner && owner->window()->isVisible())
        area = owner->window()->frameGeometry();
    else if (m_startUpPosition == vbStartUpOwner || m_startUpPosition == vbStartUpScreen) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    if (area.isValid())
        QWidget::move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_unloading || m_discarded || !m_loaded) {
        event->accept();
        return;
    }
    // The window's X (or the desktop closing the window) unloads it as code would, with its
    // own unload mode.
    if (Unload(vbFormControlMenu))
        event->accept();
    else
        event->ignore();
}

void Form::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    QAbstractButton *button = enter ? m_defaultButton.data() : (escape ? m_cancelButton.data() : nullptr);
    if (escape && !button)
        button = closingButton();
    if (button) {
        if (button->isVisible() && button->isEnabled())
            button->click();
        return;
    }
    // A dialog without such a button closes on Esc, as with its close box.
    if (escape && (IsModal() || m_escapeCloses) && isVisible()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QAbstractButton *Form::closingButton() const
{
    for (const char *name : {"cmdCancel", "cmdBack", "cmdClose"}) {
        const QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>(QString::fromLatin1(name));
        for (QAbstractButton *button : buttons)
            if (button->window() == this && button->isVisible() && button->isEnabled())
                return button;
    }
    return nullptr;
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // a window shown again is on the screen once the window system says so, not before
    m_onScreen = false;
    if (!m_exposeWatch)
        m_exposeWatch = new ExposeWatch(this, m_onScreen);
    if (QWindow *window = windowHandle())
        window->installEventFilter(m_exposeWatch); // once: a second install replaces the first
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !m_hiding)
        endModalLoops();
}

QString Form::Caption() const
{
    return windowTitle();
}

void Form::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void Form::Move(int left, int top)
{
    setLeft(left);
    setTop(top);
}

void Form::Move(int left, int top, int width, int height)
{
    Move(left, top);
    setWidth(width);
    setHeight(height);
}

int Form::Left() const
{
    return TwipsLeft(this);
}

int Form::Top() const
{
    return TwipsTop(this);
}

int Form::Width() const
{
    return TwipsWidth(this);
}

int Form::Height() const
{
    return TwipsHeight(this);
}

void Form::setLeft(int twips)
{
    SetTwipsLeft(this, twips);
}

void Form::setTop(int twips)
{
    SetTwipsTop(this, twips);
}

void Form::setWidth(int twips)
{
    SetTwipsWidth(this, twips);
}

void Form::setHeight(int twips)
{
    SetTwipsHeight(this, twips);
}

void Form::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    if (pointer == vbDefault)
        unsetCursor();
    else
        setCursor(CursorShapeFor(pointer));
}

QList<Form *> Form::Forms()
{
    QList<Form *> loaded;
    for (Form *form : std::as_const(allForms()))
        if (form->m_loaded)
            loaded.append(form);
    return loaded;
}

void Form::DiscardAll()
{
    const QList<Form *> forms = allForms();
    for (Form *form : forms)
        if (form->m_loaded || (form->m_deleteOnUnload && !form->m_discarded))
            form->discard();
}

QString ControlArrayName(const QString &name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}
