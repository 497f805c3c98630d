#include "engine/FileBytes.h"

#include "engine/PathText.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <random>
#include <stdexcept>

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
        case FileError::TooLargeForMemory:
            return "Too large to hold in memory";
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

// Gives the status of 'path', to be written, and why it may not be: a folder, a FIFO or a device.
std::error_code statusForWriting(const std::string& path, fs::file_status& status)
{
    std::error_code statusError;
    status = fs::status(path, statusError);
    return refusal(status, statusError, true);
}

// Reads the open 'file' to its end into 'bytes'; throws when the bytes do not fit in memory.
void readToEnd(std::FILE* file, std::string& bytes)
{
    // The size of the open file, not of the path: asking the path again would look it up again.
    long expected = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        expected = std::ftell(file);
    std::rewind(file);
    bytes.resize(expected > 0 ? static_cast<std::size_t>(expected) : 0);
    std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    if (got < bytes.size()) {
        bytes.resize(got);
        return;
    }
    // The file may have grown since its size was taken: read on to its end.
    char chunk[1 << 16];
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
}

// Creates a new file in the folder of 'path', to take its place once written; gives it open and
// its name, or nullptr with errno set and no name. The name is short, so a long path leaves room for it.
std::FILE* createReplacement(const std::string& path, std::string& name)
{
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = std::string(folderPart(path)) + ".scrivlet-";
        for (int i = 0; i < 6; ++i)
            name += letters[random() % letters.size()];
        errno = 0;
        if (std::FILE* file = std::fopen(name.c_str(), "wbx"))
            return file;
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return nullptr;
}

// Gives the error of opening the existing file at 'path' for writing, without changing a byte of it.
std::error_code writeRefusal(const std::string& path)
{
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return lastSystemError();
    std::fclose(file);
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
    std::error_code error;
    try {
        readToEnd(file, bytes);
        if (std::ferror(file))
            error = lastSystemError();
    } catch (const std::bad_alloc&) {
        error = make_error_code(FileError::TooLargeForMemory);
    } catch (const std::length_error&) {
        error = make_error_code(FileError::TooLargeForMemory);
    }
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
    discard();
}

void FileWriter::discard()
{
    if (!m_file)
        return;
    std::fclose(m_file);
    m_file = nullptr;
    std::error_code error;
    if (!m_replacementPath.empty())
        fs::remove(m_replacementPath, error);
    m_replacementPath.clear();
}

std::error_code FileWriter::open(const std::string& path)
{
    close();
    m_path = path;
    fs::file_status status;
    m_error = statusForWriting(path, status);
    if (m_error)
        return m_error;
    const bool replacing = fs::exists(status);
    if (replacing) {
        std::error_code linkError;
        if (fs::is_symlink(fs::symlink_status(path, linkError))) {
            const fs::path target = fs::canonical(path, linkError);
            if (!linkError)
                m_path = target.string();
        }
        // A file that may not be written is refused, as opening it would be, whatever its folder allows.
        m_error = writeRefusal(m_path);
        if (m_error)
            return m_error;
    }
    m_file = createReplacement(m_path, m_replacementPath);
    if (m_file) {
        std::error_code permissionsError; // where they cannot be copied, a new file's permissions serve
        if (replacing)
            fs::permissions(m_replacementPath, status.permissions(), permissionsError);
        return {};
    }
    const int createError = errno;
    if (createError != EACCES && createError != EPERM && createError != ENAMETOOLONG) {
        m_error = std::error_code(createError != 0 ? createError : EIO, std::generic_category());
        return m_error;
    }
    // A folder that takes no new file, or has no room for its longer name, may still let the file be written in place.
    errno = 0;
    m_file = std::fopen(m_path.c_str(), "wb");
    if (!m_file)
        m_error = lastSystemError();
    return m_error;
}

std::error_code FileWriter::openToOverwrite(const std::string& path)
{
    close();
    m_path = path;
    fs::file_status status;
    m_error = statusForWriting(path, status);
    if (m_error)
        return m_error;
    errno = 0;
    m_file = std::fopen(path.c_str(), fs::exists(status) ? "r+b" : "wb");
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
    if (!m_file)
        return m_error;
    errno = 0;
    if (std::fclose(m_file) != 0 && !m_error)
        m_error = lastSystemError();
    m_file = nullptr;
    if (!m_replacementPath.empty()) {
        std::error_code error;
        if (!m_error) {
            fs::rename(m_replacementPath, m_path, error);
            m_error = error;
        }
        if (m_error)
            fs::remove(m_replacementPath, error);
        m_replacementPath.clear();
    }
    return m_error;
}

} // namespace scrivlet
