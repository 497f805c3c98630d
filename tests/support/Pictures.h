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

/** Gives a whole lossless WebP picture of 3 by 2 black pixels, as the WebP encoder writes it. */
inline std::string webpPicture()
{
    return std::string("RIFF\x1A\0\0\0WEBPVP8L\x0E\0\0\0\x2F\x02\x40\0\0\x07\x10\x11\xFD\x0F\x44\x44\xFF\x03", 34);
}

} // namespace scrivlet::test
