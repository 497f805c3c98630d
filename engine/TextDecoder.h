#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

/** Whether a "<meta ... charset=" near the start of a file may name its encoding. */
enum class MetaCharset { Ignored, Read };

/**
 * Turns the bytes of a source or an HTML block file into UTF-8. The first rule that applies names
 * the encoding: a byte-order mark (dropped); with MetaCharset::Read, a known label in a <meta>
 * charset within the first 1,024 bytes; UTF-8 when the bytes are well-formed UTF-8; else the
 * charset detector's guess, windows-1252 when it has none. Bytes that encoding cannot decode
 * become U+FFFD. Never fails.
 */
std::string decodeToUtf8(std::string bytes, MetaCharset meta);

/**
 * Gives the bytes of 'bytes' from 'from' on decoded from the WHATWG encoding named 'encoding' (as
 * encodingForLabel() names it) into UTF-8, each undecodable sequence as U+FFFD.
 */
std::string decodeFrom(std::string bytes, std::size_t from, std::string_view encoding);

/** Gives the WHATWG name of the encoding the charset detector sees in 'bytes', or an empty view when it names none we know. */
std::string_view detectEncoding(std::string_view bytes);

} // namespace scrivlet
