#include "chronal/layout/GimbrelForm.h"

#include "chronal/layout/FormOptionsMenu.h"
#include "chronal/layout/GimbrelCtrl.h"
#include "chronal/layout/GimbrelMenu.h"
#include "chronal/layout/GimbrelSplit.h"
#include "chronal/layout/GimbrelStretch.h"
#include "chronal/layout/TrayIcon.h"
#include "chronal/sync/API.h"
#include "chronal/sync/Registry.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/vb/VbError.h"

#include <QEvent>
#include <QKeyEvent>

namespace {

QString FramedTag(const QString &tag)
{
    return QLatin1Char('\t') + tag + QLatin1Char('\t');
}

// The window's controls in the order of its control collection: every named descendant that is
// not one of Qt's own parts.
QList<QObject *> ControlsOf(::Form &form)
{
    QList<QObject *> controls;
    for (QObject *child : form.findChildren<QObject *>()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            controls.append(child);
    }
    return controls;
}

} // namespace

GimbrelForm::GimbrelForm(::Form &form, Registry &registry)
    : m_form(&form), m_registry(registry), m_osVersion(API::OSVersionInfo())
{
    connect(&m_access, &FormAccess::menuWanted, this, [this](QWidget *anchor) { ShowOptionsMenu(anchor); });
}

GimbrelForm::~GimbrelForm()
{
    if (m_constructed && !m_unloaded)
        Unload();
}

int GimbrelForm::ScaleWidth() const
{
    return m_form ? m_form->ScaleWidth() : 0;
}

// --- construction and unloading

void GimbrelForm::Constructor(float MinScaleHorz, float MinScaleVert, int ID)
{
    ::Form &form = *m_form;
    m_constructed = true;
    const QList<::Form *> forms = ::Form::Forms();
    m_isFirstForm = !forms.isEmpty() ? forms.first() == &form : false;
    m_subKey = m_registry.GetFormSubKey(&form, QStringLiteral("Sync"));
    m_id = ID;
    m_name = form.objectName();

    m_windowState = CurrentWindowState();
    m_frame = FrameOptionsOf(form);
    m_formWhatsThis = m_frame.whatsThisButton;
    m_top = float(form.Top());
    m_left = float(form.Left());
    m_height = float(form.Height());
    m_width = float(form.Width());
    m_origBorderStyle = m_frame.borderStyle;
    m_origLeft = m_left;
    m_origTop = m_top;
    m_origHeight = m_height;
    m_origWidth = m_width;
    m_origFontSize = float(form.font().pointSizeF());
    m_fontSize = m_origFontSize;
    m_minHeight = m_origHeight * MinScaleVert;
    m_minWidth = m_origWidth * MinScaleHorz;
    m_scaleFont = m_scaleHorz = m_scaleVert = 1;
    m_access.clear();
    m_ctrls.clear();

    // A control that cannot be wrapped is left out; the others are still wrapped.
    for (QObject *control : ControlsOf(form)) {
        tryStep([&] {
            auto wrapper = std::make_unique<GimbrelCtrl>(*this, control, int(m_ctrls.size()));
            if (m_access.take(*wrapper))
                BuildOptionsMenu();
            // A picture box's wrapper is held whether it is resizable or not: its events open the
            // menu.
            if (wrapper->Resizable() || m_access.isPicture(wrapper.get()))
                m_ctrls.push_back(std::move(wrapper));
        });
    }
    for (auto &wrapper : m_ctrls)
        wrapper->setChildren(0);
    for (auto &wrapper : m_ctrls) {
        for (auto &other : m_ctrls) {
            if (other->ctrl() && other->ctrl() == wrapper->Container()) {
                other->setChildren(other->Children() + 1);
                break;
            }
        }
    }
    m_access.hook();
    form.installEventFilter(this);
    connect(&form, &::Form::Loaded, this, [this] { emit Load(); });
    connect(&form, &::Form::QueryUnloading, this, [this](int &cancel, int unloadMode) {
        int mode = unloadMode;
        emit QueryUnload(cancel, mode);
    });
    connect(&form, &::Form::Unloading, this, [this](int &cancel) { emit Unloading(cancel); });
}

void GimbrelForm::ConstructorEx(const QString &Title, float MinScaleHorz, float MinScaleVert, int ID)
{
    Constructor(MinScaleHorz, MinScaleVert, ID);
    if (m_isFirstForm)
        m_registry.Home();
    const QString description = FileDescription();
    const QString title = Title.trimmed();
    m_form->setCaption(title.isEmpty() ? description : description + QStringLiteral(" - ") + title);
    SetFonts(QStringLiteral("Arial"), 9);
    Restore(QStringLiteral("Sync"));
    m_posRestored = m_sizeRestored = m_ready = true;
    if (m_resizeDeferred > 0)
        Resize(true);
}

void GimbrelForm::Unload()
{
    if (m_unloaded)
        return;
    Save(QStringLiteral("Sync"));
    m_splitters.clear();
    m_stretchers.clear();
    m_access.clear();
    m_ctrls.clear();
    m_optionsMenu.reset();
    if (m_trayID > 0)
        m_trayID = RemoveTrayIcon(m_trayID, true);
    if (m_form) {
        m_form->removeEventFilter(this);
        disconnect(m_form, nullptr, this, nullptr);
    }
    m_form = nullptr;
    m_sizeRestored = m_posRestored = false;
    m_unloaded = true;
}

