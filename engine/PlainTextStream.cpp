#include "engine/PlainTextStream.h"

#include "engine/ByteScan.h"
#include "engine/NormaliserSteps.h"
#include "engine/Utf8Text.h"

#include <algorithm>

namespace scrivlet {

namespace {

constexpr std::size_t longestCharacter = 4;

std::size_t runLimit(const BookSettings& settings)
{
    return settings.dropRepeatRuns && settings.repeatLimit > 0 ? static_cast<std::size_t>(settings.repeatLimit) : 0;
}

} // namespace

PlainTextStream::PlainTextStream(const BookSettings& settings)
    : m_realign(!settings.noRealign),
      m_cutTitle(settings.cutTitleFromText),
      m_runLimit(runLimit(settings))
{
}

void PlainTextStream::push(std::string_view bytes, std::string& out)
{
    if (m_cutAtNul)
        return;
    m_out = &out;
    if (const std::size_t nul = findByte(bytes, '\0'); nul != std::string_view::npos) {
        bytes = bytes.substr(0, nul);
        m_cutAtNul = true;
    }
    convertLineEnds(bytes);
}

void PlainTextStream::finish(std::string& out)
{
    m_out = &out;
    if (m_crHeld) // a CR at the very end is a line end of its own
        takeLineBreak();
    m_crHeld = false;
    m_titleState = TitleState::Taken;
    if (m_breakHeld)
        settleBreak({});
    endRun();
    m_cutAtNul = true; // the text is over: later pushes change nothing
}

// Lone CRs and LFs become CR LF pairs; a CR at the end of a piece waits for the next one's first byte.
void PlainTextStream::convertLineEnds(std::string_view bytes)
{
    std::size_t at = 0;
    if (m_crHeld && !bytes.empty()) {
        m_crHeld = false;
        if (bytes[0] == '\n')
            at = 1;
        takeLineBreak();
    }
    const std::size_t n = bytes.size();
    while (at < n) {
        std::size_t end = findLineEnd(bytes, at);
        if (end > at)
            takeLineBytes(bytes.substr(at, end - at));
        if (end == n)
            break;
        if (bytes[end] == '\r') {
            if (end + 1 == n) {
                m_crHeld = true;
                if (m_titleState == TitleState::Reading)
                    m_titleState = TitleState::Taken; // the line has ended, whether or not an LF comes
                break;
            }
            if (bytes[end + 1] == '\n')
                ++end;
        }
        takeLineBreak();
        at = end + 1;
    }
}

// The first line that is not empty is the title; with the title cut, its bytes leave the text.
void PlainTextStream::takeLineBytes(std::string_view bytes)
{
    if (m_titleState == TitleState::NotYet)
        m_titleState = TitleState::Reading;
    if (m_titleState == TitleState::Reading) {
        m_title.append(bytes);
        if (m_cutTitle)
            return;
    }
    realignBytes(bytes);
}

void PlainTextStream::takeLineBreak()
{
    if (m_titleState == TitleState::Reading)
        m_titleState = TitleState::Taken;
    realignBreak();
}

void PlainTextStream::realignBytes(std::string_view bytes)
{
    if (!m_realign) {
        dropRuns(bytes);
        return;
    }
    if (m_breakHeld) {
        const std::size_t taken = std::min(longestCharacter - m_nextLineStart.size(), bytes.size());
        m_nextLineStart.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        if (m_nextLineStart.size() < longestCharacter)
            return;
        settleBreak({});
    }
    addLineBytes(bytes);
}

// A line end stays after a line shorter than the one before it; otherwise it goes, leaving a blank
// or nothing by the characters on either side, which for the next line are not all here yet.
void PlainTextStream::realignBreak()
{
    if (!m_realign) {
        dropRuns("\r\n");
        return;
    }
    if (m_breakHeld)
        settleBreak("\r\n"); // the line after the held end is over: its start is all there is
    const std::size_t length = m_lineLength;
    if (length < m_previousLength) {
        dropRuns("\r\n");
    } else if (length > 0) {
        m_breakHeld = true;
        m_lastJoins = joinsWithoutBlank(codePointBefore(m_lineTail, m_lineTail.size()));
    }
    m_previousLength = length;
    m_lineLength = 0;
    m_lineTail.clear();
}

// Decides the held line end by the character the next line starts with: 'after' follows the bytes
// of it held so far, a line end when the line ended before a whole character was there.
void PlainTextStream::settleBreak(std::string_view after)
{
    m_breakHeld = false;
    std::string next = std::move(m_nextLineStart);
    m_nextLineStart.clear();
    const std::size_t held = next.size();
    next.append(after);
    if (!next.empty() && !m_lastJoins && !joinsWithoutBlank(codePointAt(next, 0)))
        dropRuns(" ");
    addLineBytes(std::string_view(next).substr(0, held));
}

void PlainTextStream::addLineBytes(std::string_view bytes)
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
    dropRuns(bytes);
}

// Runs of one byte at least the limit long go. The last run of a piece is held: the next piece may
// make it longer.
void PlainTextStream::dropRuns(std::string_view bytes)
{
    std::string& out = *m_out;
    if (m_runLimit == 0) {
        out.append(bytes);
        return;
    }
    if (m_runLimit == 1 || bytes.empty())
        return; // every byte is a run of at least one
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
    std::size_t kept = 0; // where the bytes not written yet begin
    std::size_t pos = 0;
    for (std::size_t start = findRepeatedPair(settled, pos); start < settled.size(); start = findRepeatedPair(settled, pos)) {
        const std::size_t end = runEnd(settled, start);
        if (end - start >= m_runLimit) {
            out.append(settled.substr(kept, start - kept));
            kept = end;
        }
        pos = end;
    }
    out.append(settled.substr(kept));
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
