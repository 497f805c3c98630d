#include "builder/PictureSize.h"

#include "builder/PictureHeaders.h"
#include "engine/FileBytes.h"

#include <stb_image.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace scrivlet {

namespace {

// Gives the size that a header reader found, or its reason for finding none.
PictureSize checked(bool read, int width, int height)
{
    PictureSize size;
    if (!read) {
        const char* reason = stbi_failure_reason();
        size.error = std::string("it is not a picture that can be read") + (reason ? std::string(" (") + reason + ")" : "");
    } else if (width <= 0 || height <= 0) {
        // A header cut short reads as zeros: a picture of no size shows nothing.
        size.error = "it is not a picture that can be read (its header gives no size)";
    } else {
        size.width = width;
        size.height = height;
    }
    return size;
}

const char* const emptyFile = "the file is empty";

PictureSize failure(const std::error_code& error)
{
    PictureSize size;
    size.error = error.message();
    return size;
}

PictureSize readFailure()
{
    return failure(std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
}

// Appends up to 'length' more bytes of 'file' to 'head'; false on a read error.
bool readMore(std::FILE* file, std::size_t length, std::string& head)
{
    const std::size_t start = head.size();
    head.resize(start + length);
    head.resize(start + std::fread(head.data() + start, 1, length, file));
    return !std::ferror(file);
}

// Reads the size from the open 'file' of 'fileLength' bytes: the first bytes tell the kind of picture.
PictureSize sizeOfFile(std::FILE* file, std::uintmax_t fileLength)
{
    errno = 0;
    std::string head;
    if (!readMore(file, svgHeadLength, head))
        return readFailure();
    if (head.empty())
        return PictureSize{0, 0, emptyFile};
    if (const std::size_t directory = iconDirectoryLength(head);
        directory > head.size() && !readMore(file, directory - head.size(), head))
        return readFailure();
    if (std::optional<PictureSize> size = webIconOrSvgSize(head, fileLength))
        return *size;
    std::rewind(file);
    int width = 0;
    int height = 0;
    int components = 0;
    const bool read = stbi_info_from_file(file, &width, &height, &components);
    return checked(read, width, height);
}

} // namespace

PictureSize pictureSizeOf(std::string_view bytes)
{
    if (bytes.empty())
        return PictureSize{0, 0, emptyFile};
    if (std::optional<PictureSize> size = webIconOrSvgSize(bytes, bytes.size()))
        return *size;
    // The header lies at the start: a file longer than an int can count is read from its first bytes.
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    int width = 0;
    int height = 0;
    int components = 0;
    const bool read = stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), length, &width, &height, &components);
    return checked(read, width, height);
}

PictureSize pictureSizeAt(const std::string& path)
{
    // Only the header is read; what is no regular file is refused before it is opened, as a FIFO would block.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return failure(std::make_error_code(std::errc::no_such_file_or_directory));
    if (error)
        return failure(error);
    if (fs::is_directory(status))
        return failure(std::make_error_code(std::errc::is_a_directory));
    if (!fs::is_regular_file(status))
        return failure(make_error_code(FileError::NotRegularFile));
    const std::uintmax_t fileLength = fs::file_size(path, error);
    if (error)
        return failure(error);
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return readFailure();
    const PictureSize size = sizeOfFile(file, fileLength);
    std::fclose(file);
    return size;
}

} // namespace scrivlet
