#include "HyperTextBox.h"

namespace scrivlet {

THyperTextBox::THyperTextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent), m_hover(*this, QPalette::Text)
{
}

void THyperTextBox::enterEvent(QEnterEvent* event)
{
    m_hover.pointerEntered();
    QLineEdit::enterEvent(event);
}

void THyperTextBox::leaveEvent(QEvent* event)
{
    m_hover.pointerLeft();
    QLineEdit::leaveEvent(event);
}

} // namespace scrivlet
