#include "project/ProjectPaths.h"

#include "engine/PathText.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace scrivlet {

namespace {

// Gives the first folder below the root of an absolute path ("home" for /home/ann/book).
fs::path topFolder(const fs::path& absolute)
{
    auto part = absolute.begin();
    return part != absolute.end() && ++part != absolute.end() ? *part : fs::path();
}

} // namespace

std::string storedPath(const std::string& path, const std::string& folder)
{
    if (path.empty())
        return path;
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error)
        return path;
    // A file in another tree from the root (/usr/share beside /home) does not move with the book.
    if (topFolder(absolute) != topFolder(folder))
        return absolute.string();
    const std::string relative = absolute.lexically_relative(folder).generic_string();
    // A relative form that does not lead back to the same bytes (doubled separators, "." parts)
    // would change the path on the next open: such a path is kept whole.
    if (relative.empty() || resolvedPath(relative, folder) != absolute.string())
        return absolute.string();
    return relative;
}

std::string resolvedPath(const std::string& stored, const std::string& folder)
{
    if (stored.empty() || stored.front() == pathSeparator)
        return stored;
    if (stored == ".")
        return folder;
    const std::string joined = folder + pathSeparator + stored;
    // "../" parts are taken out, as they were put in: by the names alone.
    const bool climbs
        = stored == ".." || stored.starts_with("../") || stored.find("/../") != std::string::npos || stored.ends_with("/..");
    return climbs ? fs::path(joined).lexically_normal().string() : joined;
}

std::string projectFolder(const std::string& projectPath)
{
    std::error_code error;
    fs::path absolute = fs::absolute(projectPath, error);
    if (error)
        absolute = projectPath;
    return absolute.parent_path().string();
}

} // namespace scrivlet
