/*
 * Builds an EPUB while its chapters are still being supplied. begin() checks the language and the
 * destination, opens the archive, stores the pictures and composes the parts that chapters share,
 * then starts the compressor threads. addChapter() turns a page into XHTML on the caller's thread
 * and queues it in m_pending; the threads move chapters from there to m_chapters, with m_mutex
 * guarding both lists and m_closing while they run. finish() joins the threads, restores the
 * chapter order and writes the entries to the archive. abandon() resets the writer, and begin(),
 * finish() and the destructor rely on it for cleanup.
 */
#include "epub/EpubWriter.h"

#include "engine/PathText.h"
#include "epub/BookIdentity.h"
#include "epub/BookStyle.h"
#include "epub/PackageDocuments.h"
#include "epub/XhtmlConverter.h"
#include "epub/XmlText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace scrivlet {

namespace {

// libdeflate's level 7: the lowest whose EPUB is no larger than zip -6 of the same book's pages. On
// the benchmark corpus libdeflate's level 6 packs the text a little less tightly than zlib's level 6
// (42.82 MB against 42.67 MB for the pages themselves), and its EPUB came out 0.2 % larger.
constexpr int compressionLevel = 7;
// Chapters converted but not yet compressed: enough to keep both threads busy, few enough to bound memory.
constexpr std::size_t maxPendingChapters = 2;

class EpubErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "epub"; }
    std::string message(int code) const override
    {
        switch (static_cast<EpubError>(code)) {
        case EpubError::BadLanguage:
            return "the language is not a language tag such as \"en\" or \"pt-BR\"";
        case EpubError::NoChapters:
            return "the book has no pages";
        }
        return "unknown EPUB error";
    }
};

// Gives the error of creating a file in the folder of 'path', or none when one can be created there.
std::error_code probeFolder(const std::string& path)
{
    std::string folder(folderPart(path));
    if (folder.empty())
        folder = "./";
    // mkstemp() replaces the six X's in place, so the name has to be a writable buffer that ends
    // in them. No separator is added here, so the folder has to end in a slash: with no folder
    // part, "./.epub-probe-XXXXXX" is tried.
    std::string probe = folder + ".epub-probe-XXXXXX";
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0)
        return {errno, std::generic_category()};
    ::close(descriptor);
    ::unlink(probe.c_str());
    return {};
}

std::string pictureLineXhtml(const PictureInclude& picture, const StoredPicture& stored)
{
    static constexpr std::string_view alignments[] = {"left", "right", "center"};
    std::string line = "<div class=\"picture-";
    // The remainder ties the class to the order of the placement enum, which has to run left,
    // right, center in turn: value 4 gives 4 % 3 = 1, so "right".
    line += alignments[static_cast<int>(picture.placement) % 3];
    line += "\"><img src=\"" + stored.href + "\" alt=\"\"";
    std::string style;
    if (picture.width > 0)
        style += "width: " + std::to_string(picture.width) + "px";
    if (picture.height > 0)
        style += std::string(style.empty() ? "" : "; ") + "height: " + std::to_string(picture.height) + "px";
    if (!style.empty())
        line += " style=\"" + style + "\"";
    return line + "/></div>\n";
}

std::string chapterHref(int index)
{
    return "page" + std::to_string(index + 1) + ".xhtml";
}

} // namespace

std::error_code make_error_code(EpubError error)
{
    // An error_code keeps a pointer to its category and compares categories by address, so there
    // is one instance with static lifetime.
    static const EpubErrorCategory category;
    return {static_cast<int>(error), category};
}

/** A chapter converted and compressed, waiting for finish(). */
struct EpubWriter::Chapter {
    int index = 0;
    ChapterEntry entry;
    // Holds the plain XHTML in data.bytes until a compressor thread replaces the whole entry with
    // the deflated one.
    ZipEntryData data;
};

EpubWriter::EpubWriter(PictureConverter converter) : m_pictureStore(std::move(converter)) { }

