#pragma once

#include "controls/ControlColor.h"

class QWidget;

namespace scrivlet {

/**
 * What the hover-colour controls share, mixed into each beside its Qt base: the text colour while
 * the pointer is elsewhere ('restColor') and while it is over the control ('hoverColor'), both
 * black at first, and the control's font colour, which it writes into the palette role the control
 * draws its text with. Only the active and inactive colours change: a disabled control stays
 * greyed as before.
 */
class HoverColors {
public:
    /** Text colour while the pointer is elsewhere; setting it shows it at once, wherever the pointer is. */
    ControlColor restColor() const { return m_restColor; }
    void setRestColor(ControlColor color);

    /** Text colour while the pointer is over the control; setting it shows from the next entry on. */
    ControlColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(ControlColor color);

    /** The colour the control's text is shown in; the control's own text colour until something sets it. */
    ControlColor fontColor() const { return m_fontColor; }

protected:
    /** Looks after 'control', whose text is drawn in 'textRole', and gives it the hand pointer. */
    HoverColors(QWidget& control, QPalette::ColorRole textRole);

    /** The pointer came over the control: its text takes the enter colour. */
    void pointerEntered();

    /** The pointer left the control: its text takes the leave colour. */
    void pointerLeft();

private:
    void showFontColor(ControlColor color);

    QWidget& m_control;
    QPalette::ColorRole m_textRole;
    ControlColor m_restColor = ControlColor::rgb(0, 0, 0);
    ControlColor m_hoverColor = ControlColor::rgb(0, 0, 0);
    ControlColor m_fontColor;
};

} // namespace scrivlet
