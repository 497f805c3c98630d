/*
 * Recolours a control by writing one role of its palette: setRestColor(), pointerEntered() and
 * pointerLeft() all end in showFontColor(), which resolves the colour and sets it. The derived
 * control must call the two pointer methods from its own events.
 */
#include "controls/HoverColors.h"

#include <QApplication>
#include <QWidget>

namespace scrivlet {

HoverColors::HoverColors(QWidget& control, QPalette::ColorRole textRole)
    : m_control(control),
      m_textRole(textRole),
      m_fontColor(ControlColor::system(textRole))
{
    m_control.setCursor(Qt::PointingHandCursor);
}

void HoverColors::setRestColor(ControlColor color)
{
    m_restColor = color;
    showFontColor(color);
}

void HoverColors::setHoverColor(ControlColor color)
{
    m_hoverColor = color;
}

void HoverColors::pointerEntered()
{
    showFontColor(m_hoverColor);
}

void HoverColors::pointerLeft()
{
    showFontColor(m_restColor);
}

void HoverColors::showFontColor(ControlColor color)
{
    m_fontColor = color;
    // A system colour is looked up in the palette the control inherits, not in the one changed here.
    const QWidget* parent = m_control.parentWidget();
    // Once turned red, a control resolving its own text role in its own palette would get red
    // again; without a parent, the application's palette serves.
    const QColor shown = color.resolve(parent ? parent->palette() : QApplication::palette(&m_control));
    QPalette palette = m_control.palette();
    palette.setColor(QPalette::Active, m_textRole, shown);
    palette.setColor(QPalette::Inactive, m_textRole, shown);
    m_control.setPalette(palette);
}

} // namespace scrivlet
