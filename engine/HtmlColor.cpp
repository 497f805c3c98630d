#include "engine/HtmlColor.h"

#include <charconv>

namespace scrivlet {

std::string htmlColorHex(ColorValue color)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex(6, '0');
    // Red sits in the lowest byte, so the bytes come out in the reverse of their order in the value.
    for (int channel = 0; channel < 3; ++channel) {
        const unsigned byte = (color >> (8 * channel)) & 0xFFu;
        hex[2 * channel] = digits[byte >> 4];
        hex[2 * channel + 1] = digits[byte & 0xFu];
    }
    return hex;
}

std::optional<ColorValue> parseColor(std::string_view text)
{
    if (text.size() == 7 && text[0] == '#') {
        unsigned rgb = 0;
        const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
        if (error != std::errc() || end != text.data() + 7)
            return std::nullopt;
        // #RRGGBB puts red first; a ColorValue keeps red in its lowest byte.
        return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFu)
        return std::nullopt;
    return value;
}

} // namespace scrivlet
