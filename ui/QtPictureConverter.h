#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace scrivlet {

/**
 * Gives the picture 'bytes' as PNG when one of Qt's image readers reads it (BMP, ICO, WebP … as
 * installed); nothing when none can. The window's converter of pictures for the EPUB.
 */
std::optional<std::string> pngFromQtImage(std::string_view bytes);

} // namespace scrivlet
