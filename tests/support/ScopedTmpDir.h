#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace scrivlet::test {

/** Points TMPDIR at 'folder' for as long as it lives, then puts the earlier value back. */
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const std::string& folder)
    {
        if (const char* previous = std::getenv("TMPDIR"))
            m_previous = previous;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~ScopedTmpDir()
    {
        if (m_previous)
            ::setenv("TMPDIR", m_previous->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    ScopedTmpDir(const ScopedTmpDir&) = delete;
    ScopedTmpDir& operator=(const ScopedTmpDir&) = delete;

private:
    std::optional<std::string> m_previous;
};

} // namespace scrivlet::test
