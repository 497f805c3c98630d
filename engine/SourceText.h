#pragma once

#include "engine/TextDecoder.h"

#include <string>
#include <system_error>

namespace scrivlet {

/**
 * Reads the file at 'path' as text: its bytes decoded into UTF-8 as decodeToUtf8() does, with
 * 'meta' deciding whether a <meta> charset counts. Gives the error, with 'text' left unspecified,
 * when the file cannot be read. The text may still hold bytes 0.
 */
std::error_code readTextFile(const std::string& path, MetaCharset meta, std::string& text);

/** Cuts 'text' at its first byte 0; gives true when there was one. */
bool cutAtFirstNul(std::string& text);

/**
 * Reads the file at 'path' as the body of an HTML block, in UTF-8: decoded as a source not named
 * ".txt" is, up to its first byte 0, with every line break made CR LF. Gives the error, leaving
 * 'body' as it was, when the file cannot be read.
 */
std::error_code readHtmlBlockFile(const std::string& path, std::string& body);

} // namespace scrivlet
