/*
 * Finds or makes one folder per user and gives its path with a separator at the end, or an empty
 * path and the reason for refusing it.
 */
#include "builder/PrivateTempFolder.h"

#include "engine/PathText.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet {

namespace {

TemporaryFolder refuse(const std::string& folder, const std::string& why)
{
    return {std::string(), folder + ": " + why};
}

} // namespace

TemporaryFolder privateTemporaryFolder()
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        return refuse("the system's temporary folder", error.message());
    const std::string folder = (base / ("scrivlet-" + std::to_string(::getuid()))).string();

    // EEXIST is no failure: the folder may be left from an earlier call, and the checks below
    // decide whether it serves.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return refuse(folder, std::generic_category().message(errno));
    struct stat status { };
    // lstat() reports on a link itself; stat() would follow it, and the S_ISLNK test could never
    // be true.
    if (::lstat(folder.c_str(), &status) != 0)
        return refuse(folder, std::generic_category().message(errno));
    if (S_ISLNK(status.st_mode))
        return refuse(folder, "it is a symbolic link, which another user may have planted");
    if (!S_ISDIR(status.st_mode))
        return refuse(folder, "it is not a folder");
    if (status.st_uid != ::getuid())
        return refuse(folder, "it belongs to another user");
    // Mode 0755 leaves 0055 under the mask and is cut to 0700; 0700 leaves 0 and needs no chmod().
    if ((status.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return refuse(folder, std::generic_category().message(errno));
    return {folder + pathSeparator, std::string()};
}

} // namespace scrivlet
