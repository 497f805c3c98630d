#pragma once

#include "builder/BookBuilder.h"
#include "engine/BookSettings.h"
#include "engine/PageText.h"
#include "epub/EpubWriter.h"

#include <string>
#include <vector>

namespace scrivlet {

/**
 * Gives where the EPUB of 'settings' goes: settings.epub.filePath, or else the index title as a
 * file name with ".epub" in the save folder, which must end in a separator.
 */
std::string epubPathOf(const BookSettings& settings);

/** Gives true when a make of 'settings' writes the HTML pages and the index page. */
bool makesPages(const BookSettings& settings);

/** Gives true when a make of 'settings' writes the EPUB. */
bool makesEpub(const BookSettings& settings);

/**
 * The EPUB of one make, written from the pages as they are made: begin() after the make's checks,
 * addPage() for every entry of the index, finish() at the end or abandon() when the make stops.
 * Does nothing for a make that writes no EPUB.
 */
class BookEpub {
public:
    /** 'converter' makes PNG of pictures an EPUB cannot hold as they are. */
    explicit BookEpub(PictureConverter converter) : m_writer(std::move(converter)) { }

    /** Starts the EPUB of 'settings', which must outlive the make; gives the refusal to show, or empty when it began. */
    std::string begin(const BookSettings& settings);

    /** True between a begin() that started an EPUB and its finish() or abandon(). */
    bool active() const { return m_active; }

    const std::string& path() const { return m_path; }

    /**
     * Adds the next page as its chapter: 'title' as the page and the index show it, 'text' its
     * normalised text read from a source of 'kind', so that the chapter shows what the page shows.
     */
    void addPage(const std::string& title, std::string_view text, SourceKind kind);

    /** Puts the EPUB in place; gives the problems met on the way, the failure to write it among them. */
    std::vector<MakeProblem> finish();

    /** True once finish() has put the EPUB in place. */
    bool written() const { return m_written; }

    /** Drops the EPUB: an earlier file at its path stays as it was. */
    void abandon();

private:
    EpubWriter m_writer;
    std::string m_path;
    bool m_active = false;
    bool m_written = false;
};

} // namespace scrivlet
