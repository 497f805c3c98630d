#include "cli/CommandLine.h"

#include "builder/HtmlBodyFile.h"
#include "builder/PictureSize.h"
#include "builder/StringTable.h"
#include "engine/HtmlColor.h"
#include "engine/PathText.h"
#include "engine/Utf8Text.h"

#include <charconv>
#include <filesystem>
#include <functional>

#ifndef SCRIVLET_VERSION
#define SCRIVLET_VERSION "unknown"
#endif

namespace scrivlet {

namespace {

std::optional<std::int32_t> parseInt32(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Makes 'path' absolute and drops its "." parts and doubled separators, which cannot change what
// it names; ".." stays, since a link before it decides where it leads. A trailing separator stays.
std::string absolutePath(const std::string& path)
{
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (error)
        return path;
    std::string result;
    std::size_t start = 0;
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
    const bool namesFolder = absolute.ends_with(pathSeparator) || absolute.ends_with("/.");
    if (result.empty() || namesFolder)
        result += pathSeparator;
    return result;
}

// Splits 'text' at its last comma: the part before and the part after, or nothing without a comma.
std::optional<std::pair<std::string_view, std::string_view>> splitAtLastComma(std::string_view text)
{
    const auto comma = text.rfind(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    return std::pair{text.substr(0, comma), text.substr(comma + 1)};
}

std::string loadHtmlBlock(std::string_view argument, BookSettings& settings)
{
    std::string path(argument);
    HtmlPlacement placement = HtmlPlacement::Top;
    if (const auto split = splitAtLastComma(argument)) {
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
    std::vector<std::string> titles;
    for (const HtmlInclude& existing : settings.htmlIncludes)
        titles.push_back(existing.title);
    if (const auto refusal = checkHtmlBlock(block.title, block.body, titles, -1))
        return path + ": " + std::string(loadString(*refusal));
    settings.htmlIncludes.push_back(std::move(block));
    return {};
}

struct Option {
    std::string_view longName;
    char shortName;
    bool takesValue;
    std::function<std::string(CommandLine&, const std::string&)> apply; // gives an error text, or empty
};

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
    const PictureSize size = pictureSizeAt(picture->path);
    if (!size.error.empty())
        return "cannot read the picture " + picture->path + ": " + size.error;
    if (!picture->sizeGiven) {
        picture->width = size.width;
        picture->height = size.height;
    }
    settings.pictureIncludes.push_back(std::move(*picture));
    return {};
}

const std::vector<Option>& options()
{
    static const std::vector<Option> table = {
        {"output", 'o', true,
         [](CommandLine& c, const std::string& v) {
             c.settings.saveFolder = v.empty() ? v : absolutePath(v);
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
        {"epub", 0, true,
         [](CommandLine& c, const std::string& v) {
             if (v.empty())
                 return std::string("FILE must not be empty");
             c.settings.epub.filePath = absolutePath(v);
             return std::string();
         }},
        {"language", 0, true,
         [](CommandLine& c, const std::string& v) {
             c.settings.epub.language = v;
             return std::string();
         }},
        {"author", 0, true,
         [](CommandLine& c, const std::string& v) {
             c.settings.epub.author = v;
             return std::string();
         }},
        {"cover", 0, true,
         [](CommandLine& c, const std::string& v) {
             c.settings.epub.coverPath = v.empty() ? v : absolutePath(v);
             return std::string();
         }},
        {"yes", 'y', false,
         [](CommandLine& c, const std::string&) {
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
    return option.longName == "output" || option.longName == "picture" || option.longName == "html"
        || option.longName == "index-file" || option.longName == "epub" || option.longName == "cover";
}

const Option* findOption(std::string_view longName, char shortName)
{
    for (const Option& option : options()) {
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
                if (placement && width && height)
                    picture = {{std::string(placementSplit->first), *placement, *width, *height}, true};
            }
        }
        if (picture.path == text) {
            if (const auto placement = parsePlacement(heightSplit->second))
                picture = {{std::string(heightSplit->first), *placement, 0, 0}, false};
        }
    }
    if (picture.path.empty())
        return std::nullopt;
    return picture;
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    ParsedCommandLine parsed;
    CommandLine& commandLine = parsed.commandLine;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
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
            commandLine.settings.sourceFiles.push_back(absolutePath(argument));
        }
    }
    BookSettings& settings = commandLine.settings;
    const EpubChoices& epub = settings.epub;
    if (epub.filePath.empty() && (!epub.language.empty() || !epub.author.empty() || !epub.coverPath.empty()))
        parsed.error = "--language, --author and --cover describe the EPUB of --epub, which is missing";
    else if (!epub.filePath.empty())
        settings.outputs = settings.saveFolder.empty() ? BookOutputs::Epub : BookOutputs::PagesAndEpub;
    return parsed;
}

std::string versionText()
{
    return "scrivlet-make (Scrivlet) " SCRIVLET_VERSION "\n";
}

std::string helpText()
{
    return R"(Usage: scrivlet-make [OPTION]... SOURCE...
Make an HTML e-book from text and HTML files: one page for each SOURCE, in the
order given, an index page that links them, and copies of the added pictures,
all written into the save folder; and, with --epub, the same book as an EPUB 3. A SOURCE whose name ends in .txt is plain
text; any other is read as HTML when it holds a <body> tag, and as plain text
when it holds none, unless its name ends in .htm, .html, .xhtml, .xht or .shtml
or it holds a byte 0. Sources and HTML blocks may be UTF-8, UTF-16 or UTF-32
with a byte-order mark, name their charset in a <meta> tag, or be in a legacy
charset (Latin-1, GBK, Shift_JIS, ...) that is then guessed; every page is
written in UTF-8. Line ends may be LF, CR LF or CR.

Book:
  -o, --output=DIR             save folder; created when missing
      --lead-name=TEXT         first part of the pages' file names
                                 (default MyEBook: MyEBook0.HTM, MyEBook1.HTM ...)
      --index-file=NAME        file name of the index page (default index.htm)
                               Both name files in the save folder itself: they
                                 must not hold "/" nor be "." or "..".
      --index-title=TEXT       title on the index page (default "My  First Ebook")

EPUB:
      --epub=FILE              also write the book as an EPUB 3 into FILE; without
                                 --output only the EPUB is written
      --language=TAG           the EPUB's language, such as en or pt-BR (default
                                 from the locale, else en)
      --author=TEXT            the EPUB's author (default none)
      --cover=PICTURE          a picture for the EPUB's cover (default none)

Style:
      --back-color=COLOR       background of every page (default 32768, green)
      --text-font=FACE,SIZE,COLOR
                               font of the text (default System,3,16777215)
      --title-font=FACE,SIZE,COLOR
                               font of the titles (default System,5,65535)

Added to every page:
      --picture=PATH[,PLACEMENT[,WIDTH,HEIGHT]]
                               a picture, copied into the save folder; PLACEMENT
                                 is 0 to 5 or TopLeft, TopRight, TopCenter,
                                 BottomLeft, BottomRight, BottomCenter (default
                                 TopLeft); WIDTH and HEIGHT default to the
                                 picture's own size; a file that cannot be read
                                 as a picture (JPEG, PNG, GIF, BMP ...) is refused;
                                 in an EPUB, pictures other than JPEG, PNG, GIF
                                 and SVG are made PNG
      --html=FILE[,top|bottom] the HTML block in FILE, at the top (default) or
                                 the bottom; its title is the file's name

Clean-up:
      --no-realign             keep hard-wrapped lines as they are
      --cut-title              take the title line out of the page's text
      --drop-repeats=N         drop every run of N or more of one repeated byte

Questions and output:
  -y, --yes                    answer Yes to every question
  -n, --no                     answer No to every question
  -q, --quiet                  show no progress and no closing message
  -h, --help                   display this help and exit
  -V, --version                output version information and exit

COLOR is a decimal colour value as the desktop program shows it, red in the
lowest byte (255 is red, 16711680 blue), or #RRGGBB. FACE is split from SIZE
and COLOR at the last two commas; SIZE is an HTML font size, 1 to 7. Options
may be repeated; the last one counts, except --picture and --html, which add.

Without --yes or --no the questions are asked on the terminal: y for Yes, n for
No, c for Cancel. The question whether to overwrite a page also takes a for Yes
to all (every later page too) and s for No to all (skip every source whose page
is there already). When standard input is not a terminal, the first question
stops the make.

An existing index page that this program did not make is replaced only after a
question. Cancel, or Ctrl+C during the make, stops it after the page in hand:
an index page that was there stays as it was; otherwise the new one lists the
pages made so far. A second Ctrl+C ends the program at once.

When the book is made, its index page's path is printed, and its EPUB's (not
with --quiet). An EPUB is written beside FILE and put in its place only when
whole: a stop or a failure leaves what was at FILE as it was.

Exit status:
 0  the book was made
 1  the book was made, but not every file went into it (a source or picture
    that could not be read, an HTML source without a <body> tag, a file that
    could not be written), or no page was made at all; each is listed on
    standard error
 2  wrong usage: no save folder or no SOURCE, a lead name or index file name
    that is no file name, a picture that cannot be read
 3  the make was declined or cancelled at a question, or stopped by Ctrl+C

Examples:
  scrivlet-make -o book chapter1.txt chapter2.htm
  scrivlet-make -y -o ~/books/trip --index-title "Our Trip" \
      --picture ~/pictures/map.jpg,TopCenter,320,200 --html footer.htb,bottom \
      day*.txt
)";
}

} // namespace scrivlet
