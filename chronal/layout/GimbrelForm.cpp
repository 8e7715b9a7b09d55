#include "chronal/layout/GimbrelForm.h"

#include "chronal/layout/GimbrelCtrl.h"
#include "chronal/layout/GimbrelMenu.h"
#include "chronal/layout/GimbrelSplit.h"
#include "chronal/layout/GimbrelStretch.h"
#include "chronal/layout/TrayIcon.h"
#include "chronal/sync/API.h"
#include "chronal/sync/Registry.h"
#include "chronal/sync/Resources.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Twips.h"
#include "platform/vb/VbError.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace {

const QString kAccessTip = QStringLiteral("Click Here to Adjust Window Options");
constexpr int kMinimised = 1;
constexpr int kMaximised = 2;

QPixmap &SharedStarUp()
{
    static QPixmap picture;
    return picture;
}

QPixmap &SharedStarDown()
{
    static QPixmap picture;
    return picture;
}

bool FormFlag(const ::Form &form, const char *name, bool fallback)
{
    const QVariant value = form.property(name);
    return value.isValid() ? value.toBool() : fallback;
}

QSize ScreenTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen ? screen->geometry().size() : QSize(1024, 768);
    return pixels * TwipsPerPixel;
}

// A percentage in the user's number format, with the given decimals.
QString Percent(float factor, int decimals)
{
    return QLocale().toString(double(factor) * 100.0, 'f', decimals) + QLatin1Char('%');
}

void Yield()
{
    QCoreApplication::processEvents();
}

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

WindowStyle WindowStyleFor(int BorderStyle, bool ClipControls, bool ControlBox, bool MaxButton, bool MinButton,
                           bool ShowInTaskbar, bool WhatsThisButton, bool FormWhatsThis, bool Visible)
{
    WindowStyle s;
    auto captioned = [&]() {
        s.style = WS_CLIPSIBLINGS | WS_CAPTION;
        if (ControlBox)
            s.style |= WS_SYSMENU;
        if (MaxButton)
            s.style |= WS_MAXIMIZEBOX;
        if (MinButton)
            s.style |= WS_MINIMIZEBOX;
    };
    switch (BorderStyle) {
    case vbFixedSingle:
    case vbSizable:
        captioned();
        if (BorderStyle == vbSizable)
            s.style |= WS_THICKFRAME;
        s.exStyle = WS_EX_WINDOWEDGE;
        if (ShowInTaskbar)
            s.exStyle |= WS_EX_APPWINDOW;
        if (WhatsThisButton)
            s.exStyle |= WS_EX_CONTEXTHELP;
        break;
    case vbFixedDialog:
        s.style = WS_CLIPSIBLINGS | WS_CAPTION | DS_MODALFRAME;
        if (ControlBox)
            s.style |= WS_SYSMENU;
        s.exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        if (WhatsThisButton)
            s.exStyle |= WS_EX_CONTEXTHELP;
        break;
    case vbFixedToolWindow:
    case vbSizableToolWindow:
        captioned();
        if (BorderStyle == vbSizableToolWindow)
            s.style |= WS_THICKFRAME;
        s.exStyle = WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
        if (BorderStyle == vbFixedToolWindow ? FormWhatsThis : WhatsThisButton)
            s.exStyle |= WS_EX_CONTEXTHELP;
        break;
    default: s.style = WS_CLIPSIBLINGS; break;
    }
    if (Visible)
        s.style |= WS_VISIBLE;
    if (ClipControls)
        s.style |= WS_CLIPCHILDREN;
    return s;
}

GimbrelForm::GimbrelForm(::Form &form, Registry &registry)
    : m_form(&form), m_registry(registry), m_osVersion(API::OSVersionInfo())
{}

GimbrelForm::~GimbrelForm()
{
    if (m_constructed && !m_unloaded)
        Unload();
}

int GimbrelForm::ScaleWidth() const
{
    return m_form ? m_form->ScaleWidth() : 0;
}

// --- construction and memory

