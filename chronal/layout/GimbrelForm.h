#pragma once

class Form;
class Registry;

// The form wrapper as its controls, splitters and stretchers see it: the wrapped window, the
// zoom factors in force (1 at the designed size) and the registry that keeps the window's layout
// memory. The window and the registry outlive the wrapper.
class GimbrelForm
{
public:
    GimbrelForm(::Form &form, Registry &registry);

    ::Form &Form() const { return m_form; }
    Registry &registry() const { return m_registry; }

    float ScaleHorz() const { return m_scaleHorz; }
    float ScaleVert() const { return m_scaleVert; }
    float ScaleFont() const { return m_scaleFont; }
    void setScaleHorz(float factor) { m_scaleHorz = factor; }
    void setScaleVert(float factor) { m_scaleVert = factor; }
    void setScaleFont(float factor) { m_scaleFont = factor; }

    // The width inside the window's borders, in twips.
    int ScaleWidth() const;

private:
    ::Form &m_form;
    Registry &m_registry;
    float m_scaleHorz = 1;
    float m_scaleVert = 1;
    float m_scaleFont = 1;
};
