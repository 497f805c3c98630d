#include "engine/FileBytes.h"

#include "engine/PathText.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <new>
#include <random>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace scrivlet {

namespace {

// Pieces smaller than this are gathered before they are written.
constexpr std::size_t gatherLimit = std::size_t(1) << 16;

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
        case FileError::WrittenOverPartWay:
            return "Written over in part by a later source that could not be read to its end";
        }
        return "Unknown file error";
    }
};

std::error_code lastSystemError()
{
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

// Gives the status of 'path', to be written, and why it may not be: a folder, a FIFO or a device.
// A path that does not exist passes: it is about to be created.
std::error_code statusForWriting(const std::string& path, fs::file_status& status)
{
    std::error_code statusError;
    status = fs::status(path, statusError);
    if (status.type() == fs::file_type::not_found)
        return {};
    if (statusError)
        return statusError;
    if (fs::is_directory(status))
        return std::make_error_code(std::errc::is_a_directory);
    if (!fs::is_regular_file(status))
        return make_error_code(FileError::NotRegularFile);
    return {};
}

// Buffers this large are asked to be backed by large pages: touching fresh memory a small page at a
// time costs more than reading the file into it.
constexpr std::size_t largePagesFrom = std::size_t(8) << 20;

void adviseLargePages(char* data, std::size_t size)
{
#if defined(MADV_HUGEPAGE)
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + pageSize - 1) & ~(pageSize - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(pageSize - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE); // only advice: nothing to do if refused
#else
    (void)data;
    (void)size;
#endif
}

// Gives 'bytes' a size of at least 'size' for reading into, keeping its room where it is large
// enough; growing it zeroes only what it grows by. Throws when the room cannot be had.
void makeRoom(std::string& bytes, std::size_t size)
{
    if (bytes.capacity() < size) {
        std::string room; // not bytes.reserve(): that would copy what is about to be overwritten
        room.reserve(size);
        if (size >= largePagesFrom)
            adviseLargePages(room.data(), room.capacity());
        bytes = std::move(room);
    }
    if (bytes.size() < size)
        bytes.resize(size);
}

// Reads the open 'file' into 'bytes': its first 'expected' bytes, or to its end when the size
// said nothing (0, as for files the system makes up on reading). Throws when they do not fit in memory.
std::error_code readOpenFile(int file, std::size_t expected, std::string& bytes)
{
    constexpr std::size_t chunk = std::size_t(1) << 16;
    makeRoom(bytes, expected > 0 ? expected : chunk);
    std::size_t got = 0;
    while (expected == 0 || got < expected) {
        if (got == bytes.size())
            makeRoom(bytes, got + chunk);
        const std::size_t wanted = (expected > 0 ? expected : bytes.size()) - got;
        const ssize_t read = ::read(file, bytes.data() + got, wanted);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            bytes.resize(got);
            return lastSystemError();
        }
        if (read == 0)
            break; // cut short since it was looked at
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return {};
}

// Writes 'parts' to 'file' whole, one after another, in one call where the system takes them at once.
std::error_code writeAll(int file, std::initializer_list<std::string_view> partList)
{
    std::array<iovec, 3> parts{};
    std::size_t count = 0;
    for (const std::string_view part : partList) {
        if (!part.empty())
            parts[count++] = iovec{const_cast<char*>(part.data()), part.size()};
    }
    std::size_t at = 0;
    while (at < count) {
        const ssize_t written = ::writev(file, parts.data() + at, static_cast<int>(count - at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return lastSystemError();
        auto left = static_cast<std::size_t>(written);
        for (; at < count && left >= parts[at].iov_len; ++at)
            left -= parts[at].iov_len;
        if (at < count) {
            parts[at].iov_base = static_cast<char*>(parts[at].iov_base) + left;
            parts[at].iov_len -= left;
        }
    }
    return {};
}

// Opens 'path' for writing with 'flags' beside O_WRONLY; gives the descriptor, or -1 with errno set.
int openForWriting(const std::string& path, int flags)
{
    errno = 0;
    return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | flags, 0666);
}

// Creates a new file in the folder of 'path', to take its place once written; gives it open and
// its name, or -1 with errno set and no name. The name is short, so a long path leaves room for it.
int createReplacement(const std::string& path, std::string& name)
{
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = std::string(folderPart(path)) + ".scrivlet-";
        for (int i = 0; i < 6; ++i)
            name += letters[random() % letters.size()];
        if (const int file = openForWriting(name, O_CREAT | O_EXCL); file >= 0)
            return file;
        if (errno != EEXIST)
            break;
    }
    name.clear();
    return -1;
}

// Gives the error of opening the existing file at 'path' for writing, without changing a byte of it.
std::error_code writeRefusal(const std::string& path)
{
    const int file = openForWriting(path, O_APPEND);
    if (file < 0)
        return lastSystemError();
    ::close(file);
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
    OpenedFile file;
    if (std::error_code error = file.open(path))
        return error;
    return file.readAll(bytes);
}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : m_file(std::exchange(other.m_file, -1)),
      m_size(other.m_size),
      m_atStart(other.m_atStart)
{
}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept
{
    if (this != &other) {
        if (m_file >= 0)
            ::close(m_file);
        m_file = std::exchange(other.m_file, -1);
        m_size = other.m_size;
        m_atStart = other.m_atStart;
    }
    return *this;
}

OpenedFile::~OpenedFile()
{
    if (m_file >= 0)
        ::close(m_file);
}

std::error_code OpenedFile::open(const std::string& path)
{
    *this = OpenedFile();
    // Looked at before it is opened: opening a FIFO blocks until someone writes to it.
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0) // a file part of the path taken for a folder is a missing file too
        return errno == ENOTDIR ? std::make_error_code(std::errc::no_such_file_or_directory) : lastSystemError();
    if (S_ISDIR(status.st_mode))
        return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(status.st_mode))
        return make_error_code(FileError::NotRegularFile);
    // Not blocking all the same, should the path have become a FIFO since it was looked at.
    m_file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_file < 0)
        return lastSystemError();
    m_size = static_cast<std::size_t>(status.st_size);
    return {};
}

