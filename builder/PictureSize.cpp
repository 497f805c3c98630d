#include "PictureSize.h"

#include "FileBytes.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>

namespace scrivlet {

PictureSize pictureSizeOf(std::string_view bytes)
{
    PictureSize size;
    if (bytes.empty()) {
        size.error = "the file is empty";
        return size;
    }
    // The header lies at the start: a file longer than an int can count is read from its first bytes.
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    int components = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), length, &size.width, &size.height, &components)) {
        const char* reason = stbi_failure_reason();
        size = {};
        size.error = std::string("it is not a picture that can be read") + (reason ? std::string(" (") + reason + ")" : "");
    } else if (size.width <= 0 || size.height <= 0) {
        // A header cut short reads as zeros: a picture of no size shows nothing.
        size = {};
        size.error = "it is not a picture that can be read (its header gives no size)";
    }
    return size;
}

PictureSize pictureSizeAt(const std::string& path)
{
    std::string bytes;
    if (const std::error_code error = readRegularFile(path, bytes)) {
        PictureSize size;
        size.error = error.message();
        return size;
    }
    return pictureSizeOf(bytes);
}

} // namespace scrivlet
