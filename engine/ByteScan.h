#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scrivlet {

/** Gives the position of the first 'byte' in 'text' at or after 'from', or npos when there is none. */
inline std::size_t findByte(std::string_view text, char byte, std::size_t from = 0)
{
    if (from >= text.size())
        return std::string_view::npos;
    const void* found = std::memchr(text.data() + from, byte, text.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
}

/** Gives the first CR or LF at or after 'at', or the text's size; sixteen bytes a step where SSE2 is there. */
inline std::size_t findLineEnd(std::string_view text, std::size_t at)
{
    const std::size_t n = text.size();
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; at + 16 <= n; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        if (const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))))
            return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    while (at < n && text[at] != '\r' && text[at] != '\n')
        ++at;
    return at;
}

/**
 * Gives every position in a text of any of a few bytes (up to four), in order: sixty-four bytes are
 * looked at a step where SSE2 is there, which is cheaper than a search per position when they stand
 * a few dozen bytes apart.
 */
class BytePositions {
public:
    BytePositions(std::string_view text, std::string_view bytes) : m_text(text), m_bytes(bytes.substr(0, 4)) { loadBlock(); }

    /** Gives the next position of one of the bytes, or npos once there is none. */
    std::size_t next()
    {
        while (m_mask == 0) {
            m_block += 64;
            if (m_block >= m_text.size())
                return std::string_view::npos;
            loadBlock();
        }
        const std::size_t at = m_block + static_cast<std::size_t>(std::countr_zero(m_mask));
        m_mask &= m_mask - 1;
        return at;
    }

private:
    void loadBlock()
    {
        m_mask = 0;
        const std::size_t n = m_text.size();
#if defined(__SSE2__)
        if (m_block + 64 <= n) {
            for (std::size_t part = 0; part < 4; ++part) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_text.data() + m_block + 16 * part));
                __m128i hits = _mm_setzero_si128();
                for (const char byte : m_bytes)
                    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(byte)));
                m_mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << (16 * part);
            }
            return;
        }
#endif
        for (std::size_t k = m_block; k < n && k < m_block + 64; ++k) {
            if (m_bytes.find(m_text[k]) != std::string_view::npos)
                m_mask |= std::uint64_t(1) << (k - m_block);
        }
    }

    std::string_view m_text;
    std::string_view m_bytes;
    std::size_t m_block = 0;  // where the sixty-four bytes of m_mask start
    std::uint64_t m_mask = 0; // the positions in them not given yet
};

/** Gives the first k at or after 'from' where text[k] == text[k + 1], or the text's size when there is none. */
inline std::size_t findRepeatedPair(std::string_view text, std::size_t from)
{
    const std::size_t n = text.size();
    const char* s = text.data();
    std::size_t k = from;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight neighbour pairs at a time: a zero byte in a ^ b marks an equal pair.
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        for (; k + 9 <= n; k += 8) {
            std::uint64_t a;
            std::uint64_t b;
            std::memcpy(&a, s + k, 8);
            std::memcpy(&b, s + k + 1, 8);
            const std::uint64_t x = a ^ b;
            const std::uint64_t zeroBytes = (x - ones) & ~x & highs;
            if (zeroBytes != 0)
                return k + static_cast<std::size_t>(std::countr_zero(zeroBytes) / 8);
        }
    }
    for (; k + 1 < n; ++k) {
        if (s[k] == s[k + 1])
            return k;
    }
    return n;
}

/** Gives the end of the run of text[start] that starts at 'start'. */
inline std::size_t runEnd(std::string_view text, std::size_t start)
{
    const std::size_t n = text.size();
    const char* s = text.data();
    const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(s[start]);
    std::size_t end = start + 1;
    for (; end + 8 <= n; end += 8) {
        std::uint64_t word;
        std::memcpy(&word, s + end, 8);
        if (word != pattern)
            break;
    }
    while (end < n && s[end] == s[start])
        ++end;
    return end;
}

} // namespace scrivlet
