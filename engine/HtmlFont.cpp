/*
 * Appends a font start tag piece by piece to the caller's string, keeping what it already holds;
 * no end tag is written.
 */
#include "engine/HtmlFont.h"

#include "engine/HtmlColor.h"

namespace scrivlet {

void appendFontTag(std::string& out, const FontChoice& font, const FontTagSpelling& spelling)
{
    out += '<';
    out += spelling.element;
    out += " face=\"";
    out += font.faceName;
    out += "\" ";
    out += spelling.sizeName;
    out += "=\"";
    out += std::to_string(font.size);
    out += "\" ";
    out += spelling.colorName;
    out += "=\"";
    out += spelling.colorPrefix;
    // Red is the lowest byte, so colour 255 with prefix "#" gives "#FF0000".
    out += htmlColorHex(font.color);
    out += "\">";
}

} // namespace scrivlet
