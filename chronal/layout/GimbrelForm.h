#pragma once

#include "chronal/layout/FormAccess.h"
#include "chronal/layout/FormWindow.h"
#include "chronal/sync/OSVersion.h"
#include "platform/forms/Form.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class FormOptionsMenu;
class GimbrelCtrl;
class GimbrelMenu;
class GimbrelSplit;
class GimbrelStretch;
class Registry;
enum class FormOption;

// The wrapper of a window: it wraps the window's controls in GimbrelCtrls, keeps the window's
// size, position, state and options per user in the registry, zooms the controls with the
// window (auto-scale mode) or to fixed levels, offers the window options menu from the window's
// access control, shapes the window and minimises it to the notification area, and holds the
// window's splitters and stretchers.
//
// The window's own frame settings are read with FrameOptionsOf. Sizes are in twips.
//
// The class holds the wrapper's state. GimbrelForm.cpp runs the load sequence, the options menu
// and the keys; GimbrelForm_memory.cpp the layout memory (through FormMemory);
// GimbrelForm_zoom.cpp the rescale pass; GimbrelForm_window.cpp the styles, order, shapes and the
// tray (through FormWindow and FormShapes). The menu itself is FormOptionsMenu and the controls
// that open it FormAccess.
//
// Use: create it while the window loads, call ConstructorEx once (or Constructor and then
// Restore), and Unload from the window's unload handling (the destructor does it otherwise).
class GimbrelForm : public QObject
{
    Q_OBJECT

public:
    GimbrelForm(::Form &form, Registry &registry);
    ~GimbrelForm() override;

    ::Form &Form() const { return *m_form; }
    Registry &registry() const { return m_registry; }

    // --- layout memory
    // Wraps the window's controls; the minimum size is the designed size times the factors.
    void Constructor(float MinScaleHorz, float MinScaleVert, int ID);
    // Constructor, then the caption (file description, " - ", Title), the fonts (Arial, at least
    // 9 points), the layout memory, and one rescale when one was put off.
    void ConstructorEx(const QString &Title, float MinScaleHorz, float MinScaleVert, int ID);
    void Save(const QString &AppID = QStringLiteral("Sync"));
    // Reads and applies the layout; returns the window state it gave the window.
    int Restore(const QString &AppID = QStringLiteral("Sync"));
    void Unload();
    bool Remember() const { return m_remember; }
    void setRemember(bool on) { m_remember = on; }
    QString SubKey() const { return m_subKey; }
    bool IsFirstForm() const { return m_isFirstForm; }
    bool IsUnloaded() const { return m_unloaded; }

    int ID() const { return m_id; }
    void setID(int id) { m_id = id; }
    int Index() const { return -1; }
    QString Name() const { return m_name; }

    // The window's Tag as a list of tab-framed tags.
    void TagAdd(const QString &Tag);
    // Removes every occurrence, letter case counting.
    void TagRemove(const QString &Tag);
    // Letter case not counting.
    bool IsTagPresent(const QString &Tag) const;

