#pragma once

#include "engine/BookSettings.h"
#include "engine/FileBytes.h"
#include "engine/PageText.h"

#include <string>
#include <string_view>
#include <system_error>

namespace scrivlet {

/** What became of one render() call; both errors clear when the whole page was written. */
struct RenderResult {
    std::error_code textError; // the normalised text could not be read: the page holds no text
    std::error_code pageError; // the page could not be created or written

    explicit operator bool() const { return !textError && !pageError; }
};

/** Gives the line that stands for 'picture' on every page. */
std::string pictureLine(const PictureInclude& picture);

/** Gives everything a page holds before its text, with 'title' as the heading and the head's <Title>. */
std::string pageHead(const BookSettings& settings, std::string_view title);

/** Gives everything a page holds after its text. */
std::string pageTail(const BookSettings& settings);

/**
 * Gives the whole page for 'text', read from a source of 'kind' (see appendPageText()), headed with
 * 'title', which goes in as it is: as titleAsHtml() gives it.
 */
std::string renderPage(const BookSettings& settings, std::string_view title, std::string_view text, SourceKind kind);

/**
 * A page written as its text comes, in a few large pieces: its head when opened, its text piece by
 * piece, its tail when closed. It replaces any file at its path only once whole (FileWriter::open()).
 */
class PageWriter {
public:
    /** Starts the page at 'pagePath' with its head, headed with 'title' as titleAsHtml() gives it; gives the error when it
     * cannot. */
    std::error_code open(const BookSettings& settings, std::string_view title, const std::string& pagePath);

    /** Adds the next stretch of the page's text, read from a source of 'kind'; a CR LF pair may be parted between two. */
    void addText(std::string_view text, SourceKind kind);

    /** Adds the whole text of the page, made already as appendPageText() makes it; it must stay until close(). */
    void addMadeText(std::string_view pageText);

    /** Ends the page with its tail and puts it in place; gives the first error of writing it. */
    std::error_code close(const BookSettings& settings);

    /** Drops the page: any file that was at its path stays as it was. */
    void discard() { m_file.discard(); }

private:
    FileWriter m_file;
    std::string m_piece;         // the page put together until it is worth a write
    bool m_crHeld = false;       // the last stretch ended with a CR, which is a line break if an LF comes next
    std::string_view m_madeText; // the page's text made already, written at close()
};

/** Writes the page renderPage() gives into 'pagePath', replacing any file there; gives the error when it cannot. */
std::error_code writePage(const BookSettings& settings, std::string_view title, std::string_view text, SourceKind kind,
                          const std::string& pagePath);

/** Writes the page whose text 'pageText' was made already (appendPageText()), as writePage() does. */
std::error_code writeMadePage(const BookSettings& settings, std::string_view title, std::string_view pageText,
                              const std::string& pagePath);

/**
 * Writes the page for the normalised text at 'normalisedPath', read from a source of 'kind', headed
 * with 'title' as the page shows it (titleAsHtml()), into 'pagePath', replacing any file there. A
 * normalised text that cannot be read leaves the page's text empty and is reported beside any
 * failure to write the page.
 */
RenderResult render(const BookSettings& settings, std::string_view title, SourceKind kind, const std::string& normalisedPath,
                    const std::string& pagePath);

} // namespace scrivlet
