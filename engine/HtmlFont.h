#pragma once

#include "engine/BookSettings.h"

#include <string>
#include <string_view>

namespace scrivlet {

/**
 * How one place of the book spells a font element's start tag. The pages and the index page each
 * keep the letter case they have always had, which differs from tag to tag.
 */
struct FontTagSpelling {
    std::string_view element;     // "Font" or "font"
    std::string_view sizeName;    // "size" or "Size"
    std::string_view colorName;   // "color" or "Color"
    std::string_view colorPrefix; // "#", or empty where the colour is written bare
};

/** Appends the start tag of a font element for 'font' (face, size, colour) to 'out', spelt as 'spelling' says. */
void appendFontTag(std::string& out, const FontChoice& font, const FontTagSpelling& spelling);

} // namespace scrivlet
