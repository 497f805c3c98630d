#pragma once

#include "engine/BookSettings.h"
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

/** Gives everything a page holds before its text, with 'title' as the heading. */
std::string pageHead(const BookSettings& settings, std::string_view title);

/** Gives everything a page holds after its text. */
std::string pageTail(const BookSettings& settings);

/**
 * Gives the whole page for 'text', read from a source of 'kind' (see appendPageText()), headed with
 * 'title', which goes in as it is: as titleAsHtml() gives it.
 */
std::string renderPage(const BookSettings& settings, std::string_view title, std::string_view text, SourceKind kind);

/** Writes the page renderPage() gives into 'pagePath', replacing any file there; gives the error when it cannot. */
std::error_code writePage(const BookSettings& settings, std::string_view title, std::string_view text, SourceKind kind,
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
