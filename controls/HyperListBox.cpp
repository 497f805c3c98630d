#include "HyperListBox.h"

namespace scrivlet {

THyperListBox::THyperListBox(QWidget* parent) : QListWidget(parent), m_hover(*this, QPalette::Text)
{
}

void THyperListBox::enterEvent(QEnterEvent* event)
{
    m_hover.pointerEntered();
    QListWidget::enterEvent(event);
}

void THyperListBox::leaveEvent(QEvent* event)
{
    m_hover.pointerLeft();
    QListWidget::leaveEvent(event);
}

} // namespace scrivlet
