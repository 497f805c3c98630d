/*
 * Runs the maker directly, or, when the effective user is root, copies it into the test's folder,
 * hands that folder to nobody and runs the copy as nobody.
 */
#include "UnprivilegedMaker.h"

#include <filesystem>

#include <unistd.h>

namespace fs = std::filesystem;

namespace scrivlet::test {

namespace {

constexpr RunAs nobody{65534, 65534};

// Changes links themselves, not their targets, so nothing outside the folder changes owner through
// a link.
void handOver(const std::string& folder)
{
    ::lchown(folder.c_str(), nobody.user, nobody.group);
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        ::lchown(it->path().c_str(), nobody.user, nobody.group);
}

} // namespace

ProcessResult UnprivilegedMaker::run(const std::vector<std::string>& arguments) const
{
    fs::create_directories(m_dir / "tmp");
    if (::geteuid() != 0)
        return runProcess(SCRIVLET_MAKE_PATH, arguments, m_dir.path(), m_dir / "tmp");
    // The maker's own folder may be closed to nobody, so nobody runs a copy inside the test's folder.
    const std::string maker = m_dir / "bin/scrivlet-make";
    fs::create_directories(m_dir / "bin");
    fs::copy_file(SCRIVLET_MAKE_PATH, maker, fs::copy_options::overwrite_existing);
    // This comes after the copy and both folders are made, so that they change owner too.
    handOver(m_dir.path());
    return runProcess(maker, arguments, m_dir.path(), m_dir / "tmp", nobody);
}

} // namespace scrivlet::test
