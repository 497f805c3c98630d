/*
 * Runs a program in a forked child and collects its exit status and output. Output goes to files
 * in a temporary folder, so the parent can simply wait and read them afterwards, with no pipe that
 * could fill up and block the child.
 */
#include "RunProcess.h"

#include "TempDir.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scrivlet::test {

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& workingFolder,
                         const std::string& temporaryFolder, std::optional<RunAs> runAs)
{
    TempDir capture;
    const std::string outPath = capture / "out";
    const std::string errPath = capture / "err";
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::chdir(workingFolder.c_str()) != 0)
            ::_exit(127);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        // The groups go first, because after setuid the process has lost the right to change them.
        if (runAs && (::setgroups(0, nullptr) != 0 || ::setgid(runAs->group) != 0 || ::setuid(runAs->user) != 0))
            ::_exit(cannotSwitchUser);
        ::setenv("TMPDIR", temporaryFolder.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ProcessResult result;
    int status = 0;
    // When fork fails or a signal ends the child, exitStatus keeps its -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    // Read before capture goes out of scope and removes both files.
    result.out = readBytes(outPath);
    result.err = readBytes(errPath);
    return result;
}

} // namespace scrivlet::test
