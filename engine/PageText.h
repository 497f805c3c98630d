#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

/** How a source was read, and so how its text and title go into the page: as text, or as HTML. */
enum class SourceKind { PlainText, Html };

/**
 * Appends 'text' to 'out' with every CR LF pair turned into "<br>"; lone CR and LF bytes pass
 * unchanged. Text of a plain-text source has its "&", "<" and ">" written as "&amp;", "&lt;" and
 * "&gt;", so that it shows as written; that of an HTML source goes in as it is.
 */
void appendPageText(std::string& out, std::string_view text, SourceKind kind);

/** Gives 'title' as it goes into a page and the index: escaped as appendPageText() escapes the text. */
std::string titleAsHtml(std::string_view title, SourceKind kind);

} // namespace scrivlet