// --- the tag list

void GimbrelForm::TagAdd(const QString &Tag)
{
    m_form->Tag += FramedTag(Tag);
}

void GimbrelForm::TagRemove(const QString &Tag)
{
    m_form->Tag.remove(FramedTag(Tag), Qt::CaseSensitive);
}

bool GimbrelForm::IsTagPresent(const QString &Tag) const
{
    return m_form->Tag.contains(FramedTag(Tag), Qt::CaseInsensitive);
}

GimbrelCtrl *GimbrelForm::CtrlOf(const QObject *control) const
{
    for (const auto &wrapper : m_ctrls)
        if (wrapper->ctrl() == control)
            return wrapper.get();
    return nullptr;
}

// --- splitters and stretchers

GimbrelSplit *GimbrelForm::AddSplitter(QObject *CtrlA, QObject *SplitCtrl, QObject *CtrlB, const QString &SplitterName)
{
    if (m_ctrls.empty())
        return nullptr;
    GimbrelCtrl *a = CtrlOf(CtrlA);
    GimbrelCtrl *bar = CtrlOf(SplitCtrl);
    GimbrelCtrl *b = CtrlOf(CtrlB);
    if (!a || !bar || !b)
        throw VbError(vbErrInvalidProcedureCall);
    m_splitters.push_back(std::make_unique<GimbrelSplit>(*a, *bar, *b, int(m_splitters.size()) + 1));
    GimbrelSplit *splitter = m_splitters.back().get();
    if (!SplitterName.isEmpty())
        splitter->setName(SplitterName);
    if (m_sizeRestored)
        splitter->Restore(m_subKey);
    return splitter;
}

GimbrelStretch *GimbrelForm::AddStretcher(QObject *StretchCtrl, QObject *TargetCtrl, const QString &StretcherName)
{
    if (m_ctrls.empty())
        return nullptr;
    GimbrelCtrl *bar = CtrlOf(StretchCtrl);
    GimbrelCtrl *target = CtrlOf(TargetCtrl);
    if (!bar || !target)
        throw VbError(vbErrInvalidProcedureCall);
    m_stretchers.push_back(std::make_unique<GimbrelStretch>(*bar, *target, int(m_stretchers.size()) + 1));
    GimbrelStretch *stretcher = m_stretchers.back().get();
    if (!StretcherName.isEmpty())
        stretcher->setName(StretcherName);
    if (m_sizeRestored)
        stretcher->Restore(m_subKey);
    return stretcher;
}

// --- the options menu and the keys

GimbrelMenu *GimbrelForm::OptionsMenu() const
{
    return m_optionsMenu ? &m_optionsMenu->menu() : nullptr;
}

void GimbrelForm::BuildOptionsMenu()
{
    if (m_optionsMenu)
        return;
    m_optionsMenu = std::make_unique<FormOptionsMenu>();
    connect(m_optionsMenu.get(), &FormOptionsMenu::chosen, this, &GimbrelForm::RunOption);
}

void GimbrelForm::ShowOptionsMenu(QWidget *hCtrl)
{
    if (!m_optionsMenu)
        return;
    FormOptionMarks marks;
    marks.autoScale = m_autoScale;
    marks.scaleHorz = m_scaleHorz;
    marks.scaleVert = m_scaleVert;
    marks.minToSysTray = m_minToSysTray;
    marks.remember = m_remember;
    m_optionsMenu->show(marks, hCtrl);
}

void GimbrelForm::RunOption(FormOption option, bool on)
{
    switch (option) {
    case FormOption::AutoScale: setAutoScale(on); break;
    case FormOption::Zoom80: Revert(0.8f, 0.8f); break;
    case FormOption::Zoom100: Revert(1, 1); break;
    case FormOption::Zoom125: Revert(1.25f, 1.25f); break;
    case FormOption::Zoom150: Revert(1.5f, 1.5f); break;
    case FormOption::MinToSysTray: m_minToSysTray = on; break;
    case FormOption::Remember: m_remember = on; break;
    }
}

void GimbrelForm::Form_KeyDown(int &KeyCode, int &Shift)
{
    if (KeyCode == vbKeyF1) {
        if (API::HelpFileExists())
            QMetaObject::invokeMethod(m_form, "btnHelp_Click", Qt::DirectConnection);
    } else if (KeyCode == vbKeyF1 + 1) {
        setAutoScale(!m_autoScale);
    } else if (KeyCode == vbKeyF1 + 2) {
        Revert(1, 1);
    }
    emit KeyDown(KeyCode, Shift);
}

bool GimbrelForm::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_form || watched != m_form)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::WindowStateChange: Form_Resize(); break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        int code = VbKeyCode(key);
        int shift = VbShift(key->modifiers());
        Form_KeyDown(code, shift);
        int ascii = VbKeyAscii(key);
        if (ascii != 0)
            emit KeyPress(ascii);
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        int code = VbKeyCode(key);
        int shift = VbShift(key->modifiers());
        emit KeyUp(code, shift);
        break;
    }
    default: break;
    }
    return false;
}
