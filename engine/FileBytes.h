#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace scrivlet {

/** Refusals of our own, beside the system's error numbers. */
enum class FileError {
    NotRegularFile = 1,     // a FIFO, socket or device: reading one can block forever or never end
    TooLargeForMemory = 2,  // a file whose bytes do not fit in memory
    WrittenOverPartWay = 3, // a file whose text was written over by one that broke off
};

std::error_code make_error_code(FileError error);

/**
 * Reads every byte of the regular file at 'path' into 'bytes', as many as its size said when it was
 * looked at. The room 'bytes' already has is used again, so a buffer handed in from file to file is
 * seldom grown. Gives the error, with 'bytes' left unspecified, for a file that cannot be opened or
 * read, one too large to hold in memory, and anything that is not a regular file.
 */
std::error_code readRegularFile(const std::string& path, std::string& bytes);

/** A regular file open for reading, closed when this goes: a file looked at once and read in turns. */
class OpenedFile {
public:
    OpenedFile() = default;
    OpenedFile(OpenedFile&& other) noexcept;
    OpenedFile& operator=(OpenedFile&& other) noexcept;
    ~OpenedFile();

    /** Opens the regular file at 'path'; gives the error readRegularFile() gives when it cannot. */
    std::error_code open(const std::string& path);

    bool isOpen() const { return m_file >= 0; }

    /** The file's size when it was opened. */
    std::size_t size() const { return m_size; }

    /** Reads on from where the last read stopped, up to 'size' bytes into 'into'; gives how many came in 'got', 0 at the end. */
    std::error_code readSome(char* into, std::size_t size, std::size_t& got);

    /** Goes back to the file's start: the next read gives its first bytes again. */
    std::error_code rewind();

    /** Reads every byte as readRegularFile() does, from the file's start. */
    std::error_code readAll(std::string& bytes);

private:
    int m_file = -1;
    std::size_t m_size = 0;
    bool m_atStart = true; // nothing read yet
};

/**
 * Creates or replaces the file at 'path' with 'bytes' as FileWriter::open() does; gives the first
 * error of creating, writing or closing it, in which case an earlier file there is left as it was.
 */
std::error_code writeFileBytes(const std::string& path, std::string_view bytes);

/**
 * Gives the file at 'path' the content 'bytes' as writeFileBytes() does, for a file that is written
 * again and again: an existing file is overwritten in place and then cut to length (openToOverwrite()). Emptying a file
 * before writing it anew makes some file systems push it to the disk at every close.
 */
std::error_code rewriteFileBytes(const std::string& path, std::string_view bytes);

/**
 * A file created, or replaced, and written piece by piece. It keeps the first error, so the caller
 * writes on and tests once, at close(). Small pieces are gathered and go out together; a large one
 * goes out at once, with what was gathered before it, in one call. A path that names a folder, a FIFO or a device is refused
 * rather than opened: opening a FIFO for writing blocks until someone reads it.
 *
 * A file made with open() is written beside its path under a name of its own and takes the path's
 * place only once it is whole: a write that fails (a full disk) leaves the earlier file untouched.
 */
class FileWriter {
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    /** Closes the file; a replacement that close() did not finish is dropped and the earlier file kept. */
    ~FileWriter();

    /**
     * Starts creating or replacing the file at 'path'; gives the error when it cannot, as for an
     * existing file that may not be written. A link is written through: its file is replaced.
     */
    std::error_code open(const std::string& path);

    /**
     * Opens the file at 'path' to be written over in place from its start, creating it when missing;
     * close() then cuts it after the bytes written. Gives the error when it cannot be opened.
     */
    std::error_code openToOverwrite(const std::string& path);

    /** Appends 'bytes'; a failure is kept for close(). Does nothing when the file is not open or a write failed. */
    void write(std::string_view bytes);

    /** Appends 'first', then 'second', in one call to the system when either is large. */
    void write(std::string_view first, std::string_view second);

    /**
     * Closes the file and, after open(), puts it in place of the earlier one. Gives the first error
     * of opening, writing, closing or putting it in place; after open() the earlier file then stays.
     */
    std::error_code close();

    /**
     * Closes the file without putting it in place: after open(), the earlier file stays as it was
     * and no new one appears. A file that had to be written in place keeps what was written.
     */
    void discard();

    bool isOpen() const { return m_file >= 0; }

private:
    int m_file = -1;
    std::string m_gathered; // small pieces not written yet
    std::error_code m_error;
    std::size_t m_written = 0;     // the bytes written out so far
    bool m_cutAtClose = false;     // written over in place: what lies past the bytes written goes at close()
    std::string m_replacementPath; // the file being written, when it is to replace m_path at close()
    std::string m_path;
};

} // namespace scrivlet

template <> struct std::is_error_code_enum<scrivlet::FileError> : std::true_type {
};
