/*
 * Recolours the list as a whole, through QPalette::Text, on pointer enter and leave; each event
 * then goes on to QListWidget.
 */
#include "controls/HoverListWidget.h"

namespace scrivlet {

HoverListWidget::HoverListWidget(QWidget* parent) : QListWidget(parent), HoverColors(*this, QPalette::Text) { }

void HoverListWidget::enterEvent(QEnterEvent* event)
{
    pointerEntered();
    QListWidget::enterEvent(event);
}

void HoverListWidget::leaveEvent(QEvent* event)
{
    pointerLeft();
    QListWidget::leaveEvent(event);
}

} // namespace scrivlet
