/*
 * Passes pointer enter and leave to HoverColors for recolouring, then to WrappingCheckBox.
 */
#include "controls/HoverCheckBox.h"

namespace scrivlet {

// WrappingCheckBox is constructed first, so the widget exists when HoverColors sets its cursor.
HoverCheckBox::HoverCheckBox(const QString& text, QWidget* parent)
    : WrappingCheckBox(text, parent),
      HoverColors(*this, QPalette::WindowText)
{
}

void HoverCheckBox::enterEvent(QEnterEvent* event)
{
    pointerEntered();
    WrappingCheckBox::enterEvent(event);
}

void HoverCheckBox::leaveEvent(QEvent* event)
{
    pointerLeft();
    WrappingCheckBox::leaveEvent(event);
}

} // namespace scrivlet
