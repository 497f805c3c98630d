#pragma once

#include "engine/BookSettings.h"
#include "engine/PageText.h"
#include "epub/PictureStore.h"
#include "epub/ZipArchive.h"

#include <condition_variable>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace scrivlet {

/** What an EPUB holds beyond the book's settings. */
struct EpubMetadata {
    std::string language;     // a language tag such as "en" or "pt-BR"; empty for defaultBookLanguage()
    std::string author;       // the creator; empty for none
    std::string coverPath;    // a picture to make the cover; empty for none
    std::time_t modified = 0; // the time the EPUB says it was modified; 0 for the time of begin()
};

/** Failures of an EPUB that are no failure of the system. */
enum class EpubError {
    BadLanguage = 1, // the language is not a language tag
    NoChapters,      // finish() was called before any chapter was added
};

/** Gives the error code of 'error', in the category of EPUB failures. */
std::error_code make_error_code(EpubError error);

/** A file left out of the EPUB or changed on its way in, and why. */
struct EpubProblem {
    std::string path;
    std::string what;
};

/**
 * Writes a book as an EPUB 3 chapter by chapter while the book is made: begin(), addChapter() for
 * each page in the order of the index, then finish() or, when the make is cancelled, abandon().
 * Each chapter is converted on the caller's thread and compressed on another while the next is
 * prepared, on as many threads as there are cores. The EPUB is written beside its path and renamed into place when whole, so a
 * failure leaves an earlier file as it was and no part of a new one.
 */
class EpubWriter {
public:
    /** 'converter' makes PNG of pictures of other types; without it they are left out. */
    explicit EpubWriter(PictureConverter converter = {});
    ~EpubWriter();
    EpubWriter(const EpubWriter&) = delete;
    EpubWriter& operator=(const EpubWriter&) = delete;

    /**
     * Starts the EPUB that finish() puts at 'epubPath', with the look, pictures and HTML blocks of
     * 'settings', which must stay alive and unchanged until finish() or abandon(). Reads the pictures
     * now. Gives the error, writing nothing, when the path is a folder, its folder cannot be written
     * or the language is no language tag.
     */
    std::error_code begin(const BookSettings& settings, const EpubMetadata& metadata, const std::string& epubPath);

    /**
     * Adds the next chapter: 'title' as the index shows it (empty for lead name and number) and 'text'
     * as the page holds it between its head and tail, before its CR LF pairs become line breaks; the
     * text of a source of 'kind' PlainText is given unescaped, as the normaliser left it.
     * Waits while two chapters are still waiting to be compressed, so that memory stays bounded. Does nothing
     * unless begin() succeeded.
     */
    void addChapter(std::string title, std::string_view text, SourceKind kind = SourceKind::Html);

    /** Writes the EPUB and puts it in place; gives the error when it cannot, leaving no file of it behind. */
    std::error_code finish();

    /** Drops the EPUB being made without writing anything. */
    void abandon();

    /** Pictures left out or converted, in the order met. */
    const std::vector<EpubProblem>& problems() const { return m_problems; }

    /** libzip's account of the last failure of finish(), for a message beside the error code. */
    const std::string& archiveErrorText() const { return m_archive.lastError(); }

    /** The number of chapters added since begin(). */
    int chapterCount() const { return m_chapterCount; }

private:
    struct Chapter;

    void storePictures(const EpubMetadata& metadata);
    void composeFixedParts();
    void compressChapters();
    std::unique_ptr<Chapter> convert(int index, const std::string& title, std::string_view text, SourceKind kind) const;
    std::string pictureHref(std::string_view src) const;
    void stopCompressing();

    PictureStore m_pictureStore;
    const BookSettings* m_settings = nullptr;
    std::string m_path;
    std::string m_language;
    std::string m_author;
    std::string m_modified;
    int m_coverPicture = -1;
    std::vector<int> m_includedPictures; // stored picture of each picture include, -1 when left out
    std::string m_topPart;
    std::string m_bottomPart;
    std::vector<EpubProblem> m_problems;
    int m_chapterCount = 0;
    ZipArchive m_archive;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Chapter>> m_pending;   // converted, waiting to be compressed
    std::vector<std::unique_ptr<Chapter>> m_chapters; // compressed, waiting for finish()
    bool m_closing = false;
    std::vector<std::thread> m_compressors; // one a core, at least one
};

} // namespace scrivlet

template <> struct std::is_error_code_enum<scrivlet::EpubError> : std::true_type {
};
