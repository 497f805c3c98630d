#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scrivlet {

/**
 * Gives the picture 'bytes' as PNG when stb_image can read it (BMP, PSD, TGA, PNM, HDR and the
 * types an EPUB holds as they are); nothing when it cannot. The converter of the command line.
 */
std::optional<std::string> pngFromStbImage(std::string_view bytes);

} // namespace scrivlet
