#pragma once

#include "controls/ControlColor.h"

#include <QStyle>

class QPoint;
class QString;
class QToolButton;
class QWidget;

namespace scrivlet {

class ShadowLabel;
class HoverCheckBox;
class HoverListWidget;
class HoverLineEdit;

// The decorated controls as the windows use them. Every hover-colour control shows black text
// that turns teal while the pointer is over it.

inline constexpr ControlColor windowTextColor = ControlColor::rgb(0, 0, 0);
inline constexpr ControlColor windowHoverColor = ControlColor::rgb(0, 128, 128);
inline constexpr int windowListItemHeight = 15; // pixels

/** Creates a caption in black with the default shadow, frame and blinking; the window's font. */
ShadowLabel* windowLabel(const QString& text, QWidget* parent = nullptr);

/** Creates a caption as windowLabel() does, on 'parent' with its top left corner at 'at', sized to its text. */
ShadowLabel* windowLabelAt(const QString& text, QWidget* parent, QPoint at);

/** Creates a single-selection list with the hand pointer and items 15 pixels high. */
HoverListWidget* windowListBox(QWidget* parent = nullptr);

/** Creates a check box captioned 'text' with the hand pointer. */
HoverCheckBox* windowCheckBox(const QString& text, QWidget* parent = nullptr);

/** Creates a flat tool button with the style's standard 'icon' and 'text' laid out as 'look' (icon alone when 'text' is empty).
 */
QToolButton* flatButton(const QString& text, QStyle::StandardPixmap icon, Qt::ToolButtonStyle look = Qt::ToolButtonTextBesideIcon,
                        QWidget* parent = nullptr);

/** Creates a text box holding 'text' with the I-beam pointer, framed or not. */
HoverLineEdit* windowTextBox(const QString& text, bool framed, QWidget* parent = nullptr);

} // namespace scrivlet
