#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace scrivlet::test {

/** What a finished program left: its exit status and everything it wrote. */
struct ProcessResult {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

/** A user and group to run a program as; only root may switch to them. */
struct RunAs {
    uid_t user;
    gid_t group;
};

/** The exit status of a child that could not become the user it was to run as. */
constexpr int cannotSwitchUser = 126;

/**
 * Runs 'program' with 'arguments' and standard input from /dev/null, in 'workingFolder', with
 * TMPDIR set to 'temporaryFolder', as 'runAs' when given; waits for it and gives what it left.
 */
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& workingFolder,
                         const std::string& temporaryFolder, std::optional<RunAs> runAs = std::nullopt);

} // namespace scrivlet::test
