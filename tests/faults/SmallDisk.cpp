/*
 * Mounts a size-limited tmpfs on a folder and fills it to the last byte, so that tests can meet a
 * full disk; a failed mount is kept as text, and the destructor unmounts only what was mounted.
 */
#include "SmallDisk.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/mount.h>

namespace scrivlet::test {

SmallDisk::SmallDisk(const std::string& path, std::size_t bytes) : m_path(path)
{
    std::filesystem::create_directories(path);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("scrivlet-test", path.c_str(), "tmpfs", 0, options.c_str()) != 0)
        m_whyNot = "cannot mount a small tmpfs on " + path + ": " + std::strerror(errno)
            + " (it takes root and a machine that allows mounts)";
}

SmallDisk::~SmallDisk()
{
    if (mounted())
        ::umount2(m_path.c_str(), MNT_DETACH);
}

void SmallDisk::fill(const std::string& name) const
{
    std::FILE* file = std::fopen((m_path + "/" + name).c_str(), "wb");
    if (!file)
        return;
    static const char block[4096] = {};
    // Flushing after each block brings a full disk to light here instead of leaving it hidden in
    // the stdio buffer.
    while (std::fwrite(block, 1, sizeof block, file) == sizeof block && std::fflush(file) == 0) { }
    // The last part-block that still fits, byte by byte.
    std::clearerr(file);
    while (std::fputc('x', file) != EOF && std::fflush(file) == 0) { }
    std::fclose(file);
}

} // namespace scrivlet::test
