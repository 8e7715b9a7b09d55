#include "chronal/layout/GimbrelForm.h"

#include "platform/forms/Form.h"

GimbrelForm::GimbrelForm(::Form &form, Registry &registry) : m_form(form), m_registry(registry) {}

int GimbrelForm::ScaleWidth() const
{
    return m_form.ScaleWidth();
}
