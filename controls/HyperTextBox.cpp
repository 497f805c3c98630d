/*
 * Ties the text colour to the pointer: HoverColors hears of an entry or exit before QLineEdit gets
 * the event.
 */
#include "HyperTextBox.h"

namespace scrivlet {

THyperTextBox::THyperTextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent), HoverColors(*this, QPalette::Text)
{
}

void THyperTextBox::enterEvent(QEnterEvent* event)
{
    pointerEntered();
    QLineEdit::enterEvent(event);
}

void THyperTextBox::leaveEvent(QEvent* event)
{
    pointerLeft();
    QLineEdit::leaveEvent(event);
}

} // namespace scrivlet
