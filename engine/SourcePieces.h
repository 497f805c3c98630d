#pragma once

#include "engine/FileBytes.h"
#include "engine/TextDecoder.h"
#include "engine/Utf8Text.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace scrivlet {

/** Sources of at least this many bytes are read a piece at a time, never held whole as they are in the file. */
constexpr std::size_t largeSourceSize = std::size_t(16) << 20;

/**
 * A source read a piece at a time as UTF-8 text, for a source too large to hold twice: what
 * decodeToUtf8() gives for the whole file, a piece at a time. Reading a file whole and decoding it
 * is quicker where the file is small, so both ways are kept; the decoding they share (encodingFromStart(),
 * CharsetDetector, TextDecoder) holds them to one rule, and a fuzz target compares a decoder fed
 * pieces with one fed the whole.
 *
 * A source whose start names no encoding is taken as UTF-8 while it is, and passed on as it is read.
 * Should it turn out not to be, next() says so: what was given is to be dropped, and the source read
 * again with the encoding guessCharset() names.
 */
class SourcePieces {
public:
    enum class Step {
        Piece,      // 'text' holds the next piece of the text
        End,        // the text is over
        NotUtf8,    // the source taken as UTF-8 is not: read it again, from the charset guessCharset() names
        Unreadable, // reading failed; 'error' says why
    };

    /**
     * Reads 'source' from where it stands (its start) from 'encoding', or, with none, as the class
     * says; 'meta' as for decodeToUtf8(). No more is read than the source's size when it was opened.
     */
    SourcePieces(OpenedFile& source, MetaCharset meta, std::optional<TextEncoding> encoding = std::nullopt);

    /** Reads on: on Piece, 'text' holds the next piece until the next call; on Unreadable, 'error' the reason. */
    Step next(std::string_view& text, std::error_code& error);

    /** Where a byte 0 ended the text, in the file's bytes, once a piece that holds it was given; else NormaliseResult::noCut. */
    std::size_t cutAt() const { return m_cutAt; }

    /** Names the charset the detector sees in 'source', from its start as for a file read whole, and goes back to its start. */
    static std::error_code guessCharset(OpenedFile& source, TextEncoding& encoding);

private:
    OpenedFile& m_source;
    MetaCharset m_meta;
    std::optional<TextEncoding> m_encoding;
    std::optional<TextDecoder> m_decoder;
    Utf8Checker m_checker;
    std::string m_buffer;  // the bytes read
    std::string m_decoded; // a piece decoded from them
    std::size_t m_read = 0;
    std::size_t m_cutAt = std::string::npos;
    bool m_ended = false;
};

} // namespace scrivlet
