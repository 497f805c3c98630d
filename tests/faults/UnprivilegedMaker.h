#pragma once

#include "RunProcess.h"
#include "TempDir.h"

#include <string>
#include <vector>

namespace scrivlet::test {

/**
 * Runs scrivlet-make where file permissions bind. Root may read and write anything, so a test that
 * runs as root hands its folder, and a copy of the maker, to the unprivileged user "nobody" and
 * runs the maker as that user; any other user runs it as itself.
 */
class UnprivilegedMaker {
public:
    /** 'dir' is the test's folder: the maker runs in it, with its "tmp" as the temporary folder. */
    explicit UnprivilegedMaker(const TempDir& dir) : m_dir(dir) { }

    /** Runs the maker with 'arguments'; an exit status of cannotSwitchUser means the machine refused the switch. */
    ProcessResult run(const std::vector<std::string>& arguments) const;

private:
    const TempDir& m_dir;
};

} // namespace scrivlet::test
