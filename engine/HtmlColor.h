#pragma once

#include "engine/BookSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace scrivlet {

/** Gives 'color' as HTML writes it: six upper-case hexadecimal digits, red, green, blue ("008000" for green). */
std::string htmlColorHex(ColorValue color);

/** Reads a colour given as a decimal ColorValue (0 to 16777215) or as #RRGGBB; nothing when it is neither. */
std::optional<ColorValue> parseColor(std::string_view text);

} // namespace scrivlet