// Destroying a std::thread that is still joinable ends the program, so the compressors are joined
// here through abandon().
EpubWriter::~EpubWriter()
{
    abandon();
}

// A failed check leaves m_settings null and no threads running, so addChapter() then does nothing
// and finish() gives invalid_argument.
std::error_code EpubWriter::begin(const BookSettings& settings, const EpubMetadata& metadata, const std::string& epubPath)
{
    abandon();
    m_language = metadata.language.empty() ? defaultBookLanguage() : metadata.language;
    if (!isLanguageTag(m_language))
        return EpubError::BadLanguage;
    std::error_code error;
    if (fs::is_directory(epubPath, error))
        return std::make_error_code(std::errc::is_a_directory);
    if ((error = probeFolder(epubPath)))
        return error;
    if ((error = m_archive.create(epubPath)))
        return error;

    m_settings = &settings;
    m_path = epubPath;
    m_author = metadata.author;
    m_modified = packageTime(metadata.modified != 0 ? metadata.modified : std::time(nullptr));
    m_problems.clear();
    m_chapterCount = 0;
    m_pictureStore = PictureStore(m_pictureStore.converter());
    // Order matters: composeFixedParts() looks pictures up in m_includedPictures, which
    // storePictures() fills.
    storePictures(metadata);
    composeFixedParts();
    // stopCompressing() leaves this true, and a thread started before the reset could see it, find
    // the queue empty and return at once.
    m_closing = false;
    // hardware_concurrency() may give 0 when the count is unknown; without any thread,
    // addChapter() would drop the chapters.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned thread = 0; thread < cores; ++thread)
        m_compressors.emplace_back(&EpubWriter::compressChapters, this);
    return {};
}

// Keeps m_includedPictures parallel to the settings' picture includes: one that could not be
// stored still gets its negative index, so position 2 in one list is position 2 in the other.
void EpubWriter::storePictures(const EpubMetadata& metadata)
{
    m_coverPicture = -1;
    if (!metadata.coverPath.empty()) {
        const PictureAdded cover = m_pictureStore.add(metadata.coverPath);
        if (cover.index < 0)
            m_problems.push_back({metadata.coverPath, "no cover: " + cover.problem});
        m_coverPicture = cover.index;
    }
    m_includedPictures.clear();
    for (const PictureInclude& picture : m_settings->pictureIncludes) {
        const PictureAdded added = m_pictureStore.add(picture.path);
        if (added.index < 0)
            m_problems.push_back({picture.path, added.problem});
        m_includedPictures.push_back(added.index);
    }
}

// Compares 'src' with the file name alone, so an include of "art/map.png" is found as "map.png".
// The first stored include of that name wins, and one left out is passed over; an empty result
// means no picture.
std::string EpubWriter::pictureHref(std::string_view src) const
{
    // A page finds its pictures beside it in the save folder, by their file names.
    const std::vector<PictureInclude>& includes = m_settings->pictureIncludes;
    for (std::size_t at = 0; at < includes.size(); ++at) {
        if (m_includedPictures[at] >= 0 && !src.empty() && fileNamePart(includes[at].path) == src)
            return m_pictureStore.pictures()[static_cast<std::size_t>(m_includedPictures[at])].href;
    }
    return {};
}