    // --- zoom and rescaling
    float ScaleHorz() const { return m_scaleHorz; }
    float ScaleVert() const { return m_scaleVert; }
    float ScaleFont() const { return m_scaleFont; }
    void setScaleHorz(float factor) { m_scaleHorz = factor; }
    void setScaleVert(float factor) { m_scaleVert = factor; }
    void setScaleFont(float factor) { m_scaleFont = factor; }
    float OrigWidth() const { return m_origWidth; }
    float OrigHeight() const { return m_origHeight; }
    float OrigTop() const { return m_origTop; }
    float OrigLeft() const { return m_origLeft; }
    float OrigFontSize() const { return m_origFontSize; }
    int ResizeStrategy() const { return m_resizeStrategy; }
    void setResizeStrategy(int strategy) { m_resizeStrategy = strategy; }
    int ResizeDeferred() const { return m_resizeDeferred; }
    bool Ready() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }
    bool Resizing() const { return m_resizing; }
    void setResizing(bool resizing) { m_resizing = resizing; }
    // Nests: each true needs its own false.
    bool NoResize() const { return m_noResizeDepth > 0; }
    void setNoResize(bool on);
    float MinWidth() const { return m_minWidth; }
    void setMinWidth(float width);
    float MinHeight() const { return m_minHeight; }
    void setMinHeight(float height);
    float StretchWidth() const { return m_stretchWidth; }
    float StretchHeight() const { return m_stretchHeight; }
    bool AutoScale() const { return m_autoScale; }
    void setAutoScale(bool on);

    // One rescale pass; returns the zoom tip, or "" outside auto-scale mode or when cancelled.
    QString Resize(bool ResizeAll);
    // Sizes the window to the factors of its size at 100 % and rescales; returns
    // "80.0%h x 80.0%w" and the like.
    QString Revert(float ScaleHorz, float ScaleVert);
    // Grows the window without rescaling; both come back as the change it really took.
    void Stretch(float &DeltaWidth, float &DeltaHeight);
    // The present geometry and font become the new 100 %.
    void ReInit();
    void ReInitCtrl(GimbrelCtrl *ctrl);
    void SetFonts(const QString &FontName, float MinFontSize);
    float FontSize() const;
    void setFontSize(float size);
    // The window's resize report.
    void Form_Resize();
    // The wrapper of a control, or null when it holds none (not on the window or not resizable).
    GimbrelCtrl *CtrlOf(const QObject *control) const;
    int CtrlCount() const { return int(m_ctrls.size()); }

    // The width inside the window's borders, in twips.
    int ScaleWidth() const;
    // " 125%h x 150%w ", the zoom as the access panel shows it.
    QString StatusText() const;

    // --- options, styles and shapes
    int BorderStyle() const { return m_frame.borderStyle; }
    void setBorderStyle(int style);
    bool MaxButton() const { return m_frame.maxButton; }
    void setMaxButton(bool on) { setFrameOption(&FrameOptions::maxButton, on); }
    bool MinButton() const { return m_frame.minButton; }
    void setMinButton(bool on) { setFrameOption(&FrameOptions::minButton, on); }
    bool ControlBox() const { return m_frame.controlBox; }
    void setControlBox(bool on) { setFrameOption(&FrameOptions::controlBox, on); }
    bool ShowInTaskbar() const { return m_frame.showInTaskbar; }
    void setShowInTaskbar(bool on) { setFrameOption(&FrameOptions::showInTaskbar, on); }
    bool ClipControls() const { return m_frame.clipControls; }
    void setClipControls(bool on) { setFrameOption(&FrameOptions::clipControls, on); }
    bool WhatsThisButton() const { return m_frame.whatsThisButton; }
    void setWhatsThisButton(bool on) { setFrameOption(&FrameOptions::whatsThisButton, on); }
    // Applies the frame options (stores nothing).
    void SetStyle(int BorderStyle, bool ClipControls, bool ControlBox, bool MaxButton, bool MinButton,
                  bool ShowInTaskbar, bool WhatsThisButton);
    // The frame options last applied.
    WindowStyle AppliedStyle() const { return m_appliedStyle; }
    bool IsTop() const { return m_isTop; }
    void setIsTop(bool on);
    bool IsTopMost() const { return m_isTopMost; }
    void setIsTopMost(bool on);
    // The window's corners rounded with a 40 by 40 pixel ellipse; Radius does not change it.
    void MakeRound(int Radius = 0);
    // 0 fully transparent, 255 opaque; needs a system of major version 5 or later.
    void MakeXParent(int Level);
    // Only the window's controls stay; the rest of its client area goes.
    void MakeGlass();
    // The copy of the system's version record taken at creation.
    const OSVersion &OSVersionRecord() const { return m_osVersion; }
    void setOSVersionRecord(const OSVersion &version) { m_osVersion = version; }
    bool MinToSysTray() const { return m_minToSysTray; }
    void setMinToSysTray(bool on) { m_minToSysTray = on; }
    int TrayID() const { return m_trayID; }
    // The notification-area icon's report.
    Q_INVOKABLE void TrayEvent(int TrayID, int Action);

    // A splitter between two held controls; null when the wrapper holds no controls, VbError 5
    // when one of them is not held.
    GimbrelSplit *AddSplitter(QObject *CtrlA, QObject *SplitCtrl, QObject *CtrlB, const QString &SplitterName = {});
    GimbrelStretch *AddStretcher(QObject *StretchCtrl, QObject *TargetCtrl, const QString &StretcherName = {});

    // The options menu (null before an access control was found).
    GimbrelMenu *OptionsMenu() const;
    // Sets the marks and shows the options menu, then runs the chosen entry's effect.
    void ShowOptionsMenu(QWidget *hCtrl = nullptr);
    // The window's key-down report: F1 help, F2 auto-scale, F3 100 %; then KeyDown.
    void Form_KeyDown(int &KeyCode, int &Shift);

    // The shared pictures of the access picture box and image.
    static QPixmap StarUp() { return FormAccess::StarUp(); }
    static QPixmap StarDown() { return FormAccess::StarDown(); }

