#include "builder/BookEpub.h"

#include "builder/MakeOutputs.h"
#include "builder/OutputNames.h"
#include "builder/StringTable.h"
#include "engine/PathText.h"
#include "epub/XhtmlConverter.h"

namespace scrivlet {

namespace {

// Room for ".epub" and the writer's temporary name beside it within the 255 bytes a file name may have.
constexpr std::size_t maxTitleNameSize = 200;

// Gives the index title as a name for a file in the save folder: the text it shows, its separators
// and controls made "_", cut short at a character's start; "book" when nothing usable is left.
std::string titleFileName(const std::string& indexTitle)
{
    std::string name = htmlTextContent(indexTitle);
    for (char& c : name) {
        if (c == pathSeparator || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    }
    if (name.size() > maxTitleNameSize) {
        std::size_t end = maxTitleNameSize;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end; // a continuation byte: the character starts before it
        name.resize(end);
    }
    return name.empty() || !fileNameFault(name).empty() ? std::string("book") : name;
}

std::string beginFailure(const std::error_code& error)
{
    if (error == std::errc::is_a_directory)
        return "it is a folder";
    if (error.category() == make_error_code(EpubError::BadLanguage).category())
        return error.message();
    return "no file can be created in its folder: " + error.message();
}

} // namespace

std::string epubPathOf(const BookSettings& settings)
{
    if (!settings.epub.filePath.empty())
        return settings.epub.filePath;
    return settings.saveFolder + titleFileName(settings.indexTitle) + ".epub";
}

bool makesPages(const BookSettings& settings)
{
    return settings.outputs != BookOutputs::Epub;
}

bool makesEpub(const BookSettings& settings)
{
    return settings.outputs != BookOutputs::Pages;
}

std::string BookEpub::begin(const BookSettings& settings)
{
    m_active = false;
    m_written = false;
    if (!makesEpub(settings))
        return {};
    m_path = epubPathOf(settings);
    if (makesPages(settings)) {
        const std::string bookFile = sameFileAmong(m_path, bookFilePaths(settings));
        if (!bookFile.empty())
            return formatString(StringKey::EpubUnusable, m_path, "the make writes " + bookFile + " of the book's pages there");
    }
    EpubMetadata metadata;
    metadata.language = settings.epub.language;
    metadata.author = settings.epub.author;
    metadata.coverPath = settings.epub.coverPath;
    if (const std::error_code error = m_writer.begin(settings, metadata, m_path))
        return formatString(StringKey::EpubUnusable, m_path, beginFailure(error));
    m_active = true;
    return {};
}

void BookEpub::addPage(const std::string& title, std::string_view text, SourceKind kind)
{
    if (!m_active)
        return;
    m_writer.addChapter(title, text, kind);
}

std::vector<MakeProblem> BookEpub::finish()
{
    std::vector<MakeProblem> problems;
    if (!m_active)
        return problems;
    m_active = false;
    for (const EpubProblem& problem : m_writer.problems())
        problems.push_back({problem.path, problem.what});
    const std::error_code error = m_writer.finish();
    // A book without chapters is one of no pages, which the make reports itself.
    if (error && error != EpubError::NoChapters) {
        const std::string& detail = m_writer.archiveErrorText();
        problems.push_back({m_path, "cannot write the EPUB: " + (detail.empty() ? error.message() : detail)});
    }
    m_written = !error;
    return problems;
}

void BookEpub::abandon()
{
    m_active = false;
    m_writer.abandon();
}

} // namespace scrivlet
