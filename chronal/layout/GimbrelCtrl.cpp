#include "chronal/layout/GimbrelCtrl.h"

#include "chronal/layout/GimbrelForm.h"
#include "chronal/layout/GimbrelBar.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageLabel.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Twips.h"
#include "platform/interaction/MsgBox.h"
#include "platform/net/Winsock.h"
#include "platform/vb/VbError.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Where a control parks out of sight, and the Left below which it counts as parked.
constexpr float kParkOffset = 75000;
constexpr float kParkedBelow = -5000;
// The access control's place: this far from the right edge beside its own width, this far down.
constexpr float kAccessRightMargin = 60;
constexpr float kAccessTop = 30;

constexpr int kNotSupported = 438; // "Object doesn't support this property or method"
constexpr int kInvalidValue = 380; // "Invalid property value"

// --- the control's named properties; an empty result or false: the control lacks it ---------

enum class Geometry { Left, Top, Width, Height };

std::optional<float> readGeometry(const QObject *control, Geometry part)
{
    const auto *w = qobject_cast<const QWidget *>(control);
    if (!w)
        return std::nullopt;
    switch (part) {
    case Geometry::Left: return float(TwipsLeft(w));
    case Geometry::Top: return float(TwipsTop(w));
    case Geometry::Width: return float(TwipsWidth(w));
    case Geometry::Height: return float(TwipsHeight(w));
    }
    return std::nullopt;
}

// Twips as the whole number a control is placed at; none for a value no control takes.
std::optional<int> wholeTwips(float value)
{
    if (!std::isfinite(value) || std::fabs(value) > float(std::numeric_limits<int>::max() / 2))
        return std::nullopt;
    return int(std::nearbyint(value));
}

bool writeGeometry(QObject *control, Geometry part, float value)
{
    auto *w = qobject_cast<QWidget *>(control);
    const auto twips = wholeTwips(value);
    if (!w || !twips)
        return false;
    switch (part) {
    case Geometry::Left: SetTwipsLeft(w, *twips); break;
    case Geometry::Top: SetTwipsTop(w, *twips); break;
    case Geometry::Width:
        if (*twips < 0)
            return false;
        SetTwipsWidth(w, *twips);
        break;
    case Geometry::Height:
        if (*twips < 0)
            return false;
        SetTwipsHeight(w, *twips);
        break;
    }
    return true;
}

std::optional<float> readFontSize(const QObject *control)
{
    const auto *w = qobject_cast<const QWidget *>(control);
    if (!w)
        return std::nullopt;
    const QFont font = w->font();
    if (font.pointSizeF() > 0)
        return float(font.pointSizeF());
    return float(font.pixelSize() * 72.0 / 96.0);
}

std::optional<QString> readFontName(const QObject *control)
{
    const auto *w = qobject_cast<const QWidget *>(control);
    if (!w)
        return std::nullopt;
    return w->font().family();
}

// A control without a font raises 438, a size no font takes 380.
void writeFontSize(QObject *control, float size)
{
    auto *w = qobject_cast<QWidget *>(control);
    if (!w)
        throw VbError(kNotSupported);
    if (!std::isfinite(size) || size <= 0)
        throw VbError(kInvalidValue);
    QFont font = w->font();
    font.setPointSizeF(size);
    w->setFont(font);
}

void writeFontName(QObject *control, const QString &name)
{
    auto *w = qobject_cast<QWidget *>(control);
    if (!w)
        throw VbError(kNotSupported);
    QFont font = w->font();
    font.setFamily(name);
    w->setFont(font);
}

// A tabbed dialog's tab height, kept with it in twips once it was set.
const char *const kTabHeight = "qmTabHeight";

std::optional<float> readTabHeight(const QObject *control)
{
    const auto *tabs = qobject_cast<const QTabWidget *>(control);
    if (!tabs)
        return std::nullopt;
    const QVariant set = tabs->property(kTabHeight);
    if (set.isValid())
        return set.toFloat();
    return float(PixelsToTwips(tabs->tabBar()->sizeHint().height()));
}