signals:
    // The window's own load, query-unload and unload reports.
    void Load();
    void QueryUnload(int &Cancel, int &UnloadMode);
    void Unloading(int &Cancel);
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void BeforeResize(bool &Cancel);
    void Resized();
    void AfterResize();
    void TrayEventRaised(int &TrayID, int &Action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildOptionsMenu();
    void RunOption(FormOption option, bool on);
    void ResizeChildren(const QObject *container, bool resizeAll);
    QString ZoomTip() const;
    void ShowZoom();
    void RaiseResizeEvents();
    void setFrameOption(bool FrameOptions::*option, bool on);
    void ApplyStyle();
    bool HideInTray();
    // The window's state; normal once the window is gone.
    int CurrentWindowState() const;

    QPointer<::Form> m_form;
    Registry &m_registry;
    OSVersion m_osVersion;
    QString m_subKey;
    QString m_name;
    bool m_isFirstForm = false;
    bool m_unloaded = false;
    bool m_constructed = false;
    int m_id = 0;

    std::vector<std::unique_ptr<GimbrelCtrl>> m_ctrls;
    std::vector<std::unique_ptr<GimbrelSplit>> m_splitters;
    std::vector<std::unique_ptr<GimbrelStretch>> m_stretchers;

    int m_windowState = 0;
    FrameOptions m_frame;
    int m_origBorderStyle = vbSizable;
    bool m_formWhatsThis = false;
    WindowStyle m_appliedStyle;
    bool m_isTop = false;
    bool m_isTopMost = false;
    bool m_minToSysTray = false;
    int m_trayID = 0;
    bool m_autoScale = false;
    bool m_remember = true;
    bool m_sizeRestored = false;
    bool m_posRestored = false;

    float m_top = 0;
    float m_left = 0;
    float m_height = 0;
    float m_width = 0;
    float m_fontSize = 0;
    float m_origLeft = 0;
    float m_origTop = 0;
    float m_origHeight = 0;
    float m_origWidth = 0;
    float m_origFontSize = 0;
    float m_minWidth = 0;
    float m_minHeight = 0;
    float m_stretchWidth = 0;
    float m_stretchHeight = 0;
    float m_scaleHorz = 1;
    float m_scaleVert = 1;
    float m_scaleFont = 1;
    int m_resizeStrategy = 1;
    int m_resizeDeferred = 0;
    int m_noResizeDepth = 0;
    bool m_ready = false;
    bool m_resizing = false;
    bool m_catchingUp = false;

    std::unique_ptr<FormOptionsMenu> m_optionsMenu;
    FormAccess m_access;
};
