/*
 * Turns the argument strings into a CommandLine or an error text. A table of options pairs each
 * name with a small function that checks its value and stores it in the settings; parseOption
 * looks up the entry and calls it, and parseArgumentsOver runs that over the whole list and
 * gathers the sources. With a project the list is read twice, first to find the project's path and
 * then over the project's settings. Relative paths are resolved against a working folder held in a
 * thread-local string, set at the start of each reading and cleared at its end.
 */
#include "cli/CommandLine.h"

#include "builder/HtmlBodyFile.h"
#include "builder/PictureSize.h"
#include "builder/StringTable.h"
#include "engine/HtmlColor.h"
#include "engine/PathText.h"
#include "engine/Utf8Text.h"
#include "project/ProjectFile.h"

#include <charconv>
#include <filesystem>
#include <functional>

namespace scrivlet {

namespace {

// The whole text must be the number: std::from_chars takes a leading minus but neither a plus sign
// nor spaces, and stops at the first character that does not fit. So "12" gives 12, while "12px"
// ends early, "2147483648" is out of range and an empty text is refused, each giving nothing.
std::optional<std::int32_t> parseInt32(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The working folder while a command line is read: looked up once for all its paths, not once a path.
thread_local std::string workingFolderOfParse;

// Makes 'path' absolute and drops its "." parts and doubled separators, which cannot change what
// it names; ".." stays, since a link before it decides where it leads. A trailing separator stays.
std::string absolutePath(const std::string& path)
{
    std::string absolute;
    if (!path.empty() && path.front() == pathSeparator) {
        absolute = path;
    } else if (!workingFolderOfParse.empty()) {
        absolute = workingFolderOfParse + pathSeparator + path;
    } else {
        // Reached when the working folder could not be had, or outside a reading of arguments. If
        // the library fails as well, the path is returned just as it was given.
        std::error_code error;
        absolute = std::filesystem::absolute(path, error).string();
        if (error)
            return path;
    }
    std::string result;
    std::size_t start = 0;
    // Walks the text from separator to separator; when none is left, 'end' becomes the size and
    // 'start' passes it, which ends the loop. "/home/u/./a//b" yields "", "home", "u", ".", "a",
    // "" and "b", of which four are kept: "/home/u/a/b".
    while (start <= absolute.size()) {
        std::size_t end = absolute.find(pathSeparator, start);
        if (end == std::string::npos)
            end = absolute.size();
        const std::string_view part = std::string_view(absolute).substr(start, end - start);
        if (!part.empty() && part != ".") {
            result += pathSeparator;
            result += part;
        }
        start = end + 1;
    }
    // A last "." was dropped above, yet it means a folder just as a trailing separator does, so
    // both end in one: "book/." under /home/u becomes "/home/u/book/". The root leaves no parts at
    // all, and the separator added here restores it.
    const bool namesFolder = absolute.ends_with(pathSeparator) || absolute.ends_with("/.");
    if (result.empty() || namesFolder)
        result += pathSeparator;
    return result;
}

// Splits 'text' at its last comma: the part before and the part after, or nothing without a comma.
std::optional<std::pair<std::string_view, std::string_view>> splitAtLastComma(std::string_view text)
{
    // The last comma is used so that earlier ones stay in the first part: "a,b,c" gives "a,b" and
    // "c". Both parts are views into 'text', which must outlive them.
    const auto comma = text.rfind(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    return std::pair{text.substr(0, comma), text.substr(comma + 1)};
}

// Returns an error text, or an empty string once the block is in the settings. The settings change
// only in the last step, so a file that cannot be read or a block that is refused leaves the list
// as it was.
std::string loadHtmlBlock(std::string_view argument, BookSettings& settings)
{
    std::string path(argument);
    HtmlPlacement placement = HtmlPlacement::Top;
    if (const auto split = splitAtLastComma(argument)) {
        // The part after the last comma counts only when it names a placement. "footer.htb,bottom"
        // is split, while "notes,old.htb" stays a whole path and goes at the top.
        if (const std::optional<HtmlPlacement> named = parseHtmlPlacement(split->second)) {
            path = split->first;
            placement = *named;
        }
    }
    HtmlInclude block;
    block.title = fileNamePart(path);
    block.placement = placement;
    if (const std::error_code error = loadHtmlBody(absolutePath(path), block.body))
        return "cannot read " + path + ": " + error.message();
    // The titles are gathered before the new block joins the list, so the check compares it with
    // the earlier blocks and not with itself. Blocks that came from a project are among them.
    std::vector<std::string> titles;
    for (const HtmlInclude& existing : settings.htmlIncludes)
        titles.push_back(existing.title);
    if (const auto refusal = checkHtmlBlock(block.title, block.body, titles, -1))
        return path + ": " + std::string(loadString(*refusal));
    settings.htmlIncludes.push_back(std::move(block));
    return {};
}

// One row of the option table. A shortName of 0 means the option has no letter, and 'apply' gets
// an empty value when takesValue is false.
struct Option {
    std::string_view longName;
    char shortName;
    bool takesValue;
    std::function<std::string(CommandLine&, const std::string&)> apply; // gives an error text, or empty
};

// Builds the end of a message that parseOption begins: for --drop-repeats=x it gives "N must be a
// whole number, not 'x'", and parseOption puts the option's name before it.
std::string invalid(std::string_view what, const std::string& value)
{
    return std::string(what) + ", not '" + value + "'";
}

// Adds the picture of a --picture argument; without WIDTH and HEIGHT it takes the picture's own size.
std::string addPicture(const std::string& argument, BookSettings& settings)
{
    auto picture = parsePicture(argument);
    if (!picture)
        return invalid("the picture must be PATH[,PLACEMENT[,WIDTH,HEIGHT]]", argument);
    picture->path = absolutePath(picture->path);
    // The file is examined even when WIDTH and HEIGHT were given, so an unreadable picture is
    // refused here and not later in the make. The path is made absolute first, because this lookup
    // and the settings both use it.
    const PictureSize size = pictureSizeAt(picture->path);
    if (!size.error.empty())
        return "cannot read the picture " + picture->path + ": " + size.error;
    // A readable picture may still report no size, shown as a zero width or height. That is
    // accepted only when the argument brought its own numbers.
    if (!picture->sizeGiven && (size.width == 0 || size.height == 0))
        return "the picture " + picture->path + " does not give its own size: give it as PATH,PLACEMENT,WIDTH,HEIGHT";
    if (!picture->sizeGiven) {
        picture->width = size.width;
        picture->height = size.height;
    }
    settings.pictureIncludes.push_back(std::move(*picture));
    return {};
}

// The table is built at the first call and lives until the program ends, so the pointers that
// findOption gives into it stay valid. A new option needs a row here, a line in helpText and, if
// its value is a path, an entry in namesFile.
const std::vector<Option>& options()
{
    static const std::vector<Option> table = {
        {"output", 'o', true,
         [](CommandLine& c, const std::string& v) {
             // An empty value must stay empty: absolutePath would turn it into the working folder,
             // and parseArgumentsOver takes an empty save folder to mean that no pages are wanted.
             c.settings.saveFolder = v.empty() ? v : absolutePath(v);
             c.folderGiven = true;
             return std::string();
         }},
        {"lead-name", 0, true,
         [](CommandLine& c, const std::string& v) {
             c.settings.leadName = v;
             return std::string();
         }},
        {"index-file", 0, true,
         [](CommandLine& c, const std::string& v) {
             c.settings.indexFileName = v;
             return std::string();
         }},
        {"index-title", 0, true,
         [](CommandLine& c, const std::string& v) {
             c.settings.indexTitle = v;
             return std::string();
         }},
        {"back-color", 0, true,
         [](CommandLine& c, const std::string& v) {
             const auto color = parseColor(v);
             if (!color)
                 return invalid("COLOR must be a decimal colour from 0 to 16777215 or #RRGGBB", v);
             c.settings.backColor = *color;
             return std::string();
         }},
        {"text-font", 0, true,
         [](CommandLine& c, const std::string& v) {
             const auto font = parseFont(v);
             if (!font)
                 return invalid("the font must be FACE,SIZE,COLOR with SIZE 1 to 7", v);
             c.settings.textFont = *font;
             return std::string();
         }},
        {"title-font", 0, true,
         [](CommandLine& c, const std::string& v) {
             const auto font = parseFont(v);
             if (!font)
                 return invalid("the font must be FACE,SIZE,COLOR with SIZE 1 to 7", v);
             c.settings.titleFont = *font;
             return std::string();
         }},
        {"picture", 0, true, [](CommandLine& c, const std::string& v) { return addPicture(v, c.settings); }},
        {"html", 0, true, [](CommandLine& c, const std::string& v) { return loadHtmlBlock(v, c.settings); }},
        {"no-realign", 0, false,
         [](CommandLine& c, const std::string&) {
             c.settings.noRealign = true;
             return std::string();
         }},
        {"cut-title", 0, false,
         [](CommandLine& c, const std::string&) {
             c.settings.cutTitleFromText = true;
             return std::string();
         }},
        {"drop-repeats", 0, true,
         [](CommandLine& c, const std::string& v) {
             const auto limit = parseInt32(v);
             if (!limit)
                 return invalid("N must be a whole number", v);
             c.settings.dropRepeatRuns = true;
             c.settings.repeatLimit = *limit;
             return std::string();
         }},
        {"project", 0, true,
         [](CommandLine& c, const std::string& v) {
             // Only the path is noted here. parseCommandLine opens the project after the whole
             // list has been read, so --project may stand anywhere among the arguments.
             c.projectPath = absolutePath(v);
             return std::string();
         }},
        {"save-project", 0, true,
         [](CommandLine& c, const std::string& v) {
             c.saveProjectPath = absolutePath(v);
             return std::string();
         }},
        {"epub", 0, true,
         [](CommandLine& c, const std::string& v) {
             // Refused at once, because absolutePath would make the working folder out of an empty
             // text and the EPUB would then have a folder as its file.
             if (v.empty())
                 return std::string("FILE must not be empty");
             c.settings.epub.filePath = absolutePath(v);
             c.epubGiven = true;
             return std::string();
         }},
        {"language", 0, true,
         [](CommandLine& c, const std::string& v) {
             c.settings.epub.language = v;
             // Noted for the check at the end of parseArgumentsOver. It waits until then because
             // --epub may come after the options that describe it.
             c.epubDetailsGiven = true;
             return std::string();
         }},
        {"author", 0, true,
         [](CommandLine& c, const std::string& v) {
             c.settings.epub.author = v;
             c.epubDetailsGiven = true;
             return std::string();
         }},
        {"cover", 0, true,
         [](CommandLine& c, const std::string& v) {
             c.settings.epub.coverPath = v.empty() ? v : absolutePath(v);
             c.epubDetailsGiven = true;
             return std::string();
         }},
        {"yes", 'y', false,
         [](CommandLine& c, const std::string&) {
             // --yes and --no write the same field, so the later of the two wins.
             c.answers = AnswerMode::AlwaysYes;
             return std::string();
         }},
        {"no", 'n', false,
         [](CommandLine& c, const std::string&) {
             c.answers = AnswerMode::AlwaysNo;
             return std::string();
         }},
        {"quiet", 'q', false,
         [](CommandLine& c, const std::string&) {
             c.quiet = true;
             return std::string();
         }},
        {"help", 'h', false,
         [](CommandLine& c, const std::string&) {
             c.showHelp = true;
             return std::string();
         }},
        {"version", 'V', false,
         [](CommandLine& c, const std::string&) {
             c.showVersion = true;
             return std::string();
         }},
    };
    return table;
}

// Options whose values name files: a Linux file name is bytes, in whatever encoding it was made.
bool namesFile(const Option& option)
{
    // parseOption skips the UTF-8 check for the options listed here. --lead-name is not among
    // them, so its text must be valid UTF-8 although it becomes part of file names.
    return option.longName == "output" || option.longName == "picture" || option.longName == "html"
        || option.longName == "index-file" || option.longName == "project" || option.longName == "save-project"
        || option.longName == "epub" || option.longName == "cover";
}

const Option* findOption(std::string_view longName, char shortName)
{
    for (const Option& option : options()) {
        // Callers search by one key and pass an empty name or 0 for the other. Without the test
        // for 0, a search for a long name would match the first row that has no letter,
        // "lead-name", whatever name was asked for.
        if ((!longName.empty() && option.longName == longName) || (shortName != 0 && option.shortName == shortName))
            return &option;
    }
    return nullptr;
}

// Parses the option at arguments[index], consuming a separate value when it needs one.
std::string parseOption(const std::vector<std::string>& arguments, std::size_t& index, CommandLine& commandLine)
{
    const std::string& argument = arguments[index];
    const bool isLong = argument.starts_with("--");
    std::size_t shortAt = 1;
    while (true) {
        const Option* option = nullptr;
        std::string name;
        std::optional<std::string> attachedValue;
        if (isLong) {
            const auto equals = argument.find('=');
            // Only the first '=' splits. In "--text-font=Arial,3,0" it is at 11, so the name is
            // the 9 characters from 2, "text-font", and any later '=' belongs to the value.
            name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            if (equals != std::string::npos)
                attachedValue = argument.substr(equals + 1);
            option = findOption(name, 0);
            if (!option)
                return "unrecognized option '--" + name + "'";
        } else {
            name = std::string(1, argument[shortAt]);
            option = findOption({}, argument[shortAt]);
            if (!option)
                return "invalid option -- '" + name + "'";
            // The rest of the argument is the value, as in "-obook", and this also ends a cluster:
            // "-yobook" answers Yes and saves into "book". An '=' is not skipped here, so
            // "-o=book" names the folder "=book".
            if (option->takesValue && shortAt + 1 < argument.size())
                attachedValue = argument.substr(shortAt + 1);
        }
        const std::string shown = isLong ? "--" + name : "-" + name;
        if (!option->takesValue) {
            if (attachedValue)
                return "option '" + shown + "' doesn't allow an argument";
            option->apply(commandLine, {});
            if (isLong || ++shortAt >= argument.size())
                return {};
            continue; // the next letter of a cluster such as -yq
        }
        // The next argument is taken as the value whatever it looks like, even if it begins with a
        // dash. Moving 'index', which belongs to the caller's loop, keeps that argument from being
        // read again as a source.
        if (!attachedValue) {
            if (index + 1 >= arguments.size())
                return "option '" + shown + "' requires an argument";
            attachedValue = arguments[++index];
        }
        if (!namesFile(*option) && !isValidUtf8(*attachedValue))
            return "option '" + shown + "': the text is not valid UTF-8";
        if (std::string error = option->apply(commandLine, *attachedValue); !error.empty())
            return "option '" + shown + "': " + error;
        return {};
    }
}

} // namespace

std::optional<FontChoice> parseFont(std::string_view text)
{
    // Splitting from the end lets the face hold commas: "Arial, Bold,3,255" gives colour 255, then
    // size 3, then the face "Arial, Bold". An empty face is refused, as is a size outside 1 to 7.
    const auto colorSplit = splitAtLastComma(text);
    if (!colorSplit)
        return std::nullopt;
    const auto sizeSplit = splitAtLastComma(colorSplit->first);
    if (!sizeSplit || sizeSplit->first.empty())
        return std::nullopt;
    const auto size = parseInt32(sizeSplit->second);
    const auto color = parseColor(colorSplit->second);
    if (!size || *size < 1 || *size > 7 || !color)
        return std::nullopt;
    return FontChoice{std::string(sizeSplit->first), *size, *color};
}

std::optional<PictureArgument> parsePicture(std::string_view text)
{
    PictureArgument picture;
    picture.path = text;
    // PATH,PLACEMENT,WIDTH,HEIGHT first, then PATH,PLACEMENT; otherwise the whole text is the path.
    if (const auto heightSplit = splitAtLastComma(text)) {
        if (const auto widthSplit = splitAtLastComma(heightSplit->first)) {
            if (const auto placementSplit = splitAtLastComma(widthSplit->first)) {
                const auto placement = parsePlacement(placementSplit->second);
                const auto width = parseInt32(widthSplit->second);
                const auto height = parseInt32(heightSplit->second);
                // All three fields must read well, or none is taken. "map.jpg,TopCenter,320,200"
                // gives the path "map.jpg" with its own size, while "map.jpg,TopCenter,wide,200"
                // falls through to the shorter form.
                if (placement && width && height)
                    picture = {{std::string(placementSplit->first), *placement, *width, *height}, true};
            }
        }
        // An unchanged path shows that the long form did not match, since a match always leaves a
        // shorter one. The zeros stored below are placeholders that addPicture replaces with the
        // picture's own size, as sizeGiven is false.
        if (picture.path == text) {
            if (const auto placement = parsePlacement(heightSplit->second))
                picture = {{std::string(heightSplit->first), *placement, 0, 0}, false};
        }
    }
    // Catches an empty argument and one such as ",TopLeft", where a placement was read but nothing
    // stands before it.
    if (picture.path.empty())
        return std::nullopt;
    return picture;
}

namespace {

// Reads 'arguments' over the settings 'base'; sources given replace the base's list.
ParsedCommandLine parseArgumentsOver(const std::vector<std::string>& arguments, const BookSettings& base)
{
    // Sets the shared working folder for this reading and clears it on each way out, the early
    // returns for errors included, so that a later reading looks it up afresh.
    struct WorkingFolder {
        WorkingFolder()
        {
            std::error_code error;
            workingFolderOfParse = std::filesystem::current_path(error).string(); // empty when it cannot be had
        }
        ~WorkingFolder() { workingFolderOfParse.clear(); }
    } workingFolder;
    ParsedCommandLine parsed;
    CommandLine& commandLine = parsed.commandLine;
    commandLine.settings = base;
    std::vector<std::string> sources;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Only the first "--" is a marker; after it everything is a source, even a name that
        // begins with a dash. A single "-" is also a source, since an option needs more than one
        // character.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            parsed.error = parseOption(arguments, index, commandLine);
            if (!parsed.error.empty())
                return parsed;
        } else if (argument.empty()) {
            parsed.error = "a SOURCE must not be empty";
            return parsed;
        } else {
            sources.push_back(absolutePath(argument));
        }
    }
    // Without sources on the command line the base's list stays as it is, which is how a project's
    // own sources are kept.
    commandLine.sourcesGiven = !sources.empty();
    if (commandLine.sourcesGiven)
        commandLine.settings.sourceFiles = std::move(sources);
    BookSettings& settings = commandLine.settings;
    // Done after the loop, when all options are known. A project whose outputs already include an
    // EPUB may have its language, author or cover changed without --epub; the error is for
    // settings that make pages only.
    if (commandLine.epubDetailsGiven && !commandLine.epubGiven && settings.outputs == BookOutputs::Pages)
        parsed.error = "--language, --author and --cover describe the EPUB of --epub, which is missing";
    else if (commandLine.epubGiven)
        settings.outputs = settings.saveFolder.empty() ? BookOutputs::Epub : BookOutputs::PagesAndEpub;
    return parsed;
}

} // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    // This first reading runs over default settings and also finds wrong arguments before a
    // project is opened. With --help or --version the project is not opened at all, so those work
    // even when its file is unusable.
    ParsedCommandLine parsed = parseArgumentsOver(arguments, BookSettings());
    const CommandLine& first = parsed.commandLine;
    if (!parsed.error.empty() || first.projectPath.empty() || first.showHelp || first.showVersion)
        return parsed;
    // The options are read again over the project's settings, so that each of them overrides it.
    ProjectLoad project = openProjectFile(first.projectPath);
    if (!project.error.empty())
        return {first, project.error};
    // The second reading starts from a fresh CommandLine, so pictures and HTML blocks added in the
    // first are discarded and not doubled; their files are read again. 'first' refers into
    // 'parsed' and must not be used for the earlier values after this assignment.
    parsed = parseArgumentsOver(arguments, project.settings);
    parsed.commandLine.projectWarnings = std::move(project.warnings);
    return parsed;
}

} // namespace scrivlet
