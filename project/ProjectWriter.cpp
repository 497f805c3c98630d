/*
 * Builds a project's TOML text from the settings: ProjectTables makes one table or array for each
 * part, and formatProject() joins them under the root and prints the result. Texts and paths from
 * the settings pass through text(), which notes the first one that is not UTF-8 and lets the
 * building go on; the note is looked at once, before anything is printed. The key names must match
 * those ProjectReader.cpp asks for, or a saved value comes back as an unknown key and is lost.
 */
#include "engine/HtmlColor.h"
#include "engine/Utf8Text.h"
#include "project/ProjectFormat.h"
#include "project/ProjectNames.h"
#include "project/ProjectPaths.h"

#include <sstream>
#include <toml++/toml.h>

namespace scrivlet {

namespace {

// A heading for the person who opens the file in an editor.
constexpr std::string_view fileHeading = "# A Scrivlet book project. Paths are relative to this file's folder.\n\n";

// Builds the TOML values of one project, noting the first text that TOML cannot hold.
class ProjectTables {
public:
    // Keeps a reference to 'folder', which must outlive this object.
    explicit ProjectTables(const std::string& folder) : m_folder(folder) { }

    toml::table book(const BookSettings& s)
    {
        toml::array sources;
        sources.reserve(s.sourceFiles.size());
        for (const std::string& source : s.sourceFiles)
            sources.push_back(path("source", source));
        return toml::table{{"save_folder", path("save folder", s.saveFolder)},
                           {"lead_name", text("file lead name", s.leadName)},
                           {"preview_sources", s.previewOnSelect},
                           {"sources", std::move(sources)},
                           {"outputs", std::string(outputsName(s.outputs))}};
    }

    toml::table style(const BookSettings& s)
    {
        return toml::table{{"back_color", colorText(s.backColor)},
                           {"text_font", font("text font", s.textFont)},
                           {"title_font", font("title font", s.titleFont)},
                           {"index_file", text("index file name", s.indexFileName)},
                           {"index_title", text("index title", s.indexTitle)}};
    }

    // Static because it holds no text or path, so there is nothing to check or to make relative.
    static toml::table cleanup(const BookSettings& s)
    {
        return toml::table{{"no_realign", s.noRealign},
                           {"cut_title", s.cutTitleFromText},
                           {"drop_repeats", s.dropRepeatRuns},
                           {"repeat_limit", s.repeatLimit}};
    }

    toml::table epub(const EpubChoices& e)
    {
        return toml::table{{"file", path("EPUB file", e.filePath)},
                           {"language", text("EPUB language", e.language)},
                           {"author", text("EPUB author", e.author)},
                           {"cover", path("EPUB cover", e.coverPath)}};
    }

    toml::array pictures(const std::vector<PictureInclude>& pictures)
    {
        toml::array list;
        for (const PictureInclude& picture : pictures) {
            list.push_back(toml::table{{"path", path("picture", picture.path)},
                                       {"placement", std::string(placementName(picture.placement))},
                                       {"width", picture.width},
                                       {"height", picture.height}});
        }
        return list;
    }

    // Order is kept, in the file and on reading. The title is checked before the body, since
    // braced lists are evaluated from left to right; a bad title is thus reported as the title,
    // not as part of the body's name.
    toml::array htmlBlocks(const std::vector<HtmlInclude>& blocks)
    {
        toml::array list;
        for (const HtmlInclude& block : blocks) {
            list.push_back(toml::table{{"title", text("HTML block title", block.title)},
                                       {"placement", std::string(htmlPlacementName(block.placement))},
                                       {"body", text("HTML block " + block.title, bodyForFile(block.body))}});
        }
        return list;
    }

    const std::string& fault() const { return m_fault; }

private:
    // Gives the value back even when it is bad, so callers can build their tables without
    // checking; formatProject() must then ask fault() before using them. Later faults do not
    // replace the first. The field name is repaired as well, because for a body it contains the
    // block's title.
    std::string text(const std::string& field, const std::string& value)
    {
        if (m_fault.empty() && !isValidUtf8(value))
            m_fault = "The " + repairUtf8(field) + " \"" + repairUtf8(value)
                + "\" is not UTF-8 text, which a project file cannot hold.";
        return value;
    }

    // The check sees the stored form, not the full path: with the project in /work/book,
    // /work/book/a.txt is checked and written as "a.txt", so bytes in the folder's own name do not
    // matter there.
    std::string path(const std::string& field, const std::string& value) { return text(field, storedPath(value, m_folder)); }

    toml::table font(const std::string& field, const FontChoice& f)
    {
        return toml::table{{"face", text(field, f.faceName)}, {"size", f.size}, {"color", colorText(f.color)}};
    }

    static std::string colorText(ColorValue color) { return std::string("#").append(htmlColorHex(color)); }

    // The file keeps a block's lines with the line breaks of a text file: CR LF turns into LF there.
    static std::string bodyForFile(const std::string& body)
    {
        // Drops a carriage return only when a line feed follows directly: "a\r\nb" becomes "a\nb",
        // while one standing alone or at the very end is kept. The bound is tested before the next
        // byte is read.
        std::string lines;
        lines.reserve(body.size());
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (body[i] != '\r' || i + 1 >= body.size() || body[i + 1] != '\n')
                lines += body[i];
        }
        return lines;
    }

    const std::string& m_folder;
    std::string m_fault;
};

} // namespace

ProjectText formatProject(const BookSettings& settings, const std::string& folder)
{
    ProjectTables tables(folder);
    // The parts are evaluated in the order written here, which decides which of several bad texts
    // is the first and gets reported.
    const toml::table root{{"format", projectFormatVersion},
                           {"book", tables.book(settings)},
                           {"style", tables.style(settings)},
                           {"cleanup", ProjectTables::cleanup(settings)},
                           {"epub", tables.epub(settings.epub)},
                           {"picture", tables.pictures(settings.pictureIncludes)},
                           {"html", tables.htmlBlocks(settings.htmlIncludes)}};
    // Gives no text along with a fault, so a caller cannot save a project that could not be read
    // back.
    if (!tables.fault().empty())
        return {{}, tables.fault()};
    std::ostringstream out;
    // Literal strings are left out: this toml++ writes a text holding ''' as one, which cannot be read back.
    constexpr auto flags = toml::toml_formatter::default_flags & ~toml::format_flags::allow_literal_strings;
    // The heading is a TOML comment, which the parser passes over on reading; it is not part of
    // the settings and is written anew on each save.
    out << fileHeading << toml::toml_formatter(root, flags) << '\n';
    return {out.str(), {}};
}

} // namespace scrivlet
