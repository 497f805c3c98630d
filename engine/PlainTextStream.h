#pragma once

#include "engine/BookSettings.h"
#include "engine/ByteBuffer.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace scrivlet {

/**
 * The normaliser of a plain-text source fed a piece at a time, so that a large source is never held
 * whole. Given the UTF-8 text of a source (any byte order mark taken off), in pieces cut anywhere,
 * it gives byte for byte what normaliseText() gives for that text cut at its first byte 0 and with
 * CR LF line ends: the same title, and the same normalised text, appended piece by piece as each
 * stretch of it is settled. A few bytes are held back at a time: a line end, the start of the next
 * line, a run of one byte that may go on.
 */
class PlainTextStream {
public:
    explicit PlainTextStream(const BookSettings& settings);

    /** Takes the next 'bytes' of the text and appends to 'out' what of the normalised text they settle. */
    void push(std::string_view bytes, ByteBuffer& out);

    /** Ends the text and appends the rest of the normalised text to 'out'. */
    void finish(ByteBuffer& out);

    /** Whether the title is whole: once its line has ended, or the text has. */
    bool titleKnown() const { return m_titleState == TitleState::Taken; }

    /** The title, unescaped, as extractTitle() gives it; whole once titleKnown(). */
    const std::string& title() const { return m_title; }

private:
    enum class TitleState { NotYet, Reading, Taken };

    // The steps in their order: line ends made CR LF, the title taken, lines joined, runs dropped.
    // Each stretch passed on holds CR LF pairs only, never one parted.
    void takeStretch(std::string_view text);
    void realign(std::string_view text);
    void keepLineGoing(std::string_view bytes);
    char32_t lastCharacter(std::string_view line) const;
    void put(std::string_view bytes);
    void dropRuns(std::string_view bytes);
    void endRun();

    const bool m_realign;
    const bool m_cutTitle;
    const std::size_t m_runLimit; // 0 when runs are kept

    ByteBuffer* m_out = nullptr; // where push() and finish() append
    bool m_cutAtNul = false;     // a byte 0 ended the text: whatever comes after it is dropped
    bool m_crHeld = false;       // the last byte was a CR, which an LF may pair with
    std::string m_converted;     // a stretch whose lone line ends were made pairs

    TitleState m_titleState = TitleState::NotYet;
    std::string m_title;

    std::size_t m_lineLength = 0;     // the bytes of the line so far, over earlier stretches
    std::size_t m_previousLength = 0; // those of the line before it
    std::string m_lineTail;           // its last few bytes: enough for its last character
    bool m_breakHeld = false;         // a line end that stays as a blank or nothing, by the next character
    bool m_lastJoins = false;         // whether the line before it ends with a character that needs no blank
    std::string m_nextStart;          // the bytes after that line end, too few yet to tell its character
    std::string m_joined;             // those bytes and the stretch after them, together
    ByteBuffer m_realigned;           // a realigned stretch, while runs are still to be dropped from it

    char m_runByte = 0;
    std::size_t m_runLength = 0; // a run of m_runByte not written yet: it may go on
};

} // namespace scrivlet
