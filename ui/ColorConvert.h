/*
 * Converts colours between Qt, the settings and the controls; a ColorValue holds red in its lowest
 * byte, then green, then blue.
 */
#pragma once

#include "BookSettings.h"
#include "ControlColor.h"

#include <QColor>

namespace scrivlet {

inline QColor toQColor(ColorValue color)
{
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

// Red 1, green 2, blue 3 give 0x030201; alpha is dropped.
inline ColorValue toColorValue(const QColor& color)
{
    return ColorValue(color.red()) | ColorValue(color.green()) << 8 | ColorValue(color.blue()) << 16;
}

inline ControlColor toControlColor(ColorValue color)
{
    return ControlColor::rgb(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

} // namespace scrivlet
