#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

/** Gives the end of the stretch of ASCII bytes (below 0x80) in 's' that starts at 'at'. */
std::size_t asciiEnd(std::string_view s, std::size_t at);

/** Gives how many bytes the character that 'lead' starts takes, going by that byte alone; 1 for a byte that starts none. */
std::size_t utf8LeadLength(unsigned char lead);

/** Gives true when 'bytes' are well-formed UTF-8 throughout; checks them where they lie. */
bool isValidUtf8(std::string_view bytes);

/**
 * Checks a text for well-formed UTF-8 a piece at a time: a character cut between two pieces is
 * checked once the next piece completes it.
 */
class Utf8Checker {
public:
    /** Checks the next 'bytes'; gives false once anything so far is not UTF-8. */
    bool push(std::string_view bytes);

    /** Ends the text; gives true when all of it was well-formed, with no character left cut off. */
    bool finish() const { return m_wellFormed && m_held.empty(); }

private:
    std::string m_held; // the start of a character the last piece cut off
    bool m_wellFormed = true;
};

/**
 * Gives 'bytes' read as UTF-8, each maximal invalid subsequence replaced by one U+FFFD, as the
 * WHATWG decoder does; well-formed input comes back unchanged.
 */
std::string repairUtf8(std::string_view bytes);

/** Appends the UTF-8 form of the code point 'c' (below U+110000) to 'out'. */
void appendUtf8(std::string& out, char32_t c);

/**
 * Gives the code point whose UTF-8 form ends just before 'end' in 'text', or U+FFFD when the bytes
 * there are no well-formed character; 'end' must be above 0.
 */
char32_t codePointBefore(std::string_view text, std::size_t end);

/** Gives the code point whose UTF-8 form starts at 'at' in 'text', or U+FFFD when none does there. */
char32_t codePointAt(std::string_view text, std::size_t at);

/** Gives codePointBefore(), read at once when the byte before 'end' is ASCII, as most are. */
inline char32_t characterEndingAt(std::string_view text, std::size_t end)
{
    const auto last = static_cast<unsigned char>(text[end - 1]);
    return last < 0x80 ? last : codePointBefore(text, end);
}

/** Gives codePointAt(), read at once when the byte at 'at' is ASCII. */
inline char32_t characterStartingAt(std::string_view text, std::size_t at)
{
    const auto first = static_cast<unsigned char>(text[at]);
    return first < 0x80 ? first : codePointAt(text, at);
}

/** A character read from UTF-8: its code point and how many bytes its form takes. */
struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0; // 0 when no well-formed character starts there
};

/** Reads the character whose UTF-8 form starts at 'at' in 'text' ('at' below its size). */
Utf8Character characterAt(std::string_view text, std::size_t at);

} // namespace scrivlet
