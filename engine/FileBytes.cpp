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

// Refuses what must not be opened, given the status of its path: a folder, and anything else that
// is not a regular file. A path that does not exist passes when 'mayBeMissing': it is about to be created.
std::error_code refusal(const fs::file_status& status, const std::error_code& statusError, bool mayBeMissing)
{
    if (status.type() == fs::file_type::not_found)
        return mayBeMissing ? std::error_code() : std::make_error_code(std::errc::no_such_file_or_directory);
    if (statusError)
        return statusError;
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
    std::error_code statusError;
    if (auto refused = refusal(fs::status(path, statusError), statusError, false))
        return refused;
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return lastSystemError();
    std::setvbuf(file, nullptr, _IONBF, 0);

    // The size of the open file, not of the path: asking the path again would look it up again.
    long expected = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        expected = std::ftell(file);
    std::rewind(file);
    bytes.resize(expected > 0 ? static_cast<std::size_t>(expected) : 0);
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

std::error_code rewriteFileBytes(const std::string& path, std::string_view bytes)
{
    FileWriter writer;
    if (auto error = writer.openToOverwrite(path))
        return error;
    writer.write(bytes);
    if (auto error = writer.close())
        return error;
    std::error_code error;
    fs::resize_file(path, bytes.size(), error);
    return error;
}

FileWriter::~FileWriter()
{
    if (m_file)
        std::fclose(m_file);
}

std::error_code FileWriter::open(const std::string& path)
{
    return openFile(path, false);
}

std::error_code FileWriter::openToOverwrite(const std::string& path)
{
    return openFile(path, true);
}

std::error_code FileWriter::openFile(const std::string& path, bool keepContent)
{
    if (m_file)
        close();
    std::error_code statusError;
    const fs::file_status status = fs::status(path, statusError);
    m_error = refusal(status, statusError, true);
    if (m_error)
        return m_error;
    errno = 0;
    m_file = std::fopen(path.c_str(), keepContent && fs::exists(status) ? "r+b" : "wb");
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
