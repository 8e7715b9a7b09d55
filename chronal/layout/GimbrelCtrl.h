#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

class GimbrelForm;
class PictureBox;
class QWidget;

// One control of a wrapped window, with its geometry and font at the designed size (scale 1) so
// the form wrapper can zoom the window by applying its factors to them.
//
// The wrapper reaches its control through the control's named properties (Top, Left, Width,
// Height, font, TabHeight, Tag ...), so any control can be wrapped; an attribute the control does
// not have becomes fixed: it is never rescaled and never written through the wrapper. Geometry
// is in twips and goes through the control's one twips geometry (Twips.h).
//
// Controls map onto their kinds by class: a PictureBox is a picture box, an image label
// (ImageLabel.h) an image, a push button a command button, a QStatusBar a status bar, a
// QTabWidget a tabbed dialog (its TabHeight is the height of its tabs), a QComboBox a combo
// box, a QTimer a timer, a Winsock a socket, a menu or action a menu. A control's Tag is
// its "Tag" property (empty when unset); a label's AutoSize its "AutoSize" property (off when
// unset); a status bar's Align its "Align" property (bottom when unset). A control is element i
// of a control array when its objectName is "name(i)".
//
// Controls parked out of sight (Left below -5000, 75000 to the left, as the controls of a hidden
// tab) keep their Left as if they were not parked. The access control (a command button, image or
// picture box whose Tag is "ACCESS" in any case) stays at the top right corner: Left is the
// window's ScaleWidth - OrigWidth - 60, Top 30.
class GimbrelCtrl : public QObject
{
    Q_OBJECT

public:
    // Wraps Ctrl, a control of Form's window; ID is the wrapper's place in the form wrapper's
    // list. Captures the control's geometry and font and classifies it.
    GimbrelCtrl(GimbrelForm &Form, QObject *Ctrl, int ID);
    ~GimbrelCtrl() override;

    // The wrapper keeps no memory of its own.
    void Save(const QString &Key) { Q_UNUSED(Key) }
    void Restore(const QString &Key) { Q_UNUSED(Key) }

    int ID() const { return m_id; }
    void setID(int id) { m_id = id; }
    // The control's Enabled and Visible; a control without them raises VbError 438.
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);

    bool IsStatusBar() const { return m_isStatusBar; }
    bool IsCommandButton() const { return m_isCommandButton; }
    bool IsImage() const { return m_isImage; }
    bool IsPictureBox() const { return m_isPictureBox; }
    bool IsAccessCtrl() const { return m_isAccessCtrl; }
    bool IsAccessButton() const { return m_isAccessCtrl && m_isCommandButton; }
    bool IsAccessImage() const { return m_isAccessCtrl && m_isImage; }
    bool IsAccessPictureBox() const { return m_isAccessCtrl && m_isPictureBox; }
    // Not all six attributes fixed.
    bool Resizable() const;

    // Height, Width and Top: the value last applied or read; setting one (unless fixed) stores it
    // and sets the control's, and a control that refuses it makes the attribute fixed.
    float Height() const { return m_height; }
    void setHeight(float value);
    float Width() const { return m_width; }
    void setWidth(float value);
    float Top() const { return m_top; }
    void setTop(float value);
    // Left is not stored: it reads the control's present Left.
    float Left() const;
    void setLeft(float value);
    // The font: set unless fixed (a status bar's panels then re-measure); a control that refuses
    // it raises VbError 438.
    float FontSize() const { return m_fontSize; }
    void setFontSize(float value);
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &value);
    float TabHeight() const { return m_tabHeight; }
    void setTabHeight(float value);
    // The control's Text, else its Caption, else "". Setting the empty text does nothing.
    QString Text() const;
    void setText(const QString &value);
    QString ToolTipText() const;
    void setToolTipText(const QString &value);

    // Re-bases the unzoomed values on the control's present geometry and font, after something
    // other than a rescale moved or sized it. A factor below 0 stands for the form wrapper's
    // current one and is written back.
    void ReInit(float &ScaleHorz, float &ScaleVert, float &ScaleFont);
    // Applies the factors to the unzoomed values: font first, then Left, Top, Width, Height and
    // TabHeight, then a status bar's panels re-measure. A drawn focus rectangle is erased first
    // and NeedsFocusRect says whether the form wrapper draws it again.
    void Resize(float ScaleHorz, float ScaleVert, float ScaleFont);

    bool HasFocusRect() const { return m_hasFocusRect; }
    bool NeedsFocusRect() const { return m_needsFocusRect; }
    // Draws the dotted focus rectangle one pixel outside the control, on the form above every
    // control, by inverting the pixels under it; a second call erases it.
    void DrawFocusRect();

    float OrigTabHeight() const { return m_origTabHeight; }
    float OrigFontSize() const { return m_origFontSize; }
    float OrigWidth() const { return m_origWidth; }
    float OrigHeight() const { return m_origHeight; }
    float OrigTop() const { return m_origTop; }
    float OrigLeft() const { return m_origLeft; }

    QString TypeName() const { return m_typeName; }
    // The control's index in its control array, or -1.
    int Index() const { return m_index; }
    // The control's own window, or null for a control without one (labels, images, timers).
    QWidget *hWnd() const;
    // A picture box's ScaleMode; 0 for other controls, whose setting is ignored.
    int ScaleMode() const;
    void setScaleMode(int mode);
    QPixmap Picture() const;
    void setPicture(const QPixmap &picture);
    // The name, with "(index)" for an element of a control array.
    QString Name() const;
    QObject *ctrl() const { return m_ctrl; }
    // The owning form wrapper.
    GimbrelForm &Form() const { return *m_form; }
    int Children() const { return m_children; }
    void setChildren(int count) { m_children = count; }
    // The control's container: its parent control, or the form.
    QObject *Container() const { return m_container; }

signals:
    // A wrapped picture box's own events, with its arguments by reference.
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void MouseDown(int &Button, int &Shift, float &X, float &Y);
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);

private:
    void CaptureGeometry();
    void Classify();
    void HookPictureBox(PictureBox *box);
    void RefreshPanels();
    void applyFontSize(float value);
    void applyFontName(const QString &value);

    GimbrelForm *m_form;
    QPointer<QObject> m_ctrl;
    QPointer<QObject> m_container;
    QPointer<PictureBox> m_picCtrl;
    QPointer<QWidget> m_focusRect;
    int m_id;
    QString m_name;
    int m_index = -1;
    QString m_typeName;

    bool m_isStatusBar = false;
    bool m_isImage = false;
    bool m_isPictureBox = false;
    bool m_isCommandButton = false;
    bool m_isAccessCtrl = false;
    bool m_hasText = false;
    bool m_hasCaption = false;
    bool m_hasToolTipText = false;
    bool m_hasPicture = false;
    bool m_fixedTop = false;
    bool m_fixedLeft = false;
    bool m_fixedHeight = false;
    bool m_fixedWidth = false;
    bool m_fixedTabHeight = false;
    bool m_fixedFont = false;
    int m_children = 0;

    float m_origTop = 0;
    float m_origLeft = 0;
    float m_origHeight = 0;
    float m_origWidth = 0;
    float m_origTabHeight = 0;
    float m_origFontSize = 0;
    float m_top = 0;
    float m_height = 0;
    float m_width = 0;
    float m_tabHeight = 0;
    float m_fontSize = 0;
    QString m_fontName;
    bool m_hasFocusRect = false;
    bool m_needsFocusRect = false;
};

// ReInit at the form wrapper's current factors, what the splitters and stretchers do after a
// drag.
void ReInitAtFormScale(GimbrelCtrl &ctrl);
