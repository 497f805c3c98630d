#pragma once

#include "builder/StringTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace scrivlet {

/**
 * Reads the file at 'path' as the body of an HTML block, as readHtmlBlockFile() does: decoded into
 * UTF-8, up to the first byte 0, every line break made CR LF. Gives the error, leaving 'body' as it
 * was, when it cannot be read.
 */
std::error_code loadHtmlBody(const std::string& path, std::string& body);

/** Writes 'body', UTF-8 text, to 'path' exactly, creating or replacing the file; gives the error when it cannot. */
std::error_code saveHtmlBody(const std::string& path, std::string_view body);

/**
 * Checks an HTML block before it joins the book: gives nothing when it may, or the string-table
 * key of the refusal: a title or body of no characters, or a title that another block has byte
 * for byte.
 * 'titles' are those of all the book's blocks; the one at 'editedIndex' (when not -1) is skipped.
 */
std::optional<StringKey> checkHtmlBlock(std::string_view title, std::string_view body, const std::vector<std::string>& titles,
                                        int editedIndex);

} // namespace scrivlet