// Renders the blocks and picture lines once, as convert() puts the same two strings into each
// chapter. Within the top and the bottom part, HTML blocks come before pictures.
void EpubWriter::composeFixedParts()
{
    const PictureLookup lookup = [this](std::string_view src) { return pictureHref(src); };
    // The pages find the index beside them by its file name; the book's contents are its navigation document.
    const PageLookup pages = [this](std::string_view href) {
        // Cuts the fragment off first, so "index.html#top" matches an index named "index.html";
        // without a '#', npos keeps the whole href.
        const std::string_view target = href.substr(0, href.find('#'));
        return !target.empty() && target == m_settings->indexFileName ? std::string("nav.xhtml") : std::string();
    };
    std::string top;
    std::string bottom;
    for (const HtmlInclude& block : m_settings->htmlIncludes)
        appendXhtml(block.placement == HtmlPlacement::Top ? top : bottom, block.body, FragmentContext::Flow, lookup, pages);
    for (std::size_t at = 0; at < m_settings->pictureIncludes.size(); ++at) {
        if (m_includedPictures[at] < 0)
            continue;
        const PictureInclude& picture = m_settings->pictureIncludes[at];
        const StoredPicture& stored = m_pictureStore.pictures()[static_cast<std::size_t>(m_includedPictures[at])];
        (isTopPlacement(picture.placement) ? top : bottom) += pictureLineXhtml(picture, stored);
    }
    m_topPart = top.empty() ? std::string() : "<div class=\"head\">\n" + top + "\n</div>\n";
    m_bottomPart = bottom.empty() ? std::string() : "\n<div class=\"foot\">\n" + bottom + "\n</div>";
}

// Converts before taking the lock, so the threads keep compressing meanwhile. The index is taken
// on the caller's thread and so follows the order of the calls, which stopCompressing() needs for
// its sort.
void EpubWriter::addChapter(std::string title, std::string_view text, SourceKind kind)
{
    if (m_compressors.empty())
        return;
    std::unique_ptr<Chapter> chapter = convert(m_chapterCount++, title, text, kind);
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_pending.size() < maxPendingChapters; });
    m_pending.push_back(std::move(chapter));
    // One condition variable serves both directions, room in the queue for the caller and work or
    // closing for the threads, so notify_one() could wake the wrong waiter.
    m_changed.notify_all();
}

// Runs on each compressor thread with a deflater of its own. The lock is held to move chapters
// between the lists but not during deflate, which lets the threads work side by side.
void EpubWriter::compressChapters()
{
    EntryDeflater deflater(compressionLevel);
    while (true) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_pending.empty() || m_closing; });
        // An empty queue gets past the wait only when m_closing is set, so chapters already queued
        // are still compressed before the threads end.
        if (m_pending.empty())
            return;
        std::unique_ptr<Chapter> chapter = std::move(m_pending.front());
        m_pending.pop_front();
        m_changed.notify_all();
        lock.unlock();

        {
            const std::string xhtml = std::move(chapter->data.bytes);
            chapter->data = deflater.deflate(xhtml);
        }
        lock.lock();
        m_chapters.push_back(std::move(chapter));
    }
}

std::unique_ptr<EpubWriter::Chapter> EpubWriter::convert(int index, const std::string& givenTitle, std::string_view text,
                                                         SourceKind kind) const
{
    const PictureLookup lookup = [this](std::string_view src) { return pictureHref(src); };
    auto chapter = std::make_unique<Chapter>();
    chapter->index = index;
    const std::string fallback = m_settings->leadName + std::to_string(index);
    const std::string& title = givenTitle.empty() ? fallback : givenTitle;
    chapter->entry.href = chapterHref(index);
    chapter->entry.labelText = htmlTextContent(title);
    if (chapter->entry.labelText.empty()) {
        // A title that shows no text (a picture alone, markup alone) is named as an untitled page is.
        chapter->entry.labelText = fallback;
        appendXmlText(chapter->entry.labelXhtml, fallback);
    } else {
        appendXhtml(chapter->entry.labelXhtml, title, FragmentContext::Phrasing, lookup);
    }

    std::string& xhtml = chapter->data.bytes;
    // Leaves an eighth extra plus 4096 bytes for the fixed parts and added markup, to spare
    // reallocations: 80,000 bytes of text reserve 94,096.
    if (kind == SourceKind::Html) // a plain text's room is counted as it is converted
        xhtml.reserve(text.size() + text.size() / 8 + 4096);
    xhtml += xhtmlDocumentHead(m_language, chapter->entry.labelText);
    xhtml += m_topPart;
    xhtml += "<h1 class=\"title\">" + chapter->entry.labelXhtml + "</h1>\n<div class=\"text\">";
    if (kind == SourceKind::PlainText)
        appendPlainTextAsXml(xhtml, text);
    else
        appendPageTextXhtml(xhtml, text, lookup);
    xhtml += "</div>";
    xhtml += m_bottomPart;
    xhtml += xhtmlDocumentTail();
    return chapter;
}

