#include "chronal/layout/GimbrelForm.h"

#include "chronal/layout/GimbrelCtrl.h"
#include "chronal/layout/GimbrelSplit.h"
#include "chronal/layout/GimbrelStretch.h"
#include "platform/forms/Form.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// A percentage in the user's number format, with the given decimals.
QString Percent(float factor, int decimals)
{
    return QLocale().toString(double(factor) * 100.0, 'f', decimals) + QLatin1Char('%');
}

} // namespace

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
    int style = m_frame.borderStyle;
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

QString GimbrelForm::ZoomTip() const
{
    return StatusText() + QStringLiteral(" - ") + FormAccess::AccessTip();
}

void GimbrelForm::ShowZoom()
{
    m_access.showZoom(StatusText(), ZoomTip());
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
    const QString tip = ZoomTip();
    if (!m_ready || NoResize() || m_resizing || CurrentWindowState() == kWindowMinimised) {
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
    QCoreApplication::processEvents();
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
    return ZoomTip();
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
    QCoreApplication::processEvents();
}

void GimbrelForm::Form_Resize()
{
    if (!m_form)
        return;
    if (HideInTray())
        return;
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
            QCoreApplication::processEvents();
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
