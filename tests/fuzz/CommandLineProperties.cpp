// The maker's option parsing on any argument list: no crash, one answer, and settings it can use.
#include "FuzzTargets.h"

#include "cli/CommandLine.h"

namespace scrivlet::fuzz {

namespace {

// The input's byte 0 separates the arguments, as the process's argument vector does.
std::vector<std::string> argumentsOf(std::string_view input)
{
    // "a", a zero byte and "b" give two arguments, "a" and "b"; an empty input gives one empty
    // argument, not none.
    std::vector<std::string> arguments;
    std::size_t start = 0;
    // The test is <= so that a separator at the very end still yields a last, empty argument.
    // After the last piece start is size + 1, which ends the loop.
    while (start <= input.size()) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos)
            end = input.size();
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

std::string fontText(const FontChoice& font)
{
    return font.faceName + "," + std::to_string(font.size) + "," + std::to_string(font.color);
}

// Every field of a parse, so that two parses can be compared whole.
std::string describe(const ParsedCommandLine& parsed)
{
    const CommandLine& c = parsed.commandLine;
    const BookSettings& s = c.settings;
    // The error text is part of the description, so two parses that fail with different messages
    // also count as different.
    std::string text = parsed.error + "|" + s.saveFolder + "|" + s.leadName + "|" + s.indexFileName + "|" + s.indexTitle + "|"
        + std::to_string(s.backColor) + "|" + fontText(s.textFont) + "|" + fontText(s.titleFont) + "|"
        + std::to_string(s.noRealign) + std::to_string(s.cutTitleFromText) + std::to_string(s.dropRepeatRuns) + ","
        + std::to_string(s.repeatLimit) + "|" + std::to_string(static_cast<int>(c.answers)) + std::to_string(c.quiet)
        + std::to_string(c.showHelp) + std::to_string(c.showVersion);
    // The lists vary in length, so each entry carries a label that shows which list it came from.
    for (const std::string& source : s.sourceFiles)
        text += "|source " + source;
    for (const PictureInclude& picture : s.pictureIncludes)
        text += "|picture " + picture.path + "," + std::to_string(static_cast<int>(picture.placement)) + ","
            + std::to_string(picture.width) + "," + std::to_string(picture.height);
    for (const HtmlInclude& block : s.htmlIncludes)
        text += "|html " + block.title + "," + std::to_string(static_cast<int>(block.placement)) + "," + block.body;
    return text;
}

// "/" and "/a/b" pass; "a/b", "/a//b", "/a/./b" and "/a/." fail. A ".." is not looked for, so
// "/a/../b" passes.
bool isCleanAbsolute(const std::string& path)
{
    return path.starts_with('/') && path.find("//") == std::string::npos && path.find("/./") == std::string::npos
        && !path.ends_with("/.");
}

// Gives the first broken rule as text, or the empty text when the settings keep them all. It is
// meant for a parse without an error.
std::string checkSettings(const BookSettings& settings, std::size_t argumentCount)
{
    // An argument can name at most one source, so more sources than arguments would mean that some
    // were invented or doubled.
    if (settings.sourceFiles.size() > argumentCount)
        return "more sources than arguments";
    for (const std::string& source : settings.sourceFiles) {
        if (!isCleanAbsolute(source))
            return "a source path is not absolute and clean: '" + source + "'";
    }
    // An empty save folder is accepted, as no folder chosen; a source or picture path has no such
    // exception.
    if (!settings.saveFolder.empty() && !isCleanAbsolute(settings.saveFolder))
        return "the save folder is not absolute and clean: '" + settings.saveFolder + "'";
    for (const PictureInclude& picture : settings.pictureIncludes) {
        if (!isCleanAbsolute(picture.path))
            return "a picture path is not absolute and clean: '" + picture.path + "'";
    }
    // Both fonts go through the same limits, by pointer so that neither is copied.
    for (const FontChoice* font : {&settings.textFont, &settings.titleFont}) {
        if (font->size < 1 || font->size > 7 || font->color > 0xFFFFFFu)
            return "a font outside sizes 1 to 7 or colours to 0xFFFFFF was taken";
    }
    if (settings.backColor > 0xFFFFFFu)
        return "a background colour above 0xFFFFFF was taken";
    // A block needs both parts: a title without a body is as wrong as a body without a title.
    for (const HtmlInclude& block : settings.htmlIncludes) {
        if (block.title.empty() || block.body.empty())
            return "an HTML block without a title or a body was taken";
    }
    return {};
}

} // namespace

// Parses the same arguments twice and compares the results, so anything the first parse leaves
// behind that sways the second shows up.
std::string checkCommandLine(std::string_view input)
{
    const std::vector<std::string> arguments = argumentsOf(input);
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (describe(parsed) != describe(parseCommandLine(arguments)))
        return "the same arguments were read two ways";
    // Refusing the arguments is a valid answer, and the settings of a refused command line are not
    // checked.
    if (!parsed.error.empty())
        return {};
    return checkSettings(parsed.commandLine.settings, arguments.size());
}

} // namespace scrivlet::fuzz
