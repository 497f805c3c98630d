#include "builder/BookBuilder.h"
#include "cli/CommandLine.h"
#include "cli/InterruptibleInput.h"
#include "cli/TerminalHost.h"
#include "epub/StbPictureConverter.h"
#include "project/ProjectFile.h"

#include <csignal>
#include <iostream>

#include <signal.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void noteInterrupt(int)
{
    interrupted = 1;
}

// Ctrl+C asks the make to stop after the page in hand, leaving a whole index; a second one ends the
// program at once. A question being read from the terminal then ends as Cancel (InterruptibleInput).
void stopMakeOnInterrupt()
{
    struct sigaction action = {};
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

int exitStatus(scrivlet::MakeEnd end)
{
    using scrivlet::MakeEnd;
    switch (end) {
    case MakeEnd::Finished:
        return 0;
    case MakeEnd::FinishedWithProblems:
    case MakeEnd::NothingMade:
    case MakeEnd::Failed:
        return 1;
    case MakeEnd::Refused:
        return 2;
    case MakeEnd::Declined:
    case MakeEnd::Cancelled:
        return 3;
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace scrivlet;
    const ParsedCommandLine parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "scrivlet-make: " << parsed.error << "\nTry 'scrivlet-make --help' for more information.\n";
        return 2;
    }
    CommandLine commandLine = parsed.commandLine;
    if (commandLine.showHelp) {
        std::cout << helpText();
        return 0;
    }
    if (commandLine.showVersion) {
        std::cout << versionText();
        return 0;
    }

    for (const std::string& warning : commandLine.projectWarnings)
        std::cerr << "scrivlet-make: " << commandLine.projectPath << ", " << warning << '\n';
    if (!commandLine.saveProjectPath.empty()) {
        if (const std::string error = saveProjectFile(commandLine.settings, commandLine.saveProjectPath); !error.empty()) {
            std::cerr << "scrivlet-make: " << error << '\n';
            return 1;
        }
        // Saving a project makes a book only when the command names its sources and an output itself.
        if (!commandLine.sourcesGiven || !(commandLine.folderGiven || commandLine.epubGiven))
            return 0;
    }

    stopMakeOnInterrupt();
    InterruptibleInput input(STDIN_FILENO, interrupted);
    std::istream in(&input);
    TerminalHost host({in, std::cout, std::cerr, ::isatty(STDIN_FILENO) == 1, ::isatty(STDERR_FILENO) == 1}, commandLine.answers,
                      commandLine.quiet, &interrupted);
    const MakeReport report = BookBuilder(host, pngFromStbImage).make(commandLine.settings);
    return exitStatus(report.end);
}
