#include "FileBytes.h"

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace scrivlet {

namespace {

class FileErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "scrivlet-file"; }
    std::string message(int value) const override
    {
        switch (static_cast<FileError>(value)) {
        case FileError::NotRegularFile:
            return "Not a regular file";
        }
        return "Unknown file error";
    }
};

std::error_code lastSystemError()
{
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

// Refuses what must not be opened: a folder, and anything else that is not a regular file.
// A path that does not exist passes when 'mayBeMissing', since it is about to be created.
std::error_code checkRegularFile(const std::string& path, bool mayBeMissing)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return mayBeMissing ? std::error_code() : std::make_error_code(std::errc::no_such_file_or_directory);
    if (error)
        return error;
    if (fs::is_directory(status))
        return std::make_error_code(std::errc::is_a_directory);
    if (!fs::is_regular_file(status))
        return make_error_code(FileError::NotRegularFile);
    return {};
}

} // namespace

std::error_code make_error_code(FileError error)
{
    static const FileErrorCategory category;
    return {static_cast<int>(error), category};
}

std::error_code readRegularFile(const std::string& path, std::string& bytes)
{
    if (auto refused = checkRegularFile(path, false))
        return refused;
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return lastSystemError();
    std::setvbuf(file, nullptr, _IONBF, 0);

    std::error_code sizeError;
    const auto expected = static_cast<std::size_t>(fs::file_size(path, sizeError));
    bytes.resize(sizeError ? 0 : expected);
    std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    if (got < bytes.size()) {
        bytes.resize(got);
    } else {
        // The file may have grown since its size was taken: read on to its end.
        char chunk[1 << 16];
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            bytes.append(chunk, got);
    }
    std::error_code error;
    if (std::ferror(file))
        error = lastSystemError();
    std::fclose(file);
    return error;
}

std::error_code writeFileBytes(const std::string& path, std::string_view bytes)
{
    FileWriter writer;
    if (auto error = writer.open(path))
        return error;
    writer.write(bytes);
    return writer.close();
}

FileWriter::~FileWriter()
{
    if (m_file)
        std::fclose(m_file);
}

std::error_code FileWriter::open(const std::string& path)
{
    if (m_file)
        close();
    m_error = checkRegularFile(path, true);
    if (m_error)
        return m_error;
    errno = 0;
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file)
        m_error = lastSystemError();
    return m_error;
}

void FileWriter::write(std::string_view bytes)
{
    if (!m_file || bytes.empty())
        return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() && !m_error)
        m_error = lastSystemError();
}

std::error_code FileWriter::close()
{
    if (m_file) {
        errno = 0;
        if (std::fclose(m_file) != 0 && !m_error)
            m_error = lastSystemError();
        m_file = nullptr;
    }
    return m_error;
}

} // namespace scrivlet
