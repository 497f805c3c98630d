/*
 * Turns a book's fonts and colours into CSS values and builds its style sheet from them.
 * bookStyleSheet() writes the body rule, has appendFontRule() add the title and text rules through
 * cssFontFamily(), cssFontSize() and cssColor(), and ends with fixed layout rules. The forms of
 * cssFontSize() and cssColor() that take text read values as HTML writes them and give an empty
 * result for what they cannot read.
 */
#include "epub/BookStyle.h"

#include "engine/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace scrivlet {

namespace {

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The result points into 'text' and must not outlive it.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    // Taken as unsigned char because std::tolower() is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// CSS keywords, which must stay unquoted: in quotes they would name a face instead.
constexpr std::array<std::string_view, 5> genericFamilies = {"serif", "sans-serif", "monospace", "cursive", "fantasy"};

// The generic family a face most resembles, so that a reader without the face keeps its kind.
std::string_view genericFamilyFor(std::string_view faces)
{
    const std::string lower = lowerAscii(faces);
    // Tested first, so that "DejaVu Sans Mono" counts as monospace despite its "sans".
    for (std::string_view mono : {"mono", "courier", "consol", "terminal", "fixed"}) {
        if (lower.find(mono) != std::string::npos)
            return "monospace";
    }
    // "sans" rules out the serif names, as "sans-serif" itself contains "serif".
    if (lower.find("sans") == std::string::npos) {
        for (std::string_view serif : {"serif", "times", "georgia", "garamond", "roman", "book", "palatino"}) {
            if (lower.find(serif) != std::string::npos)
                return "serif";
        }
    }
    return "sans-serif";
}

// Quotes a face name as a CSS string; characters CSS strings cannot hold as they are become escapes.
void appendCssString(std::string& out, std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Written as a hexadecimal escape: a quote becomes \22 and a line feed \A. The space after
        // it ends the escape, so that a following digit or letter is not read as part of it.
        if (c == '"' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            out += '\\';
            if (byte >= 0x10)
                out += digits[byte >> 4];
            out += digits[byte & 0xF];
            out += ' ';
        } else {
            out += c;
        }
    }
    out += '"';
}

// True for an empty text too, so the caller checks the length.
bool isHexDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

void appendFontRule(std::string& css, std::string_view selector, const FontChoice& font)
{
    css += selector;
    css += " {\n";
    // Without a usable face the declaration is left out, as an empty one would be invalid CSS.
    const std::string family = cssFontFamily(font.faceName);
    if (!family.empty())
        css += "  font-family: " + family + ";\n";
    css += "  font-size: ";
    css += cssFontSize(font.size);
    css += ";\n  color: " + cssColor(font.color) + ";\n}\n";
}

} // namespace

std::string_view cssFontSize(int size)
{
    static constexpr std::array<std::string_view, 7> sizes
        = {"x-small", "small", "medium", "large", "x-large", "xx-large", "3em"};
    // Sizes outside 1 to 7 take the nearest end: 0 gives "x-small", 3 "medium" and 9 "3em".
    return sizes[static_cast<std::size_t>(std::clamp(size, 1, 7) - 1)];
}

std::string_view cssFontSize(std::string_view size)
{
    size = trimmed(size);
    int sign = 0;
    if (!size.empty() && (size.front() == '+' || size.front() == '-')) {
        sign = size.front() == '+' ? 1 : -1;
        size.remove_prefix(1);
    }
    if (size.empty() || !std::isdigit(static_cast<unsigned char>(size.front())))
        return {};
    int value = 0;
    // Stops once the value reaches 100, so long numbers cannot overflow: "12345" stops at 123,
    // which is then clamped to 7. Whatever follows the digits is ignored.
    for (std::size_t at = 0; at < size.size() && std::isdigit(static_cast<unsigned char>(size[at])) && value < 100; ++at)
        value = value * 10 + (size[at] - '0');
    // A signed size counts from 3: "+1" gives 4, "large", and "-4" gives -1, clamped to 1.
    if (sign != 0)
        value = 3 + sign * value;
    return cssFontSize(value);
}

// Rebuilds the list face by face, dropping empty entries, and closes it with a generic family
// unless it ends in one. Arial, 'Times New Roman' becomes "Arial", "Times New Roman", serif, since
// "times" is found in the list.
std::string cssFontFamily(std::string_view faces)
{
    std::string family;
    bool endsGeneric = false;
    while (!faces.empty()) {
        const std::size_t comma = faces.find(',');
        std::string_view face = trimmed(faces.substr(0, comma));
        faces = comma == std::string_view::npos ? std::string_view() : faces.substr(comma + 1);
        // Needs two characters, so that a lone quote is not taken as both the opening and the
        // closing one.
        if (face.size() >= 2 && (face.front() == '"' || face.front() == '\'') && face.back() == face.front())
            face = trimmed(face.substr(1, face.size() - 2));
        if (face.empty())
            continue;
        if (!family.empty())
            family += ", ";
        const std::string lower = lowerAscii(face);
        // Set anew for each face, so after the loop it speaks of the last one only.
        endsGeneric = std::find(genericFamilies.begin(), genericFamilies.end(), lower) != genericFamilies.end();
        if (endsGeneric)
            family += lower;
        else
            appendCssString(family, face);
    }
    if (family.empty() || endsGeneric)
        return family;
    return family + ", " + std::string(genericFamilyFor(family));
}

std::string cssColor(std::string_view htmlColor)
{
    static constexpr std::array<std::string_view, 16> basicNames
        = {"black", "silver", "gray",  "white",  "maroon", "red",  "purple", "fuchsia",
           "green", "lime",   "olive", "yellow", "navy",   "blue", "teal",   "aqua"};
    const std::string value = lowerAscii(trimmed(htmlColor));
    if (std::find(basicNames.begin(), basicNames.end(), value) != basicNames.end())
        return value;
    const std::string_view digits = std::string_view(value).substr(!value.empty() && value.front() == '#' ? 1 : 0);
    // Six digits pass with or without '#', three only with it: "FF0000" gives "#ff0000" and "#F00"
    // gives "#f00", but "f00" gives nothing. Three digits after a '#' also mean that 'value' is
    // not empty when front() is read.
    if ((digits.size() == 6 || (digits.size() == 3 && value.front() == '#')) && isHexDigits(digits))
        return std::string(1, '#').append(digits);
    return {};
}

std::string cssColor(ColorValue color)
{
    return std::string(1, '#').append(htmlColorHex(color));
}

std::string bookStyleSheet(const BookSettings& settings)
{
    std::string css = "body {\n  background-color: " + cssColor(settings.backColor) + ";\n";
    // Set on the body as well, so that elements outside the two font rules inherit the text
    // colour.
    css += "  color: " + cssColor(settings.textFont.color) + ";\n}\n";
    appendFontRule(css, ".title", settings.titleFont);
    appendFontRule(css, ".text, .contents a", settings.textFont);
    css += ".title {\n  font-weight: normal;\n  text-align: center;\n  margin: 1em 0;\n}\n"
           ".head, .foot, .picture-center {\n  text-align: center;\n}\n"
           ".text, .picture-left {\n  text-align: left;\n}\n"
           ".picture-right {\n  text-align: right;\n}\n"
           ".contents ol {\n  list-style-type: none;\n  padding-left: 0;\n}\n"
           ".cover {\n  text-align: center;\n  margin: 0;\n}\n"
           ".cover img {\n  max-width: 100%;\n  max-height: 100%;\n}\n";
    return css;
}

} // namespace scrivlet
