#pragma once

#include "engine/BookSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scrivlet {

/** How the maker's questions are answered. */
enum class AnswerMode { Ask, AlwaysYes, AlwaysNo };

/** What the command line asks for. */
struct CommandLine {
    BookSettings settings;
    AnswerMode answers = AnswerMode::Ask;
    bool quiet = false;
    bool showHelp = false;
    bool showVersion = false;
    std::string projectPath;       // --project: the settings that the other options override
    std::string saveProjectPath;   // --save-project: where the effective settings are saved
    bool sourcesGiven = false;     // sources named on the command line, replacing the project's
    bool folderGiven = false;      // --output given
    bool epubGiven = false;        // --epub given
    bool epubDetailsGiven = false; // --language, --author or --cover given
    std::vector<std::string> projectWarnings;
};

/** A parsed command line, or the reason it cannot be used. */
struct ParsedCommandLine {
    CommandLine commandLine;
    std::string error; // empty when the command line is usable
};

/**
 * Reads the maker's arguments (without the program name) into book settings. Paths become
 * absolute; HTML block files are read here. With --project the settings start from that project:
 * the other options override it, --picture and --html add to its lists, and sources on the command
 * line replace its list. Gives an error text for the first wrong argument or an unusable project.
 */
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

/** Reads FACE,SIZE,COLOR, split at the last two commas; the size must be 1 to 7. */
std::optional<FontChoice> parseFont(std::string_view text);

/** A picture as the command line gives it: whether WIDTH and HEIGHT were given, or are to be the picture's own. */
struct PictureArgument : PictureInclude {
    bool sizeGiven = false;
};

/**
 * Reads PATH[,PLACEMENT[,WIDTH,HEIGHT]]. Trailing fields are taken only when they read as such,
 * so a path with commas in it stays whole.
 */
std::optional<PictureArgument> parsePicture(std::string_view text);

/** Gives the --help text. */
std::string helpText();

/** Gives the --version text. */
std::string versionText();

} // namespace scrivlet
