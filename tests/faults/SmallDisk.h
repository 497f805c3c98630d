#pragma once

#include <cstddef>
#include <string>

namespace scrivlet::test {

/**
 * A small file system of its own (tmpfs) mounted on a folder for the length of a test, to fill up.
 * Mounting needs root and a machine that allows it; where it does not, whyNot() says why.
 */
class SmallDisk {
public:
    /** Creates the folder 'path' and mounts a tmpfs of 'bytes' on it. */
    SmallDisk(const std::string& path, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_whyNot.empty(); }
    const std::string& whyNot() const { return m_whyNot; }

    /** Fills what is left of the disk with the file 'name', so that the next write of any size fails. */
    void fill(const std::string& name) const;

private:
    std::string m_path;
    std::string m_whyNot;
};

} // namespace scrivlet::test
