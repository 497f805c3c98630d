#pragma once

#include "engine/BookSettings.h"

#include <string>
#include <string_view>

namespace scrivlet {

/** Gives the CSS font-size for HTML font size 'size' ("1" … "7", or relative "+2", "-1"); empty when it is none. */
std::string_view cssFontSize(std::string_view size);

/** Gives the CSS font-size for HTML font size 'size', held to 1 … 7: x-small to xx-large, then 3em. */
std::string_view cssFontSize(int size);

/**
 * Gives a CSS font-family list for the comma-separated face names 'faces', each name quoted and
 * the list ending in a generic family; empty when 'faces' names none.
 */
std::string cssFontFamily(std::string_view faces);

/** Gives an HTML colour attribute's value as CSS ("#RGB", "#RRGGBB", a bare six-digit form, a basic name); empty when it is none
 * of them. */
std::string cssColor(std::string_view htmlColor);

/** Gives 'color' as CSS: '#' and six hexadecimal digits. */
std::string cssColor(ColorValue color);

/** Gives the book's style sheet: back colour, the title and text fonts, and the classes the chapters use. */
std::string bookStyleSheet(const BookSettings& settings);

} // namespace scrivlet
