#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

/**
 * A picture's own width and height in pixels, or why its bytes cannot be read as a picture. Both are
 * 0, with no error, for a picture of unknown size (an SVG that leaves its size to the page).
 */
struct PictureSize {
    int width = 0;
    int height = 0;
    std::string error; // empty when the size was read
};

/**
 * Reads the size from the header of the picture held in 'bytes' (JPEG, PNG, GIF, BMP, WebP, ICO and
 * the like). An SVG picture whose root element gives its width and height in plain pixels has that
 * size; one that gives them otherwise (in percent, in other units, or not at all) is a picture of
 * unknown size: width and height are 0 and there is no error.
 */
PictureSize pictureSizeOf(std::string_view bytes);

/**
 * Reads the size from the header of the picture in the file at 'path' as pictureSizeOf() does, reading
 * no further; a missing file, a folder, a FIFO or device, or an empty file give their reason.
 */
PictureSize pictureSizeAt(const std::string& path);

} // namespace scrivlet
