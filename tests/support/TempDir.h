#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace scrivlet::test {

/** A fresh folder for one test, removed with everything in it when the test ends. */
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /** The folder's path, ending in a separator. */
    const std::string& path() const { return m_path; }

    /** Gives path() + 'name'. */
    std::string operator/(std::string_view name) const { return m_path + std::string(name); }

    /** Writes 'bytes' to path() + 'name', creating folders on the way; gives the full path. */
    std::string write(std::string_view name, std::string_view bytes) const;

private:
    std::string m_path;
};

/** Gives the bytes of the file at 'path', or "<missing>" when it cannot be read. */
std::string readBytes(const std::string& path);

/** Gives true when 'path' names an existing file or folder (a dangling link counts). */
bool exists(const std::string& path);

} // namespace scrivlet::test
