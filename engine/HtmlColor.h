#pragma once

#include "BookSettings.h"

#include <string>

namespace scrivlet {

/** Gives 'color' as HTML writes it: six upper-case hexadecimal digits, red, green, blue ("008000" for green). */
std::string htmlColorHex(ColorValue color);

} // namespace scrivlet
