#pragma once

#include "engine/ByteScan.h"

#include <string>
#include <string_view>

// The steps that reduce a source to the normalised text. Each works on a byte string and
// gives its result; the ones that take the text by value rewrite it in place, so a caller
// that moves its text in holds one copy of it at a time.
namespace scrivlet {

/**
 * The gate an HTML source passes before its body text is extracted, in any letter case:
 * a text of six bytes must be "<BODY>" itself; a longer one must hold "<BODY" followed by
 * ">", "/" or an ASCII white-space byte (a body start tag, with or without attributes).
 */
bool hasBodyMarker(std::string_view text);

/**
 * Whether 'text' holds HTML markup, in any letter case: "<!DOCTYPE HTML", or a start tag of a known
 * HTML element: "<" and the element's name (HTML, BODY, P, DIV, TABLE, ...; the elements of HTML and
 * the few old ones still met, such as FONT and CENTER), followed by ">", "/" or ASCII white space.
 */
bool holdsHtmlMarkup(std::string_view text);

/**
 * Drops every style block, from a start tag "<STYLE" (followed by anything but a letter, so not
 * "<STYLESHEET") through the ">" of the next closing tag "</STYLE" (likewise), in any letter case,
 * attributes or none; a block with no closing tag runs to the end.
 */
std::string stripStyleBlocks(std::string text);

/** Drops every script block as stripStyleBlocks() drops style blocks, with "SCRIPT" for "STYLE". */
std::string stripScriptBlocks(std::string text);

/** Drops every tag, from "<" through the next ">"; a "<" with no ">" after it drops the rest. */
std::string stripTags(std::string text);

/** Reduces HTML to its text: style blocks, then script blocks, then tags go; nothing else changes. */
std::string extractBodyText(std::string html);

/** The first line of a text, and the text with or without it. */
struct TitleCut {
    std::string title;
    std::string text;
};

/**
 * Gives the first non-empty line (CR and LF both end it) as the title, untrimmed. With 'cut'
 * the title's bytes leave the text and the line ends around them stay.
 */
TitleCut extractTitle(std::string text, bool cut);

/** Counts the LFs that follow no CR and the CRs that no LF follows. */
std::size_t countLoneLineEnds(std::string_view text);

/** Appends 'text' to 'out' with every lone LF and every lone CR made a CR LF pair. */
void appendWithCrLfLineEnds(std::string& out, std::string_view text);

/** Gives 'text' with every lone LF and every lone CR made a CR LF pair; a text without them comes back as it was. */
std::string withCrLfLineEnds(std::string text);

/**
 * Gives true for a character next to which a dropped line break leaves no blank: a blank, a tab,
 * CR, LF, or a character of the scripts written without spaces (CJK, kana, bopomofo, full-width forms).
 */
bool joinsWithoutBlank(char32_t c);

/**
 * Joins hard-wrapped lines: a CR LF pair stays only after a line shorter than the one before it,
 * both byte lengths counted as the lines stood in the input; lone CR and LF bytes are ordinary
 * bytes. A dropped pair becomes one blank, unless the UTF-8 character before or after it is
 * missing (an empty line, the end of the text) or joinsWithoutBlank().
 */
std::string realign(std::string text);

/**
 * Gives realign(withCrLfLineEnds(text)) in one pass: lone CRs and LFs end lines as CR LF pairs do,
 * and a line break that stays is written as a pair. Where the text has lone line ends, this saves
 * making a copy of it with pairs and moving most of that copy down again.
 */
std::string realignAnyLineEnds(std::string_view text);

/** Gives realignAnyLineEnds() the room of 'text', a text done with, for its next result. */
void keepRoomForRealigning(std::string text);

/**
 * Calls keep(from, to) for each stretch of 'text', in order, that lies outside the runs of one
 * repeated byte at least 'limit' (2 or more) bytes long: what suppressRepeatRuns() keeps.
 */
template <class Keep> void keepOutsideRepeatRuns(std::string_view text, std::size_t limit, Keep keep)
{
    std::size_t kept = 0; // where the stretch to keep begins
    std::size_t pos = 0;
    // Runs of one byte are shorter than any limit above 1, so only equal neighbours need a look.
    for (std::size_t start = findRepeatedPair(text, pos); start < text.size(); start = findRepeatedPair(text, pos)) {
        const std::size_t end = runEnd(text, start);
        if (end - start >= limit) {
            keep(kept, start);
            kept = end;
        }
        pos = end;
    }
    keep(kept, text.size());
}

/** Drops every run of one repeated byte that is at least 'limit' bytes long; a limit of 1 or less drops them all. */
std::string suppressRepeatRuns(std::string text, int limit);

} // namespace scrivlet
