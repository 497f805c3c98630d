#include "builder/StreamedPage.h"

#include "engine/PageRenderer.h"
#include "engine/PlainTextStream.h"
#include "engine/Utf8Text.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

namespace scrivlet {

namespace {

constexpr std::size_t readSize = std::size_t(1) << 20;
// How many pieces of normalised text may wait for the page: enough to ride out an uneven piece.
constexpr std::size_t piecesAhead = 4;
constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// Pieces of normalised text passed from the reading thread to the page, and their room back again.
class Handover {
public:
    // Gives room for the next piece: one the page is done with, when there is one.
    ByteBuffer spare()
    {
        std::lock_guard lock(m_mutex);
        if (m_spares.empty())
            return {};
        ByteBuffer piece = std::move(m_spares.back());
        m_spares.pop_back();
        piece.clear();
        return piece;
    }

    // Passes on 'piece', waiting while enough are ahead of the page. Until the title is known the page
    // cannot start, so nothing waits: the title's line is held whole however long it is.
    void put(ByteBuffer piece, const PlainTextStream& stream)
    {
        std::unique_lock lock(m_mutex);
        if (!m_titleKnown && stream.titleKnown()) {
            m_titleKnown = true;
            m_title = stream.title();
        }
        m_changed.wait(lock, [&] { return m_pieces.size() < piecesAhead || !m_titleKnown; });
        m_pieces.push_back(std::move(piece));
        m_changed.notify_all();
    }

    // Ends the text; 'end' tells how. A text made whole passed its title on with its last piece.
    void end(StreamedPage::End end, std::error_code error)
    {
        std::lock_guard lock(m_mutex);
        m_titleKnown = true;
        m_ended = true;
        m_end = end;
        m_error = error;
        m_changed.notify_all();
    }

    // Waits for the title, or for the end of a text that failed before it; gives whether it came.
    bool waitForTitle(std::string& title)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_titleKnown; });
        title = m_title;
        return !m_ended || m_end == StreamedPage::End::Made;
    }

    // Gives the next piece, or nothing once the text has ended.
    std::optional<ByteBuffer> take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_pieces.empty() || m_ended; });
        if (m_pieces.empty())
            return std::nullopt;
        ByteBuffer piece = std::move(m_pieces.front());
        m_pieces.pop_front();
        m_changed.notify_all();
        return piece;
    }

    void giveBack(ByteBuffer piece)
    {
        std::lock_guard lock(m_mutex);
        m_spares.push_back(std::move(piece));
    }

    StreamedPage::End ending() const { return m_end; }
    std::error_code error() const { return m_error; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<ByteBuffer> m_pieces;
    std::vector<ByteBuffer> m_spares;
    bool m_titleKnown = false;
    std::string m_title;
    bool m_ended = false;
    StreamedPage::End m_end = StreamedPage::End::Made;
    std::error_code m_error; // reading's, when Unreadable
};

// Reads, checks and normalises the source a piece at a time, and hands each piece on. As when a
// source is read whole, no more is read than its size said when it was opened.
StreamedPage::End readAndNormalise(const BookSettings& settings, OpenedFile& source, Handover& handover, std::error_code& error)
{
    PlainTextStream stream(settings);
    Utf8Checker checker;
    std::string buffer(readSize, '\0');
    for (std::size_t total = 0; total < source.size();) {
        std::size_t got = 0;
        if ((error = source.readSome(buffer.data(), std::min(buffer.size(), source.size() - total), got)))
            return StreamedPage::End::Unreadable;
        if (got == 0)
            break; // cut short since it was opened
        std::string_view bytes(buffer.data(), got);
        if (total == 0 && bytes.starts_with(utf8ByteOrderMark))
            bytes.remove_prefix(utf8ByteOrderMark.size());
        total += got;
        if (!checker.push(bytes))
            return StreamedPage::End::NotUtf8;
        ByteBuffer piece = handover.spare();
        stream.push(bytes, piece);
        handover.put(std::move(piece), stream);
    }
    if (!checker.finish())
        return StreamedPage::End::NotUtf8;
    ByteBuffer piece = handover.spare();
    stream.finish(piece);
    handover.put(std::move(piece), stream);
    return StreamedPage::End::Made;
}

void readOnThread(const BookSettings& settings, OpenedFile& source, Handover& handover)
{
    std::error_code error;
    try {
        const StreamedPage::End end = readAndNormalise(settings, source, handover, error);
        handover.end(end, error);
    } catch (const std::bad_alloc&) {
        // A title's line too long to hold: reported as any source that cannot be read.
        handover.end(StreamedPage::End::Unreadable, std::make_error_code(std::errc::not_enough_memory));
    }
}

} // namespace

StreamedPage streamPlainTextPage(const BookSettings& settings, OpenedFile& source, const std::string& pagePath,
                                 const std::string& normalisedPath)
{
    Handover handover;
    std::thread reader(readOnThread, std::cref(settings), std::ref(source), std::ref(handover));
    StreamedPage made;
    FileWriter text;
    made.textError = text.openToOverwrite(normalisedPath);
    PageWriter page;
    std::string title;
    const bool started = handover.waitForTitle(title);
    title = titleAsHtml(title, SourceKind::PlainText);
    if (started)
        made.pageError = page.open(settings, title, pagePath);
    while (std::optional<ByteBuffer> piece = handover.take()) {
        text.write(piece->view());
        made.textWrittenOver = made.textWrittenOver || (!made.textError && !piece->empty());
        if (started && !made.pageError)
            page.addText(piece->view(), SourceKind::PlainText);
        handover.giveBack(std::move(*piece));
    }
    reader.join();
    made.end = handover.ending();
    if (made.end != StreamedPage::End::Made) {
        text.discard();
        page.discard();
        made.pageError = {};
        made.textError = {};
        if (made.end == StreamedPage::End::Unreadable)
            made.result = NormaliseResult::failure(NormaliseResult::Status::SourceUnreadable, handover.error());
        return made;
    }
    if (!made.pageError)
        made.pageError = page.close(settings);
    if (!made.textError)
        made.textError = text.close();
    made.result = {NormaliseResult::Status::Written, {}, std::move(title), SourceKind::PlainText};
    return made;
}

} // namespace scrivlet
