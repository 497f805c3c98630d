#pragma once

#include <string>
#include <vector>

namespace scrivlet::test {

/** What a finished program left: its exit status and everything it wrote. */
struct ProcessResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

/**
 * Runs 'program' with 'arguments' and standard input from /dev/null, in 'workingFolder', with
 * TMPDIR set to 'temporaryFolder'; waits for it and gives what it left.
 */
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder, const std::string& temporaryFolder);

} // namespace scrivlet::test
