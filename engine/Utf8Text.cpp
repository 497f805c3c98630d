/*
 * Scans, checks, repairs, encodes and decodes UTF-8 directly over byte views. sequenceLength()
 * alone decides what is well formed: validation, repair and the code point readers all go through
 * it, and decodeSequence() relies on the length it gave. The loops over whole texts alternate
 * between asciiEnd(), which skips ASCII in blocks, and sequenceLength() for the character that
 * stopped it. Utf8Checker adds state to this: it holds back a character cut by the end of a piece,
 * so pieces must be pushed in text order and finish() asked last.
 */
#include "engine/Utf8Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scrivlet {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Gives the length of the well-formed sequence at 'at', or 0 when there is none; 'bad' then tells
// how many bytes the maximal invalid subsequence starting there has.
std::size_t sequenceLength(std::string_view s, std::size_t at, std::size_t& bad)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    bad = 1;
    std::size_t length;
    // The range allowed for the next byte. Only the second byte can have a narrower one, set below
    // by the lead; the loop widens it again after that byte.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out, since they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // give a surrogate, U+D800 to U+DFFF.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be an overlong form; after F4 one above 8F would
        // pass U+10FFFF.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= s.size())
            return 0;
        const unsigned char next = byte(at + i);
        if (next < low || next > high)
            return 0;
        low = 0x80;
        high = 0xBF;
        // Counts the bytes accepted so far, so the byte that breaks a sequence is left to be read
        // afresh: E2 82 41 fails at 41 with 'bad' at 2.
        bad = i + 1;
    }
    return length;
}

// Joins the payload bits and checks nothing, so 'length' must come from sequenceLength(). E2 82 AC
// gives 2 << 12 | 2 << 6 | 2C, which is U+20AC.
char32_t decodeSequence(std::string_view s, std::size_t at, std::size_t length)
{
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[at + i])); };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

} // namespace

// Sixty-four bytes a step where SSE2 is there.
std::size_t asciiEnd(std::string_view s, std::size_t at)
{
    const char* data = s.data();
    const std::size_t n = s.size();
#if defined(__SSE2__)
    const auto load = [&](std::size_t from) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from)); };
    for (; at + 64 <= n; at += 64) {
        // The top bit of a byte in the combined block is set when any of the four has it set
        // there. On a hit 'at' stays at the start of the 64 bytes, and the loops below narrow it
        // down.
        const __m128i any = _mm_or_si128(_mm_or_si128(load(at), load(at + 16)), _mm_or_si128(load(at + 32), load(at + 48)));
        if (_mm_movemask_epi8(any) != 0)
            break;
    }
    for (; at + 16 <= n; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        if (_mm_movemask_epi8(block) != 0)
            break;
    }
#else
    for (; at + 8 <= n; at += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, as the bytes may lie at any alignment.
        std::memcpy(&word, data + at, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
#endif
    // Finds the exact byte inside the block that stopped the loops above, or walks the tail too
    // short for a block.
    while (at < n && static_cast<unsigned char>(data[at]) < 0x80)
        ++at;
    return at;
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t at = 0;
    std::size_t bad = 0;
    while ((at = asciiEnd(bytes, at)) < bytes.size()) {
        const std::size_t length = sequenceLength(bytes, at, bad);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// Looser than sequenceLength(): C0, C1 and F5 to F7 get a length too. Utf8Checker only uses it to
// know how many bytes to wait for, and isValidUtf8() then refuses them.
std::size_t utf8LeadLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xC0 && lead <= 0xDF)
        return 2;
    return 1;
}

namespace {

// Gives where the character that the end of 'bytes' cuts off starts, or the size when none is cut.
std::size_t cutCharacterStart(std::string_view bytes)
{
    const std::size_t n = bytes.size();
    // Three bytes back are enough, as a cut character lacks at least one of its four. For an end
    // of E2 82, the second step finds a lead wanting 3 bytes with 2 there, and gives n - 2.
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[n - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: the character starts further back
        return utf8LeadLength(byte) > back ? n - back : n;
    }
    return n;
}

} // namespace

bool Utf8Checker::push(std::string_view bytes)
{
    if (!m_wellFormed)
        return false;
    if (!m_held.empty()) {
        // Never 0: what is held is always shorter than its lead asks for.
        const std::size_t wanted = utf8LeadLength(static_cast<unsigned char>(m_held[0])) - m_held.size();
        const std::size_t taken = std::min(wanted, bytes.size());
        m_held.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        if (taken < wanted)
            return true; // still cut off
        // The held bytes are checked by themselves. If they took in bytes of a following
        // character, as in E2 41 42, they are malformed anyway, and a failure is final.
        m_wellFormed = isValidUtf8(m_held);
        m_held.clear();
    }
    const std::size_t cut = cutCharacterStart(bytes);
    m_held.assign(bytes.substr(cut));
    // Keeps a failure of the held character, which a good remainder must not undo.
    m_wellFormed = m_wellFormed && isValidUtf8(bytes.substr(0, cut));
    return m_wellFormed;
}

std::string repairUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    std::size_t bad = 0;
    while (at < bytes.size()) {
        const std::size_t ascii = asciiEnd(bytes, at);
        out.append(bytes, at, ascii - at);
        at = ascii;
        if (at == bytes.size())
            break;
        const std::size_t length = sequenceLength(bytes, at, bad);
        if (length == 0) {
            // U+FFFD takes three bytes, so the output can outgrow the room reserved. 'bad' is at
            // least 1, so the loop always moves on.
            appendUtf8(out, replacementCharacter);
            at += bad;
        } else {
            out.append(bytes, at, length);
            at += length;
        }
    }
    return out;
}

// Picks the shortest form by range; the shifts bind tighter than the '|'. U+00E9 becomes C0 | 3
// and 80 | 29, the bytes C3 A9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t codePointBefore(std::string_view text, std::size_t end)
{
    // A character is at most four bytes long: try each start that would end it right at 'end'.
    for (std::size_t back = 1; back <= 4 && back <= end; ++back) {
        const std::size_t start = end - back;
        const auto lead = static_cast<unsigned char>(text[start]);
        if ((lead & 0xC0) == 0x80)
            continue; // a continuation byte: the character starts further back
        std::size_t bad = 0;
        // The text is cut at 'end' so that no later byte can complete the character. The length
        // must also match: for 41 80 the lead 41 has length 1, not 2, so the stray 80 gives
        // U+FFFD.
        const std::size_t length = sequenceLength(text.substr(0, end), start, bad);
        return length == back ? decodeSequence(text, start, length) : replacementCharacter;
    }
    return replacementCharacter;
}

char32_t codePointAt(std::string_view text, std::size_t at)
{
    const Utf8Character character = characterAt(text, at);
    return character.length == 0 ? replacementCharacter : character.codePoint;
}

Utf8Character characterAt(std::string_view text, std::size_t at)
{
    std::size_t bad = 0;
    const std::size_t length = sequenceLength(text, at, bad);
    // The length tells a malformed start (0) from a real U+FFFD in the text (3).
    return {length == 0 ? replacementCharacter : decodeSequence(text, at, length), length};
}

} // namespace scrivlet
