/*
 * Gives each test its own folder under the system's temporary one and removes it again, with small
 * helpers to write, read and look for files. The path is kept with a closing slash, which lets
 * names simply be appended.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace scrivlet::test {

TempDir::TempDir()
{
    // mkdtemp replaces the six X in this very string, so the pattern holds the real name
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "scrivlet-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern + "/";
}

TempDir::~TempDir()
{
    // Errors are collected here and ignored, since a destructor must not throw.
    std::error_code error;
    // Tests may leave folders without permissions behind; open them up so they can go.
    for (auto it = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // is_directory follows links, so a link is ruled out; otherwise its target outside the
        // folder would change.
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(m_path, error);
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const
{
    const std::string full = *this / name;
    fs::create_directories(fs::path(full).parent_path());
    std::ofstream(full, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool exists(const std::string& path)
{
    // The link itself is looked at, so its target need not exist.
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace scrivlet::test
