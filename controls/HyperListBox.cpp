/*
 * Reports pointer entry and exit to HoverColors, which works on the Text palette role, before
 * QListWidget handles the event.
 */
#include "HyperListBox.h"

namespace scrivlet {

THyperListBox::THyperListBox(QWidget* parent) : QListWidget(parent), HoverColors(*this, QPalette::Text)
{
}

void THyperListBox::enterEvent(QEnterEvent* event)
{
    pointerEntered();
    QListWidget::enterEvent(event);
}

void THyperListBox::leaveEvent(QEvent* event)
{
    pointerLeft();
    QListWidget::leaveEvent(event);
}

} // namespace scrivlet
