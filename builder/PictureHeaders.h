#pragma once

#include "builder/PictureSize.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace scrivlet {

/** How many of a file's first bytes an SVG's root tag is looked for in. */
inline constexpr std::size_t svgHeadLength = 4096;

/**
 * How many first bytes the size of an icon or cursor in 'head' needs: its whole directory. Zero
 * when 'head' is no icon.
 */
std::size_t iconDirectoryLength(std::string_view head);

/**
 * Reads the size of a WebP, ICO/CUR or SVG picture from 'head', the first bytes of a file of
 * 'fileLength' bytes; nothing when 'head' is none of them. An SVG whose root gives no plain size
 * is a picture of unknown size: width and height 0 and no error.
 */
std::optional<PictureSize> webIconOrSvgSize(std::string_view head, std::uintmax_t fileLength);

} // namespace scrivlet
