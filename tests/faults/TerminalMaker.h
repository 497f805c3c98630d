#pragma once

#include <string>
#include <vector>

namespace scrivlet::test {

/** What a program run on a terminal wrote there, and how it ended. */
struct TerminalRun {
    int exitStatus = -1; // -1 when it did not exit by itself
    std::string output;  // standard output and standard error as the terminal showed them, typed keys echoed
};

/**
 * Runs 'program' with 'arguments' on a new pseudo-terminal, as its controlling terminal, in
 * 'workingFolder' with TMPDIR 'temporaryFolder'. Each time the next text of 'awaited' appears in
 * its output, types the matching entry of 'keys' ("\x03" is Ctrl+C). Gives up after ten seconds.
 */
TerminalRun runOnTerminal(const std::string& program, const std::vector<std::string>& arguments, const std::string& workingFolder,
                          const std::string& temporaryFolder, const std::vector<std::string>& awaited,
                          const std::vector<std::string>& keys);

} // namespace scrivlet::test