void writeTabHeight(QObject *control, float value)
{
    auto *tabs = qobject_cast<QTabWidget *>(control);
    if (!tabs)
        throw VbError(kNotSupported);
    const auto twips = wholeTwips(value);
    if (!twips || *twips < 0)
        throw VbError(kInvalidValue);
    tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: %1px; }").arg(TwipsToPixels(*twips)));
    tabs->setProperty(kTabHeight, value);
}

std::optional<QString> readText(const QObject *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *edit = qobject_cast<const QTextEdit *>(control))
        return edit->toPlainText();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(control))
        return edit->toPlainText();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    return std::nullopt;
}

void writeText(QObject *control, const QString &text)
{
    if (auto *lineEdit = qobject_cast<QLineEdit *>(control))
        lineEdit->setText(text);
    else if (auto *textEdit = qobject_cast<QTextEdit *>(control))
        textEdit->setPlainText(text);
    else if (auto *plainEdit = qobject_cast<QPlainTextEdit *>(control))
        plainEdit->setPlainText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentText(text);
}

std::optional<QString> readCaption(const QObject *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (IsImageLabel(label))
            return std::nullopt;
        return label->text();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    return std::nullopt;
}

void writeCaption(QObject *control, const QString &caption)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(caption);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        frame->setTitle(caption);
}

std::optional<QPixmap> readPicture(const QObject *control)
{
    if (const auto *box = qobject_cast<const PictureBox *>(control))
        return box->Picture();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return IsImageLabel(label) ? std::optional<QPixmap>(label->pixmap()) : std::nullopt;
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->icon().pixmap(button->iconSize());
    return std::nullopt;
}

void writePicture(QObject *control, const QPixmap &picture)
{
    if (auto *box = qobject_cast<PictureBox *>(control))
        box->setPicture(picture);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setPixmap(picture);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setIcon(QIcon(picture));
}

// Every control has a Tag; one never set is empty.
QString tagOf(const QObject *control)
{
    return control->property("Tag").toString();
}

bool isAccessTag(const QObject *control)
{
    return tagOf(control).compare(QLatin1String("ACCESS"), Qt::CaseInsensitive) == 0;
}

// The type name of the control the Qt class stands for.
QString typeNameOf(const QObject *control)
{
    if (qobject_cast<const PictureBox *>(control))
        return QStringLiteral("PictureBox");
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return IsImageLabel(label) ? QStringLiteral("Image") : QStringLiteral("Label");
    if (qobject_cast<const QPushButton *>(control))
        return QStringLiteral("CommandButton");
    if (qobject_cast<const QCheckBox *>(control))
        return QStringLiteral("CheckBox");
    if (qobject_cast<const QRadioButton *>(control))
        return QStringLiteral("OptionButton");
    if (qobject_cast<const QComboBox *>(control))
        return QStringLiteral("ComboBox");
    if (qobject_cast<const QStatusBar *>(control))
        return QStringLiteral("StatusBar");
    if (qobject_cast<const QTabWidget *>(control))
        return QStringLiteral("SSTab");
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QTextEdit *>(control)
        || qobject_cast<const QPlainTextEdit *>(control))
        return QStringLiteral("TextBox");
    if (qobject_cast<const QGroupBox *>(control))
        return QStringLiteral("Frame");
    if (qobject_cast<const QTimer *>(control))
        return QStringLiteral("Timer");
    if (qobject_cast<const Winsock *>(control))
        return QStringLiteral("WinSock");
    if (qobject_cast<const QFileDialog *>(control))
        return QStringLiteral("CommonDialog");
    if (qobject_cast<const QMenu *>(control) || qobject_cast<const QMenuBar *>(control)
        || qobject_cast<const QAction *>(control))
        return QStringLiteral("Menu");
    return QString::fromLatin1(control->metaObject()->className());
}