void GimbrelForm::Constructor(float MinScaleHorz, float MinScaleVert, int ID)
{
    ::Form &form = *m_form;
    m_constructed = true;
    const QList<::Form *> forms = ::Form::Forms();
    m_isFirstForm = !forms.isEmpty() ? forms.first() == &form : false;
    m_subKey = m_registry.GetFormSubKey(&form, QStringLiteral("Sync"));
    m_id = ID;
    m_name = form.objectName();

    m_windowState = WindowStateNumber();
    const QVariant border = form.property("BorderStyle");
    m_borderStyle = border.isValid() ? border.toInt() : vbSizable;
    m_maxButton = FormFlag(form, "MaxButton", true);
    m_minButton = FormFlag(form, "MinButton", true);
    m_controlBox = FormFlag(form, "ControlBox", true);
    m_clipControls = FormFlag(form, "ClipControls", true);
    m_showInTaskbar = FormFlag(form, "ShowInTaskbar", true);
    m_whatsThisButton = FormFlag(form, "WhatsThisButton", false);
    m_formWhatsThis = m_whatsThisButton;
    m_top = float(form.Top());
    m_left = float(form.Left());
    m_height = float(form.Height());
    m_width = float(form.Width());
    m_origBorderStyle = m_borderStyle;
    m_origLeft = m_left;
    m_origTop = m_top;
    m_origHeight = m_height;
    m_origWidth = m_width;
    m_origFontSize = float(form.font().pointSizeF());
    m_fontSize = m_origFontSize;
    m_minHeight = m_origHeight * MinScaleVert;
    m_minWidth = m_origWidth * MinScaleHorz;
    m_scaleFont = m_scaleHorz = m_scaleVert = 1;
    m_ctrls.clear();

    // A control that cannot be wrapped is left out; the others are still wrapped.
    for (QObject *control : ControlsOf(form)) {
        tryStep([&] {
            auto wrapper = std::make_unique<GimbrelCtrl>(*this, control, int(m_ctrls.size()));
            if (wrapper->IsAccessButton()) {
                m_btnAccess = qobject_cast<QAbstractButton *>(control);
                BuildOptionsMenu();
            } else if (wrapper->IsAccessPictureBox()) {
                m_picAccess = wrapper.get();
                LoadSharedPictures();
                BuildOptionsMenu();
            } else if (wrapper->IsAccessImage()) {
                m_imgAccess = qobject_cast<QLabel *>(control);
                LoadSharedPictures();
                BuildOptionsMenu();
            } else if (wrapper->IsStatusBar()) {
                if (auto *bar = qobject_cast<StatusBar *>(control)) {
                    for (int i = 1; i <= bar->PanelCount(); ++i) {
                        StatusBarPanel &panel = bar->Panels(i);
                        if (panel.Key().compare(QLatin1String("Access"), Qt::CaseInsensitive) == 0) {
                            m_sbAccess = bar;
                            m_accessPanel = &panel;
                            panel.setToolTipText(kAccessTip);
                            BuildOptionsMenu();
                            break;
                        }
                    }
                }
            }
            // A picture box's wrapper is held whether it is resizable or not: its events open the
            // menu.
            if (wrapper->Resizable() || wrapper.get() == m_picAccess)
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
    HookAccessControls();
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

void GimbrelForm::Save(const QString &AppID)
{
    if (!m_form)
        return;
    const QString key = AppID == QLatin1String("Sync") ? m_subKey : m_registry.GetFormSubKey(m_form, AppID);
    // A write the registry refuses is not reported.
    auto write = [&](const char *name, const QVariant &value) {
        m_registry.WriteValue(QString::fromLatin1(name), value, key, HKEY_CURRENT_USER);
    };
    write("MinToSysTray", m_minToSysTray);
    write("AutoScale", m_autoScale);
    write("Remember", m_remember);
    if (!m_remember)
        return;
    const int state = WindowStateNumber();
    if (m_sizeRestored) {
        for (auto &splitter : m_splitters)
            splitter->Save(key);
        for (auto &stretcher : m_stretchers)
            stretcher->Save(key);
        write("WindowState", state);
        write("BorderStyle", m_borderStyle);
        if (state == 0) {
            write("Height", float(m_form->Height()) - m_stretchHeight);
            write("Width", float(m_form->Width()) - m_stretchWidth);
        }
    }
    const int startUp = m_form->StartUpPosition();
    if (m_posRestored && (startUp == vbStartUpManual || startUp == vbStartUpWindowsDefault) && state == 0) {
        write("Top", float(m_form->Top()));
        write("Left", float(m_form->Left()));
    }
}

int GimbrelForm::Restore(const QString &AppID)
{
    const QString key = AppID == QLatin1String("Sync") ? m_subKey : m_registry.GetFormSubKey(m_form, AppID);
    // A value that is missing or cannot be read gives its default.
    auto read = [&](const char *name, const QVariant &fallback) {
        QVariant value = fallback;
        tryStep([&] { value = m_registry.ReadValue(QString::fromLatin1(name), fallback, key, HKEY_CURRENT_USER); });
        return value;
    };
    ::Form &form = *m_form;
    m_minToSysTray = read("MinToSysTray", false).toBool();
    m_remember = read("Remember", true).toBool();
    if (!m_remember)
        return m_windowState;
    setAutoScale(read("AutoScale", false).toBool());
    if (m_autoScale || m_borderStyle == vbSizable || m_borderStyle == vbSizableToolWindow) {
        m_width = std::max(read("Width", float(form.Width())).toFloat(), m_minWidth);
        m_height = std::max(read("Height", float(form.Height())).toFloat(), m_minHeight);
    }
    form.setWidth(int(std::lround(m_width)));
    m_width = float(form.Width());
    form.setHeight(int(std::lround(m_height)));
    m_height = float(form.Height());
    m_sizeRestored = true;

    // Qt passes no show command of the starting shortcut to the program, so the remembered
    // state is the one used.
    m_windowState = read("WindowState", 0).toInt();
    ApplyWindowState(m_windowState);

    const int startUp = form.StartUpPosition();
    if (startUp == vbStartUpWindowsDefault || startUp == vbStartUpManual) {
        const QSize screen = ScreenTwips();
        m_top = read("Top", float(screen.height() - form.Height()) / 2).toFloat();
        if (m_top < 0 || m_top > float(screen.height() - 300))
            m_top = (float(screen.height()) - m_height) / 2;
        m_left = read("Left", float(screen.width() - form.Width()) / 2).toFloat();
        if (m_left < 0 || m_left > float(screen.width() - 300))
            m_left = (float(screen.width()) - m_width) / 2;
        form.setTop(int(std::lround(m_top)));
        m_top = float(form.Top());
        form.setLeft(int(std::lround(m_left)));
        m_left = float(form.Left());
        m_posRestored = true;
    }
    for (auto &splitter : m_splitters)
        splitter->Restore(key);
    for (auto &stretcher : m_stretchers)
        stretcher->Restore(key);
    return m_windowState;
}

void GimbrelForm::Unload()
{
    if (m_unloaded)
        return;
    Save(QStringLiteral("Sync"));
    m_splitters.clear();
    m_stretchers.clear();
    m_picAccess = nullptr;
    m_ctrls.clear();
    m_optionsMenu.reset();
    m_sizeMenu.reset();
    m_accessPanel = nullptr;
    m_sbAccess = nullptr;
    m_imgAccess = nullptr;
    m_btnAccess = nullptr;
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

// --- zoom and rescaling

void GimbrelForm::setNoResize(bool on)
{
    if (on)
        ++m_noResizeDepth;
    else if (m_noResizeDepth > 0)
        --m_noResizeDepth;
}

void GimbrelForm::setMinWidth(float width)
{
    m_minWidth = width;
    if (m_width < width && m_form) {
        m_form->setWidth(int(std::lround(width)));
        m_width = float(m_form->Width());
    }
}

void GimbrelForm::setMinHeight(float height)
{
    m_minHeight = height;
    if (m_height < height && m_form) {
        m_form->setHeight(int(std::lround(height)));
        m_height = float(m_form->Height());
    }
}

void GimbrelForm::setAutoScale(bool on)
{
    m_autoScale = on;
    int style = m_borderStyle;
    if (on) {
        if (style >= vbBSNone && style <= vbFixedDialog)
            style = vbSizable;
        else if (style == vbFixedToolWindow || style == vbSizableToolWindow)
            style = vbSizableToolWindow;
    } else {
        style = m_origBorderStyle;
    }
    if (style >= vbBSNone && style <= vbSizableToolWindow)
        setBorderStyle(style);
}

QString GimbrelForm::StatusText() const
{
    return QLatin1Char(' ') + Percent(m_scaleVert, 0) + QStringLiteral("h x ") + Percent(m_scaleHorz, 0)
           + QStringLiteral("w ");
}

void GimbrelForm::ShowZoom()
{
    const QString tip = StatusText() + QStringLiteral(" - ") + kAccessTip;
    if (m_accessPanel)
        m_accessPanel->setText(StatusText());
    if (m_imgAccess)
        m_imgAccess->setToolTip(tip);
    if (m_picAccess)
        m_picAccess->setToolTipText(tip);
    if (m_btnAccess)
        m_btnAccess->setToolTip(tip);
}

void GimbrelForm::RaiseResizeEvents()
{
    bool cancel = false;
    emit BeforeResize(cancel);
    if (cancel)
        return;
    emit Resized();
    emit AfterResize();
}

QString GimbrelForm::Resize(bool ResizeAll)
{
    if (!m_autoScale) {
        RaiseResizeEvents();
        return {};
    }
    const QString tip = [this] { return StatusText() + QStringLiteral(" - ") + kAccessTip; }();
    if (!m_ready || NoResize() || m_resizing || WindowStateNumber() == kMinimised) {
        ShowZoom();
        ++m_resizeDeferred;
        return tip;
    }
    bool cancel = false;
    emit BeforeResize(cancel);
    if (cancel) {
        ++m_resizeDeferred;
        return {};
    }
    m_resizing = true;
    ::Form &form = *m_form;
    if (float(form.Width()) < m_minWidth)
        form.setWidth(int(std::lround(m_minWidth)));
    if (float(form.Height()) < m_minHeight)
        form.setHeight(int(std::lround(m_minHeight)));
    const int usedWidth = form.Width();
    const int usedHeight = form.Height();
    m_scaleHorz = (float(form.Width()) - m_stretchWidth) / m_origWidth;
    m_scaleVert = (float(form.Height()) - m_stretchHeight) / m_origHeight;
    m_scaleFont = std::min(m_scaleHorz, m_scaleVert);
    setFontSize(m_origFontSize * m_scaleFont);
    if (!m_ctrls.empty()) {
        ResizeChildren(&form, ResizeAll);
        for (auto &wrapper : m_ctrls) {
            if (wrapper->NeedsFocusRect()) {
                wrapper->DrawFocusRect();
                break;
            }
        }
    }
    for (auto &splitter : m_splitters)
        splitter->Resize();
    for (auto &stretcher : m_stretchers)
        stretcher->Resize();
    Yield();
    m_resizing = false;
    m_resizeDeferred = 0;
    // A window manager applies a new size only once the event loop runs: when the window got
    // another size than the one the factors came from, one more pass follows it.
    if (m_form && !m_catchingUp && (m_form->Width() != usedWidth || m_form->Height() != usedHeight)) {
        m_catchingUp = true;
        const QString result = Resize(ResizeAll);
        m_catchingUp = false;
        return result;
    }
    emit Resized();
    ShowZoom();
    emit AfterResize();
    return StatusText() + QStringLiteral(" - ") + kAccessTip;
}

void GimbrelForm::ResizeChildren(const QObject *container, bool resizeAll)
{
    for (std::size_t i = 0; i < m_ctrls.size(); ++i) {
        GimbrelCtrl *wrapper = m_ctrls[i].get();
        if (wrapper->Container() != container)
            continue;
        // A control that fails keeps its size; the walk goes on.
        tryStep([&] {
            if (resizeAll || wrapper->Visible()) {
                wrapper->Resize(m_scaleHorz, m_scaleVert, m_scaleFont);
                if (wrapper->Children() > 0)
                    ResizeChildren(wrapper->ctrl(), resizeAll);
            }
        });
    }
    Yield();
}

void GimbrelForm::Form_Resize()
{
    if (!m_form)
        return;
    if (WindowStateNumber() == kMinimised && m_minToSysTray) {
        if (m_trayID == 0)
            m_trayID = AddTrayIcon(this, QStringLiteral("Show ") + m_form->Caption());
        m_form->hide();
        return;
    }
    if (NoResize() || m_resizing || !m_ready) {
        ++m_resizeDeferred;
        return;
    }
    if (float(m_form->Height()) == m_height && float(m_form->Width()) == m_width)
        return;
    if (m_autoScale) {
        if (m_resizeStrategy == 1) {
            Resize(true);
        } else if (m_resizeStrategy == 2) {
            Resize(false);
            Yield();
            Resize(true);
        }
    } else {
        RaiseResizeEvents();
    }
    if (!m_form)
        return;
    m_top = float(m_form->Top());
    m_left = float(m_form->Left());
    m_height = float(m_form->Height());
    m_width = float(m_form->Width());
}

QString GimbrelForm::Revert(float ScaleHorz, float ScaleVert)
{
    setNoResize(true);
    m_form->setWidth(int(std::lround(m_origWidth * ScaleHorz)));
    m_form->setHeight(int(std::lround(m_origHeight * ScaleVert)));
    setNoResize(false);
    Resize(true);
    return Percent(ScaleVert, 1) + QStringLiteral("h x ") + Percent(ScaleHorz, 1) + QStringLiteral("w");
}

void GimbrelForm::Stretch(float &DeltaWidth, float &DeltaHeight)
{
    const float width = float(m_form->Width());
    const float height = float(m_form->Height());
    setNoResize(true);
    m_form->setWidth(int(std::lround(m_origWidth + DeltaWidth)));
    DeltaWidth = float(m_form->Width()) - width;
    m_stretchWidth += DeltaWidth;
    m_form->setHeight(int(std::lround(height + DeltaHeight)));
    DeltaHeight = float(m_form->Height()) - height;
    m_stretchHeight += DeltaHeight;
    setNoResize(false);
}

void GimbrelForm::ReInit()
{
    m_origLeft = float(m_form->Left()) / m_scaleHorz;
    m_origTop = float(m_form->Top()) / m_scaleVert;
    m_origHeight = float(m_form->Height()) / m_scaleVert;
    m_origWidth = float(m_form->Width()) / m_scaleHorz;
    m_origFontSize = FontSize() / m_scaleFont;
    for (auto &wrapper : m_ctrls)
        wrapper->ReInit(m_scaleHorz, m_scaleVert, m_scaleFont);
}

void GimbrelForm::ReInitCtrl(GimbrelCtrl *ctrl)
{
    for (auto &wrapper : m_ctrls) {
        if (wrapper.get() == ctrl) {
            wrapper->ReInit(m_scaleHorz, m_scaleVert, m_scaleFont);
            return;
        }
    }
}

float GimbrelForm::FontSize() const
{
    return float(m_form->font().pointSizeF());
}

void GimbrelForm::setFontSize(float size)
{
    QFont font = m_form->font();
    font.setPointSizeF(double(size));
    m_form->setFont(font);
    m_fontSize = size;
}

void GimbrelForm::SetFonts(const QString &FontName, float MinFontSize)
{
    QFont font = m_form->font();
    font.setFamily(FontName);
    m_form->setFont(font);
    if (FontSize() < MinFontSize)
        setFontSize(MinFontSize);
    // A control that fails to take the font or the text is skipped.
    for (auto &wrapper : m_ctrls) {
        tryStep([&] {
            const QString tag = wrapper->ctrl() ? wrapper->ctrl()->property("Tag").toString() : QString();
            if (!tag.contains(QLatin1String("NONAME"), Qt::CaseInsensitive))
                wrapper->setFontName(FontName);
            if (!tag.contains(QLatin1String("NOSIZE"), Qt::CaseInsensitive) && wrapper->FontSize() < MinFontSize)
                wrapper->setFontSize(MinFontSize);
            QString text = wrapper->Text();
            text.replace(QLatin1String("\\n"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
            wrapper->setText(text);
        });
    }
    ReInit();
}

GimbrelCtrl *GimbrelForm::CtrlOf(const QObject *control) const
{
    for (const auto &wrapper : m_ctrls)
        if (wrapper->ctrl() == control)
            return wrapper.get();
    return nullptr;
}

// --- styles, order and shapes

void GimbrelForm::setBorderStyle(int style)
{
    m_borderStyle = style;
    ApplyStyle();
    Resize(true);
}

#define GIMBREL_STYLE_SETTER(setter, field)                                                                            \
    void GimbrelForm::setter(bool on)                                                                                  \
    {                                                                                                                  \
        field = on;                                                                                                    \
        ApplyStyle();                                                                                                  \
    }
GIMBREL_STYLE_SETTER(setMaxButton, m_maxButton)
GIMBREL_STYLE_SETTER(setMinButton, m_minButton)
GIMBREL_STYLE_SETTER(setControlBox, m_controlBox)
GIMBREL_STYLE_SETTER(setShowInTaskbar, m_showInTaskbar)
GIMBREL_STYLE_SETTER(setClipControls, m_clipControls)
GIMBREL_STYLE_SETTER(setWhatsThisButton, m_whatsThisButton)
#undef GIMBREL_STYLE_SETTER

void GimbrelForm::ApplyStyle()
{
    SetStyle(m_borderStyle, m_clipControls, m_controlBox, m_maxButton, m_minButton, m_showInTaskbar, m_whatsThisButton);
}

void GimbrelForm::SetStyle(int BorderStyle, bool ClipControls, bool ControlBox, bool MaxButton, bool MinButton,
                           bool ShowInTaskbar, bool WhatsThisButton)
{
    if (!m_form)
        return;
    ::Form &form = *m_form;
    const bool visible = form.isVisible();
    m_appliedStyle = WindowStyleFor(BorderStyle, ClipControls, ControlBox, MaxButton, MinButton, ShowInTaskbar,
                                    WhatsThisButton, m_formWhatsThis, visible);
    const unsigned style = m_appliedStyle.style;
    const unsigned ex = m_appliedStyle.exStyle;
    Qt::WindowFlags flags = (ex & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
    if (style & WS_CAPTION) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (ex & WS_EX_CONTEXTHELP)
            flags |= Qt::WindowContextHelpButtonHint;
        if (!(style & WS_THICKFRAME))
            flags |= Qt::MSWindowsFixedSizeDialogHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (m_isTopMost)
        flags |= Qt::WindowStaysOnTopHint;
    if (form.windowFlags() != flags) {
        const QRect geometry = form.geometry();
        form.setWindowFlags(flags);
        form.setGeometry(geometry);
        if (visible)
            form.show();
    }
    form.update();
}

void GimbrelForm::setIsTop(bool on)
{
    m_isTop = on;
    if (!on || !m_form)
        return;
    m_form->raise();
    Yield();
    m_form->activateWindow();
}

void GimbrelForm::setIsTopMost(bool on)
{
    m_isTopMost = on;
    ApplyStyle();
}

void GimbrelForm::MakeRound(int Radius)
{
    Q_UNUSED(Radius)
    const QRect client = m_form->rect();
    QPainterPath path;
    path.addRoundedRect(QRectF(client.left(), client.top(), client.width() - 1, client.height() - 1), 20, 20);
    m_form->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void GimbrelForm::MakeXParent(int Level)
{
    if (m_osVersion.Major < 5)
        return;
    m_form->setWindowOpacity(std::clamp(Level, 0, 255) / 255.0);
}

void GimbrelForm::MakeGlass()
{
    // The mask covers the client area, inside the frame the window manager draws, so the
    // region is the union of the controls' rectangles in client pixels.
    QRegion region;
    for (QObject *control : ControlsOf(*m_form)) {
        auto *widget = qobject_cast<QWidget *>(control);
        if (!widget || widget->window() != m_form || widget->parentWidget() != m_form)
            continue;
        const int left = TwipsToPixels(TwipsLeft(widget));
        const int top = TwipsToPixels(TwipsTop(widget));
        const int right = TwipsToPixels(TwipsLeft(widget) + TwipsWidth(widget));
        const int bottom = TwipsToPixels(TwipsTop(widget) + TwipsHeight(widget));
        region += QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    m_form->setMask(region);
}

// --- window state and the tray

int GimbrelForm::WindowStateNumber() const
{
    if (!m_form)
        return 0;
    const Qt::WindowStates state = m_form->windowState();
    if (state & Qt::WindowMinimized)
        return kMinimised;
    if (state & Qt::WindowMaximized)
        return kMaximised;
    return 0;
}

void GimbrelForm::ApplyWindowState(int state)
{
    Qt::WindowStates flags = m_form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == kMinimised)
        flags |= Qt::WindowMinimized;
    else if (state == kMaximised)
        flags |= Qt::WindowMaximized;
    m_form->setWindowState(flags);
}

void GimbrelForm::TrayEvent(int TrayID, int Action)
{
    if (Action == WM_LBUTTONDOWN && m_form) {
        m_minToSysTray = false;
        setNoResize(true);
        m_form->show();
        ApplyWindowState(0);
        setIsTop(true);
        if (m_trayID > 0)
            m_trayID = RemoveTrayIcon(m_trayID, true);
        m_minToSysTray = true;
        setNoResize(false);
    }
    emit TrayEventRaised(TrayID, Action);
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

// --- the options menu

QPixmap GimbrelForm::StarUp()
{
    return SharedStarUp();
}

QPixmap GimbrelForm::StarDown()
{
    return SharedStarDown();
}

void GimbrelForm::LoadSharedPictures()
{
    if (!SharedStarUp().isNull())
        return;
    SharedStarUp() = LoadIconPicture(QStringLiteral("STAR-UP"), -99);
    SharedStarDown() = LoadIconPicture(QStringLiteral("STAR-DOWN"), -99);
}

void GimbrelForm::BuildOptionsMenu()
{
    if (m_optionsMenu)
        return;
    m_sizeMenu = std::make_unique<GimbrelMenu>();
    m_sizeMenu->setCaption(QStringLiteral("Select Window &Size"));
    m_mnu80 = m_sizeMenu->AddChoice(QStringLiteral("&80%"));
    m_mnu100 = m_sizeMenu->AddChoice(QStringLiteral("&100%"));
    m_mnu125 = m_sizeMenu->AddChoice(QStringLiteral("1&25%"));
    m_mnu150 = m_sizeMenu->AddChoice(QStringLiteral("1&50%"));

    m_optionsMenu = std::make_unique<GimbrelMenu>();
    m_mnuAutoScale = m_optionsMenu->AddChoice(QStringLiteral("&Auto-Scale On-Screen Items When Window is Resized"));
    m_mnuAutoScale->setShortcut(QStringLiteral("F2"));
    m_optionsMenu->AddSubMenu(m_sizeMenu.get());
    m_mnu1to1 = m_optionsMenu->AddChoice(QStringLiteral("Restore Window Size to &100%"));
    m_mnu1to1->setShortcut(QStringLiteral("F3"));
    m_optionsMenu->AddSeparator();
    m_mnuMinToSysTray = m_optionsMenu->AddChoice(QStringLiteral("Display Icon in System &Tray when Mimimized"));
    m_mnuRemember =
        m_optionsMenu->AddChoice(QStringLiteral("&Recall Most Recent Window Settings Next Time Program Starts"));
    m_optionsMenu->AddSeparator();
    m_mnuCancel = m_optionsMenu->AddChoice(QStringLiteral("&Cancel"));

    for (GimbrelMenu *menu : {m_optionsMenu.get(), m_sizeMenu.get()})
        for (int i = 0; i < menu->ItemCount(); ++i)
            connect(menu->MenuItem(i), &GimbrelMenuItem::Clicked, this,
                    [this](int id, const QString &, bool) { OnMenuClicked(id); });
}

void GimbrelForm::ShowOptionsMenu(QWidget *hCtrl)
{
    if (!m_optionsMenu)
        return;
    m_mnuAutoScale->setChecked(m_autoScale);
    for (GimbrelMenuItem *item : {m_mnu80.data(), m_mnu100.data(), m_mnu125.data(), m_mnu150.data()})
        item->setCheckedRadio(false);
    const float h = std::round(m_scaleHorz * 100) / 100;
    const float v = std::round(m_scaleVert * 100) / 100;
    if (h == v) {
        if (h == 0.8f)
            m_mnu80->setCheckedRadio(true);
        else if (h == 1.0f)
            m_mnu100->setCheckedRadio(true);
        else if (h == 1.25f)
            m_mnu125->setCheckedRadio(true);
        else if (h == 1.5f)
            m_mnu150->setCheckedRadio(true);
    }
    const bool zoomed = h != 1.0f || v != 1.0f;
    m_mnu1to1->setEnabled(zoomed);
    m_mnu1to1->setDefault(zoomed);
    m_mnuMinToSysTray->setChecked(m_minToSysTray);
    m_mnuRemember->setChecked(m_remember);
    m_optionsMenu->DispPopup(hCtrl, -1, -1);
}

void GimbrelForm::OnMenuClicked(int ItemID)
{
    auto is = [ItemID](const QPointer<GimbrelMenuItem> &item) { return item && item->ID() == ItemID; };
    if (is(m_mnuAutoScale))
        setAutoScale(!m_mnuAutoScale->Checked());
    else if (is(m_mnu80))
        Revert(0.8f, 0.8f);
    else if (is(m_mnu100) || is(m_mnu1to1))
        Revert(1, 1);
    else if (is(m_mnu125))
        Revert(1.25f, 1.25f);
    else if (is(m_mnu150))
        Revert(1.5f, 1.5f);
    else if (is(m_mnuMinToSysTray))
        m_minToSysTray = !m_mnuMinToSysTray->Checked();
    else if (is(m_mnuRemember))
        m_remember = !m_mnuRemember->Checked();
}

void GimbrelForm::HookAccessControls()
{
    if (m_btnAccess) {
        connect(m_btnAccess, &QAbstractButton::clicked, this, [this] { ShowOptionsMenu(m_btnAccess); });
    }
    if (m_picAccess) {
        m_picAccess->setPicture(StarUp());
        auto open = [this] {
            m_picAccess->setPicture(StarDown());
            ShowOptionsMenu(m_picAccess->hWnd());
            if (m_picAccess)
                m_picAccess->setPicture(StarUp());
        };
        connect(m_picAccess, &GimbrelCtrl::MouseDown, this, [open](int &Button, int &, float &, float &) {
            if (Button == vbLeftButton)
                open();
        });
        connect(m_picAccess, &GimbrelCtrl::KeyDown, this, [open](int &, int &) { open(); });
        connect(m_picAccess, &GimbrelCtrl::GotFocus, this, [this] { m_picAccess->DrawFocusRect(); });
        connect(m_picAccess, &GimbrelCtrl::LostFocus, this, [this] {
            if (m_picAccess->HasFocusRect())
                m_picAccess->DrawFocusRect();
        });
    }
    if (m_imgAccess) {
        m_imgAccess->setPixmap(StarUp());
        m_imgAccess->installEventFilter(this);
    }
    if (m_sbAccess) {
        connect(m_sbAccess, &StatusBar::PanelClick, this, [this](StatusBarPanel &panel) {
            if (m_accessPanel && panel.Text() == m_accessPanel->Text())
                ShowOptionsMenu();
        });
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
    if (watched == m_imgAccess && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_imgAccess->setPixmap(StarDown());
            ShowOptionsMenu();
            if (m_imgAccess)
                m_imgAccess->setPixmap(StarUp());
            return true;
        }
        return false;
    }
    if (watched != m_form)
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
