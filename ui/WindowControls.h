#pragma once

#include "ControlColor.h"

class QPoint;
class QString;
class QWidget;

namespace scrivlet {

class TDRLabel;
class THyperCheckBox;
class THyperListBox;
class THyperTextBox;

// The decorated controls as the windows use them. Every hover-colour control shows black text
// that turns teal while the pointer is over it.

inline constexpr ControlColor windowTextColor = ControlColor::rgb(0, 0, 0);
inline constexpr ControlColor hoverColor = ControlColor::rgb(0, 128, 128);

/** Creates a caption in black with the default shadow, frame and blinking; the window's font. */
TDRLabel* windowLabel(const QString& text, QWidget* parent = nullptr);

/** Creates a caption as windowLabel() does, on 'parent' with its top left corner at 'at', sized to its text. */
TDRLabel* windowLabelAt(const QString& text, QWidget* parent, QPoint at);

/** Creates a single-selection list with the hand pointer and items 15 pixels high. */
THyperListBox* windowListBox(QWidget* parent = nullptr);

/** Creates a check box captioned 'text' with the hand pointer. */
THyperCheckBox* windowCheckBox(const QString& text, QWidget* parent = nullptr);

/** Creates a text box holding 'text' with the I-beam pointer, framed or not. */
THyperTextBox* windowTextBox(const QString& text, bool framed, QWidget* parent = nullptr);

} // namespace scrivlet
