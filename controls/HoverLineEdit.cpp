/*
 * Passes enter and leave events to HoverColors, which recolours QPalette::Text, the role QLineEdit
 * draws with, before QLineEdit handles them.
 */
#include "controls/HoverLineEdit.h"

namespace scrivlet {

HoverLineEdit::HoverLineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent), HoverColors(*this, QPalette::Text)
{
}

void HoverLineEdit::enterEvent(QEnterEvent* event)
{
    pointerEntered();
    QLineEdit::enterEvent(event);
}

void HoverLineEdit::leaveEvent(QEvent* event)
{
    pointerLeft();
    QLineEdit::leaveEvent(event);
}

} // namespace scrivlet
