/*
 * Fills a temporary file beside the target and renames it into place, so a reader of the path
 * meets the old content or the new, not a mixture. The steps report through errno, which lastError
 * turns into the returned code; once an error is held, the rename is skipped and the temporary
 * file is unlinked.
 */
#include "project/WholeFileReplacement.h"

#include "engine/PathText.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {

namespace {

std::error_code lastError()
{
    // A code of 0 would read as success, so a failure that left errno at 0, such as a write of no
    // bytes, is given as EIO.
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The permissions the new file takes: those of the file it replaces, else what the umask leaves.
mode_t permissionsFor(const struct stat* earlier)
{
    if (earlier)
        return earlier->st_mode & 07777;
    // The umask can only be read by setting it, so it is put back at once; 022 leaves 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::error_code replaceFileWhole(const std::string& path, std::string_view bytes)
{
    struct stat earlier { };
    const bool replacing = ::stat(path.c_str(), &earlier) == 0;
    if (replacing && !S_ISREG(earlier.st_mode))
        return std::make_error_code(std::errc::invalid_argument);
    errno = 0;
    if (replacing && ::access(path.c_str(), W_OK) != 0)
        return lastError();

    // rename needs both names on one filesystem, and mkstemp writes over the six X in place.
    std::string aside = std::string(folderPart(path)) + "." + std::string(fileNamePart(path)) + ".XXXXXX";
    errno = 0;
    const int descriptor = ::mkstemp(aside.data());
    if (descriptor < 0)
        return lastError();
    errno = 0;
    bool whole = writeAll(descriptor, bytes) && ::fchmod(descriptor, permissionsFor(replacing ? &earlier : nullptr)) == 0
        && ::fsync(descriptor) == 0;
    std::error_code error = whole ? std::error_code() : lastError();
    if (::close(descriptor) != 0 && !error)
        error = lastError();
    errno = 0;
    if (!error && ::rename(aside.c_str(), path.c_str()) != 0)
        error = lastError();
    if (error)
        ::unlink(aside.c_str());
    return error;
}

} // namespace scrivlet
