#include "engine/PlainTextStream.h"

#include "engine/ByteScan.h"
#include "engine/NormaliserSteps.h"
#include "engine/Utf8Text.h"

#include <algorithm>
#include <cstring>

namespace scrivlet {

namespace {

constexpr std::size_t longestCharacter = 4;
constexpr std::size_t npos = std::string_view::npos;

std::size_t runLimit(const BookSettings& settings)
{
    return settings.dropRepeatRuns && settings.repeatLimit > 0 ? static_cast<std::size_t>(settings.repeatLimit) : 0;
}

// Whether the character that starts 'text' reads the same whatever follows: all its bytes are
// there, or a byte that cannot go on with it is.
bool firstCharacterSettled(std::string_view text)
{
    if (text.size() >= longestCharacter)
        return true;
    if (text.empty())
        return false;
    const std::size_t length = utf8LeadLength(static_cast<unsigned char>(text[0]));
    if (text.size() >= length)
        return true;
    return std::any_of(text.begin() + 1, text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

} // namespace

PlainTextStream::PlainTextStream(const BookSettings& settings)
    : m_realign(!settings.noRealign),
      m_cutTitle(settings.cutTitleFromText),
      m_runLimit(runLimit(settings))
{
}

void PlainTextStream::push(std::string_view bytes, ByteBuffer& out)
{
    if (m_cutAtNul)
        return;
    m_out = &out;
    if (const std::size_t nul = findByte(bytes, '\0'); nul != npos) {
        bytes = bytes.substr(0, nul);
        m_cutAtNul = true;
    }
    if (bytes.empty())
        return;
    // Lone CRs and LFs become pairs; a CR at the end waits for the next byte, which may be its LF.
    if (m_crHeld) {
        m_crHeld = false;
        if (bytes[0] == '\n')
            bytes.remove_prefix(1);
        takeStretch("\r\n");
    }
    if (!bytes.empty() && bytes.back() == '\r') {
        bytes.remove_suffix(1);
        m_crHeld = true;
    }
    if (countLoneLineEnds(bytes) == 0) {
        takeStretch(bytes);
    } else {
        m_converted.clear();
        appendWithCrLfLineEnds(m_converted, bytes);
        takeStretch(m_converted);
    }
    if (m_crHeld && m_titleState == TitleState::Reading)
        m_titleState = TitleState::Taken; // the title's line has ended, whether or not an LF comes
}

void PlainTextStream::finish(ByteBuffer& out)
{
    m_out = &out;
    if (m_crHeld) // a CR at the very end is a line end of its own
        takeStretch("\r\n");
    m_crHeld = false;
    m_titleState = TitleState::Taken;
    if (m_breakHeld) { // the text ends in the line after it: its bytes so far are all it has
        m_breakHeld = false;
        if (!m_nextStart.empty() && !m_lastJoins && !joinsWithoutBlank(characterStartingAt(m_nextStart, 0)))
            put(" ");
        put(m_nextStart);
        m_nextStart.clear();
    }
    endRun();
    m_cutAtNul = true; // the text is over: later pushes change nothing
}

// The first line that is not empty is the title; with the title cut, its bytes leave the text.
void PlainTextStream::takeStretch(std::string_view text)
{
    if (m_titleState == TitleState::Taken) {
        realign(text);
        return;
    }
    std::size_t start = 0;
    if (m_titleState == TitleState::NotYet) {
        start = text.find_first_not_of("\r\n");
        if (start == npos) {
            realign(text);
            return;
        }
        m_titleState = TitleState::Reading;
    }
    const std::size_t end = std::min(findByte(text, '\r', start), text.size());
    m_title.append(text.substr(start, end - start));
    if (end < text.size())
        m_titleState = TitleState::Taken;
    if (!m_cutTitle) {
        realign(text);
        return;
    }
    realign(text.substr(0, start));
    realign(text.substr(end));
}

// A line end stays after a line shorter than the one before it; otherwise it goes, leaving a blank
// or nothing by the characters on either side. One whose next character is not all here yet is held.
// The realigned stretch is never longer than the stretch and a blank, so it is written straight into
// room made for it at the end of the output.
void PlainTextStream::realign(std::string_view text)
{
    if (text.empty())
        return;
    if (!m_realign) {
        put(text);
        return;
    }
    bool blankFirst = false;
    if (m_breakHeld) {
        if (!m_nextStart.empty()) {
            m_joined.assign(m_nextStart);
            m_joined.append(text);
            m_nextStart.clear();
            text = m_joined;
        }
        if (!firstCharacterSettled(text)) {
            m_nextStart.assign(text);
            return;
        }
        m_breakHeld = false;
        blankFirst = !m_lastJoins && !joinsWithoutBlank(characterStartingAt(text, 0));
    }
    ByteBuffer& target = m_runLimit == 0 ? *m_out : m_realigned;
    if (m_runLimit != 0)
        target.clear();
    const std::size_t base = target.size();
    char* const start = target.extend(text.size() + 1);
    char* out = start;
    if (blankFirst)
        *out++ = ' ';
    const char* const bytes = text.data();
    std::size_t lineStart = 0;
    // Every CR of the stretch is the first of a pair, so each one ends a line.
    BytePositions crs(text, "\r");
    for (std::size_t cr = crs.next(); cr != npos; cr = crs.next()) {
        const std::string_view line = text.substr(lineStart, cr - lineStart);
        const std::size_t length = m_lineLength + line.size();
        const bool noBlankToWeigh = length < m_previousLength || length == 0;
        const bool lastJoins = !noBlankToWeigh && joinsWithoutBlank(lastCharacter(line));
        std::memcpy(out, bytes + lineStart, line.size());
        out += line.size();
        if (m_lineLength > 0) {
            m_lineLength = 0;
            m_lineTail.clear();
        }
        lineStart = cr + 2;
        if (length < m_previousLength) {
            *out++ = '\r';
            *out++ = '\n';
        } else if (length > 0) {
            const std::string_view next = text.substr(lineStart);
            if (!firstCharacterSettled(next)) {
                m_breakHeld = true;
                m_lastJoins = lastJoins;
                m_previousLength = length;
                m_nextStart.assign(next);
                target.cut(base + static_cast<std::size_t>(out - start));
                if (m_runLimit != 0)
                    dropRuns(target.view());
                return;
            }
            if (!lastJoins && !joinsWithoutBlank(characterStartingAt(next, 0)))
                *out++ = ' ';
        }
        m_previousLength = length;
    }
    const std::string_view rest = text.substr(lineStart);
    std::memcpy(out, rest.data(), rest.size());
    out += rest.size();
    target.cut(base + static_cast<std::size_t>(out - start));
    keepLineGoing(rest);
    if (m_runLimit != 0)
        dropRuns(target.view());
}

// Notes the start of a line that goes on in the next stretch: what realign() needs of it.
void PlainTextStream::keepLineGoing(std::string_view bytes)
{
    if (bytes.empty())
        return;
    m_lineLength += bytes.size();
    if (bytes.size() >= longestCharacter) {
        m_lineTail.assign(bytes.substr(bytes.size() - longestCharacter));
    } else {
        m_lineTail.append(bytes);
        if (m_lineTail.size() > longestCharacter)
            m_lineTail.erase(0, m_lineTail.size() - longestCharacter);
    }
}

// The last character of the line that ends with 'line', some of whose bytes may have come earlier.
char32_t PlainTextStream::lastCharacter(std::string_view line) const
{
    if (line.size() >= longestCharacter || m_lineTail.empty())
        return characterEndingAt(line, line.size());
    std::string whole = m_lineTail;
    whole.append(line);
    return codePointBefore(whole, whole.size());
}

void PlainTextStream::put(std::string_view bytes)
{
    if (m_runLimit == 0)
        m_out->append(bytes);
    else
        dropRuns(bytes);
}

// Runs of one byte at least the limit long go. The last run of a stretch is held: the next stretch
// may make it longer.
void PlainTextStream::dropRuns(std::string_view bytes)
{
    if (m_runLimit == 1 || bytes.empty())
        return; // every byte is a run of at least one
    ByteBuffer& out = *m_out;
    if (m_runLength > 0) {
        const std::size_t goesOn = bytes[0] == m_runByte ? runEnd(bytes, 0) : 0;
        m_runLength += goesOn;
        bytes.remove_prefix(goesOn);
        if (bytes.empty())
            return;
        endRun();
    }
    const std::size_t n = bytes.size();
    std::size_t lastRun = n - 1;
    while (lastRun > 0 && bytes[lastRun - 1] == bytes[n - 1])
        --lastRun;
    const std::string_view settled = bytes.substr(0, lastRun);
    keepOutsideRepeatRuns(settled, m_runLimit,
                          [&](std::size_t from, std::size_t to) { out.append(settled.substr(from, to - from)); });
    m_runByte = bytes[n - 1];
    m_runLength = n - lastRun;
}

void PlainTextStream::endRun()
{
    if (m_runLength > 0 && m_runLength < m_runLimit)
        m_out->append(m_runLength, m_runByte);
    m_runLength = 0;
}

} // namespace scrivlet
