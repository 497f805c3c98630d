/*
 * Decodes a picture in memory with stb_image and encodes its pixels as PNG, giving nothing when
 * either step fails.
 */
#include "epub/StbPictureConverter.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <memory>

namespace scrivlet {

namespace {

void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

struct ImageFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

} // namespace

std::optional<std::string> pngFromStbImage(std::string_view bytes)
{
    // stb_image takes the length as an int, which a larger size would overflow in the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument 0 keeps the picture's own channel count.
    const std::unique_ptr<stbi_uc, ImageFree> pixels(stbi_load_from_memory(
        reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width, &height, &channels, 0));
    if (!pixels)
        return std::nullopt;
    std::string png;
    // Rows are packed without padding: 10 pixels of 3 channels make a stride of 30.
    if (!stbi_write_png_to_func(&appendBytes, &png, width, height, channels, pixels.get(), width * channels))
        return std::nullopt;
    return png;
}

} // namespace scrivlet
