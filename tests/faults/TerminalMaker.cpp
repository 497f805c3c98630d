/*
 * Runs a program on a pseudo-terminal and answers its questions as a user at the keyboard would.
 * The child process takes one end as its controlling terminal and its three standard streams, then
 * becomes the program. The parent collects what arrives at the other end, types each answer once
 * its text has appeared, and finally waits for the exit status. One deadline of ten seconds covers
 * both reading and waiting; a child that outlasts it is killed and the status stays -1.
 */
#include "TerminalMaker.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace scrivlet::test {

TerminalRun runOnTerminal(const std::string& program, const std::vector<std::string>& arguments, const std::string& workingFolder,
                          const std::string& temporaryFolder, const std::vector<std::string>& awaited,
                          const std::vector<std::string>& keys)
{
    TerminalRun run;
    // O_NOCTTY keeps the test process from taking this terminal as its own.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
        run.output = "no pseudo-terminal";
        return run;
    }
    // Copied at once, since ptsname returns a buffer that a later call may overwrite.
    const std::string terminalName = ::ptsname(terminal);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        // The new session has to come first: only a session leader without a terminal can take one
        // with TIOCSCTTY.
        const int side = ::open(terminalName.c_str(), O_RDWR);
        if (side < 0 || ::ioctl(side, TIOCSCTTY, 0) != 0 || ::chdir(workingFolder.c_str()) != 0)
            ::_exit(127);
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            ::dup2(side, stream);
        ::setenv("TMPDIR", temporaryFolder.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::size_t typed = 0;
    std::size_t searchFrom = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // Waiting in slices of 100 ms lets the loop check the deadline even when the program is
        // silent.
        pollfd ready{terminal, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t count = ::read(terminal, buffer, sizeof buffer);
        if (count <= 0)
            break; // the program's side of the terminal is closed: it has ended
        run.output.append(buffer, static_cast<std::size_t>(count));
        if (typed < awaited.size() && typed < keys.size()) {
            // The search runs over all output so far, so a text split between two reads is still
            // found.
            if (const auto found = run.output.find(awaited[typed], searchFrom); found != std::string::npos) {
                // Moving past the match keeps one prompt from setting off two answers.
                searchFrom = found + awaited[typed].size();
                [[maybe_unused]] const ssize_t written = ::write(terminal, keys[typed].data(), keys[typed].size());
                ++typed;
            }
        }
    }
    // The terminal closes as the program ends, a moment before it can be waited for.
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    } else if (WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    ::close(terminal);
    return run;
}

} // namespace scrivlet::test
