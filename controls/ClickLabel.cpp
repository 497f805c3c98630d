/*
 * Emits clicked() on a left-button release inside the label; a release dragged outside it emits
 * nothing.
 */
#include "controls/ClickLabel.h"

#include <QMouseEvent>

namespace scrivlet {

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace scrivlet
