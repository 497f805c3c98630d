/*
 * Reports the pointer's entry and exit to the hover colouring first, then hands the same event to
 * the wrapping check box.
 */
#include "HyperCheckBox.h"

namespace scrivlet {

THyperCheckBox::THyperCheckBox(const QString& text, QWidget* parent)
    : WrappingCheckBox(text, parent), HoverColors(*this, QPalette::WindowText)
{
}

void THyperCheckBox::enterEvent(QEnterEvent* event)
{
    pointerEntered();
    WrappingCheckBox::enterEvent(event);
}

void THyperCheckBox::leaveEvent(QEvent* event)
{
    pointerLeft();
    WrappingCheckBox::leaveEvent(event);
}

} // namespace scrivlet