std::error_code OpenedFile::readSome(char* into, std::size_t size, std::size_t& got)
{
    m_atStart = false;
    while (true) {
        const ssize_t read = ::read(m_file, into, size);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            got = 0;
            return lastSystemError();
        }
        got = static_cast<std::size_t>(read);
        return {};
    }
}

std::error_code OpenedFile::rewind()
{
    if (!m_atStart && ::lseek(m_file, 0, SEEK_SET) != 0)
        return lastSystemError();
    m_atStart = true;
    return {};
}

std::error_code OpenedFile::readAll(std::string& bytes)
{
    if (std::error_code error = rewind())
        return error;
    m_atStart = false;
    try {
        return readOpenFile(m_file, m_size, bytes);
    } catch (const std::bad_alloc&) {
        return make_error_code(FileError::TooLargeForMemory);
    } catch (const std::length_error&) {
        return make_error_code(FileError::TooLargeForMemory);
    }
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
    return writer.close();
}

FileWriter::~FileWriter()
{
    discard();
}

void FileWriter::discard()
{
    if (m_file < 0)
        return;
    ::close(m_file);
    m_file = -1;
    m_gathered.clear();
    m_written = 0;
    m_cutAtClose = false;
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
    if (m_file >= 0) {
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
    m_file = openForWriting(m_path, O_CREAT | O_TRUNC);
    if (m_file < 0)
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
    m_file = openForWriting(path, fs::exists(status) ? 0 : O_CREAT | O_TRUNC);
    if (m_file < 0)
        m_error = lastSystemError();
    m_cutAtClose = m_file >= 0;
    return m_error;
}

void FileWriter::write(std::string_view bytes)
{
    write(bytes, {});
}

void FileWriter::write(std::string_view first, std::string_view second)
{
    if (m_file < 0 || m_error || (first.empty() && second.empty()))
        return;
    if (m_gathered.size() + first.size() + second.size() < gatherLimit) {
        m_gathered.append(first);
        m_gathered.append(second);
        return;
    }
    m_error = writeAll(m_file, {m_gathered, first, second});
    m_written += m_gathered.size() + first.size() + second.size();
    m_gathered.clear();
}

std::error_code FileWriter::close()
{
    if (m_file < 0)
        return m_error;
    if (!m_error && !m_gathered.empty())
        m_error = writeAll(m_file, {m_gathered});
    m_written += m_gathered.size();
    m_gathered.clear();
    if (m_cutAtClose && !m_error && ::ftruncate(m_file, static_cast<off_t>(m_written)) != 0)
        m_error = lastSystemError();
    m_cutAtClose = false;
    m_written = 0;
    if (::close(m_file) != 0 && !m_error)
        m_error = lastSystemError();
    m_file = -1;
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
