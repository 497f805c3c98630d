/*
 * Reads an opened file in pieces of bounded size and hands each on as UTF-8 text. The first piece
 * settles the encoding unless the caller gave one; from then on pieces go either through the
 * decoder or, with none, through a UTF-8 check and out undecoded. The views given point into
 * buffers that the next call overwrites. After NotUtf8, guessCharset() rewinds the source, so that
 * a new reader can start with the encoding it names.
 */
#include "engine/SourcePieces.h"

#include <algorithm>

namespace scrivlet {

namespace {

constexpr std::size_t pieceSize = std::size_t(1) << 20;

} // namespace

SourcePieces::SourcePieces(OpenedFile& source, MetaCharset meta, std::optional<TextEncoding> encoding)
    : m_source(source),
      m_meta(meta),
      m_encoding(encoding)
{
    if (m_encoding)
        m_decoder.emplace(m_encoding->encoding);
}

SourcePieces::Step SourcePieces::next(std::string_view& text, std::error_code& error)
{
    if (m_ended)
        return Step::End;
    std::size_t got = 0;
    if (m_read < m_source.size()) {
        m_buffer.resize(pieceSize);
        if ((error = m_source.readSome(m_buffer.data(), std::min(m_buffer.size(), m_source.size() - m_read), got)))
            return Step::Unreadable;
    }
    if (got == 0) { // the end, or cut short since it was opened
        m_ended = true;
        text = {};
        // The decoder may still hold text back; if so it goes out as one last piece, and the call
        // after that gives End.
        if (m_decoder) {
            m_decoded.clear();
            m_decoder->finish(m_decoded);
            text = m_decoded;
            return text.empty() ? Step::End : Step::Piece;
        }
        // The check is complete only here, so even a source whose every piece passed can end as
        // NotUtf8.
        return m_checker.finish() ? Step::End : Step::NotUtf8;
    }
    const std::string_view bytes(m_buffer.data(), got);
    const std::size_t offset = m_read;
    m_read += got;
    if (offset == 0 && !m_encoding) {
        m_encoding = encodingFromStart(bytes, m_meta);
        if (m_encoding)
            m_decoder.emplace(m_encoding->encoding);
    }
    const TextEncoding read = m_encoding ? *m_encoding : TextEncoding{"utf-8", 0};
    // Once found, the first cut stays: later pieces are not searched.
    if (m_cutAt == std::string::npos)
        m_cutAt = firstNulInFile(bytes, read, offset);
    if (!m_decoder) {
        if (!m_checker.push(bytes))
            return Step::NotUtf8;
        text = bytes;
        return Step::Piece;
    }
    m_decoded.clear();
    // Skips the bytes before 'from', even when they span reads: with 'from' 3 and a first read of
    // 2 bytes, that read drops 2 and the next, at offset 2, drops 1.
    m_decoder->push(bytes.substr(std::min(got, offset < read.from ? read.from - offset : 0)), m_decoded);
    text = m_decoded;
    return Step::Piece;
}

std::error_code SourcePieces::guessCharset(OpenedFile& source, TextEncoding& encoding)
{
    if (std::error_code error = source.rewind())
        return error;
    CharsetDetector detector;
    std::string buffer(pieceSize, '\0');
    for (std::size_t total = 0; total < source.size();) {
        std::size_t got = 0;
        if (std::error_code error = source.readSome(buffer.data(), std::min(buffer.size(), source.size() - total), got))
            return error;
        total += got;
        // The detector can end the reading early, once push() returns true.
        if (got == 0 || detector.push(std::string_view(buffer.data(), got)))
            break;
    }
    encoding = {encodingToRead(detector.finish()), 0};
    return source.rewind();
}

} // namespace scrivlet
