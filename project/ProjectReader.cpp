/*
 * Turns a project's TOML text into settings in three stages: the nesting check, the TOML parse,
 * and a walk over the parsed tables that starts from default settings and overwrites what the text
 * names. Each table is wrapped in a Section, which hands out typed values, remembers the keys
 * asked for and, when destroyed, warns about the rest. A value of the wrong kind throws a
 * ProjectFault, which ends the walk at once and is caught in parseProject(), where half-read
 * settings are dropped. Sections hold pointers into the parsed document, so the document must
 * outlive them.
 */
#include "engine/HtmlColor.h"
#include "project/ProjectFormat.h"
#include "project/ProjectNames.h"
#include "project/ProjectNesting.h"
#include "project/ProjectPaths.h"

#include <exception>
#include <limits>
#include <optional>
#include <set>
#include <toml++/toml.h>

namespace scrivlet {

namespace {

// A value the reader cannot take: the read stops with its message.
struct ProjectFault {
    std::string message;
};

// Nesting errors, syntax errors and refused values all build their place through this form, so
// they read alike to the user.
std::string placeOf(std::size_t line, std::size_t column)
{
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string placeOf(const toml::source_region& source)
{
    return placeOf(source.begin.line, source.begin.column);
}

// Throws through the Sections still open; their destructors run during that unwinding and stay
// silent. 'key' should be the qualified name, as the message shows it unchanged.
[[noreturn]] void refuse(const toml::node& node, const std::string& key, const std::string& what)
{
    throw ProjectFault{placeOf(node.source()) + ": \"" + key + "\" " + what + "."};
}

// One table of the project: reads its keys by name and then reports every key it was not asked for.
class Section {
public:
    // 'table' may be null, for a table the project leaves out: then every lookup finds nothing and
    // the fields keep their defaults. 'warnings' is held by reference and is written to as late as
    // the destructor.
    Section(const toml::table* table, std::string name, std::vector<std::string>& warnings)
        : m_table(table),
          m_name(std::move(name)),
          m_warnings(warnings)
    {
    }

    // Reports the keys that were not read: they are left out of the settings.
    ~Section()
    {
        // After a fault the keys further on have not been asked for yet, so they would be reported
        // as unknown though they are known.
        if (!m_table || std::uncaught_exceptions() > 0)
            return;
        for (const auto& [key, node] : *m_table) {
            if (!m_read.contains(std::string(key.str())))
                m_warnings.push_back(placeOf(key.source()) + ": the key \"" + qualified(key.str())
                                     + "\" is not known to this version and is left out.");
        }
    }

    // Notes the key as known even when it is absent. The typed readers below all look keys up
    // through here; a key taken from the table by another way would be reported as unknown.
    const toml::node* find(std::string_view key)
    {
        m_read.insert(std::string(key));
        return m_table ? m_table->get(key) : nullptr;
    }

    // A missing key leaves 'value' as it was, so the caller's default stands. The other typed
    // readers keep to the same rule.
    void text(std::string_view key, std::string& value)
    {
        if (const toml::node* node = find(key)) {
            if (!node->is_string())
                refuse(*node, qualified(key), "must be a text in quotes");
            value = node->as_string()->get();
        }
    }

    // In the folder /work/book, "../pics/a.png" becomes /work/pics/a.png and "a.png" becomes
    // /work/book/a.png. When the key is missing the default is resolved too, which leaves an empty
    // path empty.
    void path(std::string_view key, const std::string& folder, std::string& value)
    {
        text(key, value);
        value = resolvedPath(value, folder);
    }

    // Reads a choice stored by its name; 'value' keeps what it holds when the key is missing.
    template <typename Choice>
    void choice(std::string_view key, Choice& value, std::string_view (*nameOf)(Choice),
                std::optional<Choice> (*parse)(std::string_view), const char* what)
    {
        // Starting from the current value's own name makes a missing key parse back to that value.
        // This needs 'parse' to accept whatever 'nameOf' gives; a failed parse then means the key
        // is present, so find() below cannot give null.
        std::string name(nameOf(value));
        text(key, name);
        const std::optional<Choice> parsed = parse(name);
        if (!parsed)
            refuse(*find(key), qualified(key), what);
        value = *parsed;
    }

    void flag(std::string_view key, bool& value)
    {
        if (const toml::node* node = find(key)) {
            if (!node->is_boolean())
                refuse(*node, qualified(key), "must be true or false");
            value = node->as_boolean()->get();
        }
    }

    // The range is checked on the 64-bit number before it is narrowed, so 'low' and 'high' must
    // lie within 32 bits for the cast to keep the value. A font size, read with 1 and 7, refuses
    // 8, and also 3.0, since TOML makes that a float.
    void whole(std::string_view key, std::int32_t& value, std::int64_t low = std::numeric_limits<std::int32_t>::min(),
               std::int64_t high = std::numeric_limits<std::int32_t>::max())
    {
        if (const toml::node* node = find(key)) {
            if (!node->is_integer() || node->as_integer()->get() < low || node->as_integer()->get() > high)
                refuse(*node, qualified(key),
                       "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
            value = static_cast<std::int32_t>(node->as_integer()->get());
        }
    }

    // A number is turned into its digits so that parseColor() judges both forms: 255 and "255"
    // reach it as the same text. Negative numbers never get that far and are refused with the
    // rest.
    void color(std::string_view key, ColorValue& value)
    {
        if (const toml::node* node = find(key)) {
            std::optional<ColorValue> color;
            if (node->is_string())
                color = parseColor(node->as_string()->get());
            else if (node->is_integer() && node->as_integer()->get() >= 0)
                color = parseColor(std::to_string(node->as_integer()->get()));
            if (!color)
                refuse(*node, qualified(key), "must be a colour \"#RRGGBB\" or a number from 0 to 16777215");
            value = *color;
        }
    }

    // Gives the table under 'key', or null when there is none.
    const toml::table* table(std::string_view key)
    {
        // Null is a normal result here: a Section built on it reads nothing and leaves the
        // defaults alone.
        const toml::node* node = find(key);
        if (node && !node->is_table())
            refuse(*node, qualified(key), "must be a table");
        return node ? node->as_table() : nullptr;
    }

    // Gives the tables of the array under 'key' ([[key]] in the file), none when it is missing.
    std::vector<const toml::table*> tables(std::string_view key)
    {
        std::vector<const toml::table*> list;
        const toml::node* node = find(key);
        if (!node)
            return list;
        if (!node->is_array())
            refuse(*node, qualified(key), "must be a list of tables, each headed [[" + qualified(key) + "]]");
        // The order of the file is kept. The pointers lead into the parsed document and are good
        // for as long as it lives.
        for (const toml::node& entry : *node->as_array()) {
            if (!entry.is_table())
                refuse(entry, qualified(key), "must hold tables only");
            list.push_back(entry.as_table());
        }
        return list;
    }

    // Nested tables are given an already qualified name, so the size in the text font is reported
    // as "style.text_font.size". The root has an empty name and adds no dot.
    std::string qualified(std::string_view key) const
    {
        return m_name.empty() ? std::string(key) : m_name + "." + std::string(key);
    }

private:
    const toml::table* m_table;
    std::string m_name;
    std::vector<std::string>& m_warnings;
    std::set<std::string> m_read;
};

// The file holds a block's lines as a text file does; the settings separate them by CR LF.
std::string bodyFromFile(const std::string& lines)
{
    // Undoes bodyForFile() of the writer: "a\nb" becomes "a\r\nb", while a line feed that already
    // follows a carriage return is copied as it is, so no break gets a second one. The extra
    // sixteenth reserved is a guess at the number of lines, not a limit.
    std::string body;
    body.reserve(lines.size() + lines.size() / 16);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\n' && (i == 0 || lines[i - 1] != '\r'))
            body += '\r';
        body += lines[i];
    }
    return body;
}

// Must run before the other reads: a newer project may hold values this version would refuse, and
// the user should hear of the version instead. Looking the key up through 'root' also keeps it out
// of the unknown keys.
void checkFormat(Section& root)
{
    const toml::node* node = root.find("format");
    if (!node)
        throw ProjectFault{"The file has no \"format\" key: it is not a Scrivlet project."};
    if (!node->is_integer() || node->as_integer()->get() < 1)
        refuse(*node, "format", "must be a whole number from 1 up");
    if (node->as_integer()->get() > projectFormatVersion) {
        throw ProjectFault{"The project was saved by a newer version of Scrivlet (format "
                           + std::to_string(node->as_integer()->get()) + "); this version reads format "
                           + std::to_string(projectFormatVersion) + " and older. Open it with a newer Scrivlet."};
    }
}

// The Section is taken by value and built in place from the caller's temporary, so its one
// destructor runs after the reads. Passing a named Section would copy it, and the original, having
// been asked for nothing, would report all its keys as unknown. The other read functions rely on
// this too.
void readBook(Section book, const std::string& folder, BookSettings& s)
{
    book.path("save_folder", folder, s.saveFolder);
    book.text("lead_name", s.leadName);
    book.flag("preview_sources", s.previewOnSelect);
    if (const toml::node* node = book.find("sources")) {
        if (!node->is_array())
            refuse(*node, book.qualified("sources"), "must be a list of texts");
        // A list in the file replaces the default one, even when it is empty; without the key the
        // default list stays.
        s.sourceFiles.clear();
        s.sourceFiles.reserve(node->as_array()->size());
        for (const toml::node& source : *node->as_array()) {
            if (!source.is_string())
                refuse(source, book.qualified("sources"), "must hold texts in quotes only");
            s.sourceFiles.push_back(resolvedPath(source.as_string()->get(), folder));
        }
    }
    book.choice("outputs", s.outputs, outputsName, parseOutputs, "must be \"pages\", \"epub\" or \"pages and epub\"");
}

void readFont(Section font, FontChoice& choice)
{
    font.text("face", choice.faceName);
    font.whole("size", choice.size, 1, 7);
    font.color("color", choice.color);
}

void readStyle(Section style, std::vector<std::string>& warnings, BookSettings& s)
{
    style.color("back_color", s.backColor);
    // Asking 'style' for the table marks "text_font" as known there, while the inner Section
    // reports the unknown keys within it.
    readFont(Section(style.table("text_font"), style.qualified("text_font"), warnings), s.textFont);
    readFont(Section(style.table("title_font"), style.qualified("title_font"), warnings), s.titleFont);
    style.text("index_file", s.indexFileName);
    style.text("index_title", s.indexTitle);
}

void readCleanup(Section cleanup, BookSettings& s)
{
    cleanup.flag("no_realign", s.noRealign);
    cleanup.flag("cut_title", s.cutTitleFromText);
    cleanup.flag("drop_repeats", s.dropRepeatRuns);
    cleanup.whole("repeat_limit", s.repeatLimit);
}

void readEpub(Section epub, const std::string& folder, EpubChoices& e)
{
    epub.path("file", folder, e.filePath);
    epub.text("language", e.language);
    epub.text("author", e.author);
    epub.path("cover", folder, e.coverPath);
}

PictureInclude readPicture(Section entry, const std::string& folder)
{
    PictureInclude picture;
    entry.path("path", folder, picture.path);
    entry.choice("placement", picture.placement, placementName, parsePlacement,
                 "must be TopLeft, TopRight, TopCenter, BottomLeft, BottomRight or BottomCenter");
    entry.whole("width", picture.width);
    entry.whole("height", picture.height);
    return picture;
}

HtmlInclude readHtmlBlock(Section entry)
{
    HtmlInclude block;
    entry.text("title", block.title);
    entry.choice("placement", block.placement, htmlPlacementName, parseHtmlPlacement, "must be \"top\" or \"bottom\"");
    std::string lines;
    entry.text("body", lines);
    block.body = bodyFromFile(lines);
    return block;
}

void readSettings(const toml::table& document, const std::string& folder, ProjectRead& read)
{
    std::vector<std::string>& warnings = read.warnings;
    BookSettings& s = read.settings;
    // Lives to the end of the function, by which time every known top-level name has been asked
    // for. Its own warnings therefore come after those of the tables inside it.
    Section root(&document, {}, warnings);
    checkFormat(root);
    readBook(Section(root.table("book"), "book", warnings), folder, s);
    readStyle(Section(root.table("style"), "style", warnings), warnings, s);
    readCleanup(Section(root.table("cleanup"), "cleanup", warnings), s);
    readEpub(Section(root.table("epub"), "epub", warnings), folder, s.epub);
    for (const toml::table* entry : root.tables("picture"))
        s.pictureIncludes.push_back(readPicture(Section(entry, "picture", warnings), folder));
    std::set<std::string> titles;
    for (const toml::table* entry : root.tables("html")) {
        s.htmlIncludes.push_back(readHtmlBlock(Section(entry, "html", warnings)));
        // The window tells blocks apart by their titles, as the HTML block dialog demands.
        if (s.htmlIncludes.back().title.empty() || !titles.insert(s.htmlIncludes.back().title).second)
            refuse(*entry, "html.title", "must be given, and differ from the title of every other block");
    }
}

} // namespace

ProjectRead parseProject(std::string_view text, const std::string& folder)
{
    ProjectRead read;
    // Refused before the reader sees it: the reader's stack would not hold a text nested that deep.
    if (const std::optional<TextPlace> place = placeNestedTooDeep(text)) {
        read.error = placeOf(place->line, place->column) + ": tables, dotted keys and arrays are nested more than "
            + std::to_string(projectNestingLimit) + " levels deep here; a project is never this deep.";
        return read;
    }
    try {
        const toml::table document = toml::parse(text);
        readSettings(document, folder, read);
    } catch (const toml::parse_error& error) {
        read.error = placeOf(error.source()) + ": " + std::string(error.description());
    } catch (const ProjectFault& fault) {
        read.error = fault.message;
    }
    if (!read.error.empty()) {
        // A fault may strike after some fields and warnings were filled in; the caller is to get
        // either a whole project or plain defaults with the error.
        read.settings = BookSettings();
        read.warnings.clear();
    }
    return read;
}

} // namespace scrivlet
