#include "HtmlColor.h"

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

} // namespace scrivlet
