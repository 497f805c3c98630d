#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

/** A picture's own width and height in pixels, or why its bytes cannot be read as a picture. */
struct PictureSize {
    int width = 0;
    int height = 0;
    std::string error; // empty when the size was read
};

/** Reads the size from the header of the picture held in 'bytes' (JPEG, PNG, GIF, BMP and the like). */
PictureSize pictureSizeOf(std::string_view bytes);

/**
 * Reads the size from the header of the picture in the file at 'path', reading no further; a missing
 * file, a folder, a FIFO or device, or an empty file give their reason.
 */
PictureSize pictureSizeAt(const std::string& path);

} // namespace scrivlet
