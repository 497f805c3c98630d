#pragma once

#include <string>
#include <string_view>

namespace scrivlet::test {

/**
 * Gives a GIF picture of 'width' by 'height' pixels as far as its header goes, which is all that
 * a reader of picture sizes looks at, followed by 'tag' to tell one picture's bytes from another's.
 */
inline std::string gifPicture(int width, int height, std::string_view tag = {})
{
    std::string bytes = "GIF89a";
    for (const int side : {width, height}) {
        bytes += static_cast<char>(side & 0xFF);
        bytes += static_cast<char>((side >> 8) & 0xFF);
    }
    bytes += std::string(3, '\0'); // no colour table, background 0, no aspect ratio
    bytes += tag;
    return bytes;
}

} // namespace scrivlet::test