void EpubWriter::stopCompressing()
{
    if (m_compressors.empty())
        return;
    {
        // Setting the flag under the mutex keeps a thread from testing its condition, missing the
        // notification and then sleeping for good, which would hang join().
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    for (std::thread& compressor : m_compressors)
        compressor.join();
    m_compressors.clear();
    // The threads finish chapters in any order; the book holds them in the order they were added.
    std::sort(m_chapters.begin(), m_chapters.end(),
              [](const auto& first, const auto& second) { return first->index < second->index; });
}

std::error_code EpubWriter::finish()
{
    stopCompressing();
    if (!m_settings)
        return std::make_error_code(std::errc::invalid_argument);
    if (m_chapters.empty()) {
        abandon();
        return EpubError::NoChapters;
    }
    PackageFacts facts;
    facts.identifier = bookIdentifier(m_settings->indexTitle, m_settings->sourceFiles);
    facts.title = htmlTextContent(m_settings->indexTitle);
    if (facts.title.empty()) {
        facts.title = m_settings->leadName.empty() ? std::string("Book") : m_settings->leadName;
        appendXmlText(facts.titleXhtml, facts.title);
    } else {
        appendXhtml(facts.titleXhtml, m_settings->indexTitle, FragmentContext::Phrasing, {});
    }
    facts.language = m_language;
    facts.author = m_author;
    facts.modified = m_modified;
    facts.coverPicture = m_coverPicture;
    for (const auto& chapter : m_chapters)
        facts.chapters.push_back(chapter->entry);

    EntryDeflater deflater(compressionLevel);
    const std::vector<StoredPicture>& pictures = m_pictureStore.pictures();
    // The EPUB container format wants mimetype as the first entry, uncompressed, so this stays
    // ahead of the others.
    std::error_code error = m_archive.add("mimetype", storedEntry("application/epub+zip"));
    auto add = [&](const std::string& name, ZipEntryData data) {
        if (!error)
            error = m_archive.add(name, std::move(data));
    };
    add("META-INF/container.xml", deflater.deflate(containerDocument()));
    add("OEBPS/content.opf", deflater.deflate(packageDocument(facts, pictures)));
    add("OEBPS/nav.xhtml", deflater.deflate(navigationDocument(facts)));
    add("OEBPS/toc.ncx", deflater.deflate(ncxDocument(facts)));
    add("OEBPS/book.css", deflater.deflate(bookStyleSheet(*m_settings)));
    if (m_coverPicture >= 0)
        add("OEBPS/cover.xhtml", deflater.deflate(coverDocument(facts, pictures[static_cast<std::size_t>(m_coverPicture)])));
    for (const StoredPicture& picture : pictures)
        add("OEBPS/" + picture.href,
            picture.mediaType == "image/svg+xml" ? deflater.deflate(picture.bytes) : storedEntry(picture.bytes));
    for (auto& chapter : m_chapters)
        add("OEBPS/" + chapter->entry.href, std::move(chapter->data));
    m_chapters.clear();
    if (!error)
        error = m_archive.close();
    // Runs after success as well: it clears m_settings, so the caller's settings are no longer
    // referred to and a second finish() gives invalid_argument.
    abandon();
    return error;
}

void EpubWriter::abandon()
{
    // Comes first because the threads use m_pending and m_chapters until they are joined; chapters
    // still queued are compressed and then dropped.
    stopCompressing();
    m_archive.discard();
    m_pending.clear();
    m_chapters.clear();
    m_settings = nullptr;
}

} // namespace scrivlet
