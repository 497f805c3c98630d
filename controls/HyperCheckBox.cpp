#include "HyperCheckBox.h"

namespace scrivlet {

THyperCheckBox::THyperCheckBox(const QString& text, QWidget* parent)
    : WrappingCheckBox(text, parent), m_hover(*this, QPalette::WindowText)
{
}

void THyperCheckBox::enterEvent(QEnterEvent* event)
{
    m_hover.pointerEntered();
    WrappingCheckBox::enterEvent(event);
}

void THyperCheckBox::leaveEvent(QEvent* event)
{
    m_hover.pointerLeft();
    WrappingCheckBox::leaveEvent(event);
}

} // namespace scrivlet