// The dotted focus rectangle: a see-through layer over the form that inverts every other pixel
// along its edge, above every control and blind to the mouse.
class FocusRectOverlay : public QWidget
{
public:
    FocusRectOverlay(QWidget *form, const QRect &rect) : QWidget(form)
    {
        setObjectName(QStringLiteral("FocusRect"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(rect);
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const int w = width();
        const int h = height();
        QPolygon dots;
        auto dot = [&](int x, int y) {
            if ((x + y) % 2 == 0)
                dots << QPoint(x, y);
        };
        for (int x = 0; x < w; ++x) {
            dot(x, 0);
            if (h > 1)
                dot(x, h - 1);
        }
        for (int y = 1; y < h - 1; ++y) {
            dot(0, y);
            if (w > 1)
                dot(w - 1, y);
        }
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(Qt::black);
        painter.drawPoints(dots);
    }
};

const QRegularExpression &arrayElementName()
{
    static const QRegularExpression pattern(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    return pattern;
}

} // namespace

GimbrelCtrl::GimbrelCtrl(GimbrelForm &Form, QObject *Ctrl, int ID) : m_form(&Form), m_ctrl(Ctrl), m_id(ID)
{
    // The name and the array index: "lblTime(2)" is element 2 of lblTime.
    m_name = Ctrl->objectName();
    const QRegularExpressionMatch element = arrayElementName().match(m_name);
    if (element.hasMatch()) {
        m_name = element.captured(1);
        m_index = element.captured(2).toInt();
    }

    QObject *container = Ctrl->parent();
    m_container = container ? container : &Form.Form();

    m_hasText = readText(Ctrl).has_value();
    if (!m_hasText)
        m_hasCaption = readCaption(Ctrl).has_value();
    m_hasToolTipText = qobject_cast<QWidget *>(Ctrl) != nullptr;
    m_hasPicture = readPicture(Ctrl).has_value();

    CaptureGeometry();
}

GimbrelCtrl::~GimbrelCtrl()
{
    delete m_focusRect.data();
}

void GimbrelCtrl::CaptureGeometry()
{
    auto capture = [this](Geometry part, float &orig, bool &fixed) {
        const auto value = readGeometry(m_ctrl, part);
        if (value)
            orig = *value;
        else
            fixed = true;
    };
    capture(Geometry::Top, m_origTop, m_fixedTop);
    capture(Geometry::Height, m_origHeight, m_fixedHeight);
    capture(Geometry::Width, m_origWidth, m_fixedWidth);
    capture(Geometry::Left, m_origLeft, m_fixedLeft);
    if (!m_fixedLeft && m_origLeft < kParkedBelow)
        m_origLeft += kParkOffset;

    if (const auto size = readFontSize(m_ctrl))
        m_origFontSize = *size;
    else
        m_fixedFont = true;
    if (!m_fixedFont) {
        if (const auto name = readFontName(m_ctrl))
            m_fontName = *name;
        else
            m_fixedFont = true;
    }
    m_fixedTabHeight = true;

    m_typeName = typeNameOf(m_ctrl);
    Classify();

    m_top = m_origTop;
    m_height = m_origHeight;
    m_width = m_origWidth;
    m_fontSize = m_origFontSize;
    m_tabHeight = m_origTabHeight;
    m_children = 0;
}

void GimbrelCtrl::Classify()
{
    const QString &type = m_typeName;
    if (type == QLatin1String("Label")) {
        const QVariant autoSize = m_ctrl->property("AutoSize");
        if (autoSize.isValid() && autoSize.toBool()) {
            m_fixedHeight = true;
            m_fixedWidth = true;
        }
    } else if (type == QLatin1String("PictureBox")) {
        m_isPictureBox = true;
        if (isAccessTag(m_ctrl)) {
            m_isAccessCtrl = true;
            m_fixedWidth = true;
            m_fixedHeight = true;
        }
        HookPictureBox(qobject_cast<PictureBox *>(m_ctrl));
    } else if (type == QLatin1String("Image")) {
        m_isImage = true;
        m_isAccessCtrl = isAccessTag(m_ctrl);
    } else if (type == QLatin1String("CommandButton")) {
        m_isCommandButton = true;
        m_isAccessCtrl = isAccessTag(m_ctrl);
    } else if (type == QLatin1String("Timer") || type == QLatin1String("WinSock") || type == QLatin1String("ImageList")
               || type == QLatin1String("CommonDialog") || type == QLatin1String("Menu")) {
        m_fixedTop = m_fixedLeft = m_fixedHeight = m_fixedWidth = m_fixedTabHeight = m_fixedFont = true;
    } else if (type == QLatin1String("StatusBar")) {
        m_isStatusBar = true;
        m_fixedTop = true;
        m_fixedLeft = true;
        const QVariant alignProperty = m_ctrl->property("Align");
        const int align = alignProperty.isValid() ? alignProperty.toInt() : vbAlignBottom;
        if (align == vbAlignTop || align == vbAlignBottom)
            m_fixedWidth = true;
        else if (align == vbAlignLeft || align == vbAlignRight)
            m_fixedHeight = true;
    } else if (type == QLatin1String("SSTab")) {
        if (const auto tabHeight = readTabHeight(m_ctrl)) {
            m_origTabHeight = *tabHeight;
            m_fixedTabHeight = false;
        }
    } else if (type == QLatin1String("ComboBox")) {
        m_fixedHeight = true;
    }
}

void GimbrelCtrl::HookPictureBox(PictureBox *box)
{
    m_picCtrl = box;
    if (!box)
        return;
    connect(box, &PictureBox::Click, this, &GimbrelCtrl::Click);
    connect(box, &PictureBox::GotFocus, this, &GimbrelCtrl::GotFocus);
    connect(box, &PictureBox::LostFocus, this, &GimbrelCtrl::LostFocus);
    connect(box, &PictureBox::KeyDown, this, &GimbrelCtrl::KeyDown);
    connect(box, &PictureBox::KeyPress, this, &GimbrelCtrl::KeyPress);
    connect(box, &PictureBox::KeyUp, this, &GimbrelCtrl::KeyUp);
    connect(box, &PictureBox::MouseDown, this, &GimbrelCtrl::MouseDown);
    connect(box, &PictureBox::MouseMove, this, &GimbrelCtrl::MouseMove);
    connect(box, &PictureBox::MouseUp, this, &GimbrelCtrl::MouseUp);
}

bool GimbrelCtrl::Enabled() const
{
    if (const auto *w = qobject_cast<const QWidget *>(m_ctrl))
        return !w->testAttribute(Qt::WA_ForceDisabled);
    if (const auto *action = qobject_cast<const QAction *>(m_ctrl))
        return action->isEnabled();
    if (const auto *timer = qobject_cast<const QTimer *>(m_ctrl))
        return timer->isActive();
    throw VbError(kNotSupported);
}

void GimbrelCtrl::setEnabled(bool enabled)
{
    if (auto *w = qobject_cast<QWidget *>(m_ctrl))
        w->setEnabled(enabled);
    else if (auto *action = qobject_cast<QAction *>(m_ctrl))
        action->setEnabled(enabled);
    else if (auto *timer = qobject_cast<QTimer *>(m_ctrl))
        enabled ? timer->start() : timer->stop();
    else
        throw VbError(kNotSupported);
}

bool GimbrelCtrl::Visible() const
{
    if (const auto *w = qobject_cast<const QWidget *>(m_ctrl))
        return w->parentWidget() ? w->isVisibleTo(w->parentWidget()) : w->isVisible();
    if (const auto *action = qobject_cast<const QAction *>(m_ctrl))
        return action->isVisible();
    throw VbError(kNotSupported);
}

void GimbrelCtrl::setVisible(bool visible)
{
    if (auto *w = qobject_cast<QWidget *>(m_ctrl))
        w->setVisible(visible);
    else if (auto *action = qobject_cast<QAction *>(m_ctrl))
        action->setVisible(visible);
    else
        throw VbError(kNotSupported);
}

bool GimbrelCtrl::Resizable() const
{
    return !(m_fixedTop && m_fixedLeft && m_fixedHeight && m_fixedWidth && m_fixedTabHeight && m_fixedFont);
}

void GimbrelCtrl::setHeight(float value)
{
    if (m_fixedHeight)
        return;
    m_height = value;
    if (!writeGeometry(m_ctrl, Geometry::Height, value))
        m_fixedHeight = true;
}

void GimbrelCtrl::setWidth(float value)
{
    if (m_fixedWidth)
        return;
    m_width = value;
    if (!writeGeometry(m_ctrl, Geometry::Width, value))
        m_fixedWidth = true;
}

void GimbrelCtrl::setTop(float value)
{
    if (m_fixedTop)
        return;
    m_top = value;
    if (!writeGeometry(m_ctrl, Geometry::Top, value))
        m_fixedTop = true;
}

float GimbrelCtrl::Left() const
{
    return readGeometry(m_ctrl, Geometry::Left).value_or(0);
}

void GimbrelCtrl::setLeft(float value)
{
    if (m_fixedLeft)
        return;
    if (!writeGeometry(m_ctrl, Geometry::Left, value))
        m_fixedLeft = true;
}

void GimbrelCtrl::setFontSize(float value)
{
    if (m_fixedFont)
        return;
    m_fontSize = value;
    writeFontSize(m_ctrl, value);
    if (m_isStatusBar)
        RefreshPanels();
}

void GimbrelCtrl::setFontName(const QString &value)
{
    if (m_fixedFont)
        return;
    m_fontName = value;
    writeFontName(m_ctrl, value);
    if (m_isStatusBar)
        RefreshPanels();
}

void GimbrelCtrl::setTabHeight(float value)
{
    if (m_fixedTabHeight)
        return;
    m_tabHeight = value;
    writeTabHeight(m_ctrl, value);
}

QString GimbrelCtrl::Text() const
{
    if (m_hasText)
        return readText(m_ctrl).value_or(QString());
    if (m_hasCaption)
        return readCaption(m_ctrl).value_or(QString());
    return QString();
}

void GimbrelCtrl::setText(const QString &value)
{
    if (value.isEmpty())
        return;
    if (m_hasText)
        writeText(m_ctrl, value);
    else if (m_hasCaption)
        writeCaption(m_ctrl, value);
}

QString GimbrelCtrl::ToolTipText() const
{
    const auto *w = qobject_cast<const QWidget *>(m_ctrl);
    return m_hasToolTipText && w ? w->toolTip() : QString();
}

void GimbrelCtrl::setToolTipText(const QString &value)
{
    if (auto *w = qobject_cast<QWidget *>(m_ctrl); m_hasToolTipText && w)
        w->setToolTip(value);
}

void GimbrelCtrl::ReInit(float &ScaleHorz, float &ScaleVert, float &ScaleFont)
{
    if (ScaleHorz < 0)
        ScaleHorz = m_form->ScaleHorz();
    if (ScaleVert < 0)
        ScaleVert = m_form->ScaleVert();
    if (ScaleFont < 0)
        ScaleFont = m_form->ScaleFont();

    if (!m_fixedFont) {
        const auto size = readFontSize(m_ctrl);
        const auto name = readFontName(m_ctrl);
        if (!size || !name) {
            m_fixedFont = true;
        } else {
            m_fontSize = *size;
            m_fontName = *name;
            if (ScaleFont != 0)
                m_origFontSize = m_fontSize / ScaleFont;
        }
    }
    // A value the control does not give, or a factor of 0, leaves the values as they were.
    auto rebase = [this](bool fixed, Geometry part, float factor, float &value, float &orig) {
        if (fixed || factor == 0)
            return;
        if (const auto present = readGeometry(m_ctrl, part)) {
            value = *present;
            orig = value / factor;
        }
    };
    rebase(m_fixedHeight, Geometry::Height, ScaleVert, m_height, m_origHeight);
    rebase(m_fixedTop, Geometry::Top, ScaleVert, m_top, m_origTop);
    rebase(m_fixedWidth, Geometry::Width, ScaleHorz, m_width, m_origWidth);
    if (!m_fixedTabHeight && ScaleVert != 0) {
        if (const auto present = readTabHeight(m_ctrl)) {
            m_tabHeight = *present;
            m_origTabHeight = m_tabHeight / ScaleVert;
        }
    }
    if (!m_fixedLeft && ScaleHorz != 0) {
        if (const auto present = readGeometry(m_ctrl, Geometry::Left)) {
            const float left = *present < kParkedBelow ? *present + kParkOffset : *present;
            m_origLeft = left / ScaleHorz;
        }
    }
}

void GimbrelCtrl::Resize(float ScaleHorz, float ScaleVert, float ScaleFont)
{
    m_needsFocusRect = m_hasFocusRect;
    if (m_hasFocusRect)
        DrawFocusRect(); // erased before anything moves

    if (!m_fixedFont) {
        m_fontSize = m_origFontSize * ScaleFont;
        if (!tryStep([&] { writeFontSize(m_ctrl, m_fontSize); }))
            m_fixedFont = true;
    }
    if (!m_fixedLeft) {
        const float present = readGeometry(m_ctrl, Geometry::Left).value_or(0);
        float left = m_origLeft * ScaleHorz;
        if (present < kParkedBelow)
            left -= kParkOffset;
        if (m_isAccessCtrl)
            left = float(m_form->ScaleWidth()) - m_origWidth - kAccessRightMargin;
        if (!writeGeometry(m_ctrl, Geometry::Left, left))
            m_fixedLeft = true;
    }
    if (!m_fixedTop) {
        m_top = m_isAccessCtrl ? kAccessTop : m_origTop * ScaleVert;
        if (!writeGeometry(m_ctrl, Geometry::Top, m_top))
            m_fixedTop = true;
    }
    if (!m_fixedWidth) {
        m_width = m_origWidth * ScaleHorz;
        if (!writeGeometry(m_ctrl, Geometry::Width, m_width))
            m_fixedWidth = true;
    }
    if (!m_fixedHeight) {
        m_height = m_origHeight * ScaleVert;
        if (!writeGeometry(m_ctrl, Geometry::Height, m_height))
            m_fixedHeight = true;
    }
    if (!m_fixedTabHeight) {
        m_tabHeight = m_origTabHeight * ScaleVert;
        if (!tryStep([&] { writeTabHeight(m_ctrl, m_tabHeight); }))
            m_fixedTabHeight = true;
    }
    if (m_isStatusBar)
        RefreshPanels();
}

void GimbrelCtrl::DrawFocusRect()
{
    if (m_hasFocusRect) {
        delete m_focusRect.data();
    } else if (auto *w = qobject_cast<QWidget *>(m_ctrl)) {
        // The control's rectangle in the form's coordinates, one pixel larger on every side.
        QWidget &form = m_form->Form();
        const QPoint topLeft =
            form.isAncestorOf(w) ? w->mapTo(&form, QPoint(0, 0)) : form.mapFromGlobal(w->mapToGlobal(QPoint(0, 0)));
        m_focusRect = new FocusRectOverlay(&form, QRect(topLeft, w->size()).adjusted(-1, -1, 1, 1));
    }
    m_hasFocusRect = !m_hasFocusRect;
    DoEvents();
}

void GimbrelCtrl::RefreshPanels()
{
    auto *bar = qobject_cast<StatusBar *>(m_ctrl);
    if (!bar)
        return;
    for (int i = 1; i <= bar->PanelCount(); ++i) {
        StatusBarPanel &panel = bar->Panels(i);
        const int style = panel.Style();
        if (style == sbrDate || style == sbrTime) {
            panel.setStyle(sbrText);
            panel.setStyle(style);
            panel.setAutoSize(sbrContents);
        } else if (panel.AutoSize() == sbrContents && style == sbrText) {
            const QString text = panel.Text();
            panel.setText(QString());
            panel.setText(text);
        }
    }
}

QWidget *GimbrelCtrl::hWnd() const
{
    auto *w = qobject_cast<QWidget *>(m_ctrl);
    if (!w || qobject_cast<QLabel *>(w))
        return nullptr; // labels and images have no window of their own
    return w;
}

int GimbrelCtrl::ScaleMode() const
{
    const auto *box = qobject_cast<const PictureBox *>(m_ctrl);
    return box ? box->ScaleMode() : 0;
}

void GimbrelCtrl::setScaleMode(int mode)
{
    if (auto *box = qobject_cast<PictureBox *>(m_ctrl))
        box->setScaleMode(mode);
}

QPixmap GimbrelCtrl::Picture() const
{
    return m_hasPicture ? readPicture(m_ctrl).value_or(QPixmap()) : QPixmap();
}

void GimbrelCtrl::setPicture(const QPixmap &picture)
{
    if (m_hasPicture)
        writePicture(m_ctrl, picture);
}

QString GimbrelCtrl::Name() const
{
    return IndexedName(m_name, m_index);
}

void ReInitAtFormScale(GimbrelCtrl &ctrl)
{
    float horz = -1;
    float vert = -1;
    float font = -1;
    ctrl.ReInit(horz, vert, font);
}
