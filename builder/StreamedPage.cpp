#include "builder/StreamedPage.h"

#include "engine/PageRenderer.h"
#include "engine/PlainTextStream.h"
#include "engine/SourcePieces.h"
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

// How many pieces of normalised text may wait for the page: enough to ride out an uneven piece.
constexpr std::size_t piecesAhead = 4;

// How the reading of a source ended.
enum class Reading { Whole, NotUtf8, Unreadable };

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
    void end(Reading end, std::error_code error)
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
        return !m_ended || m_end == Reading::Whole;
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

    Reading ending() const { return m_end; }
    std::error_code error() const { return m_error; }

    // Where a byte 0 ended the text, in the source's bytes; noted by the reading thread alone.
    std::size_t cutAt() const { return m_cutAt; }
    void noteCut(std::size_t at) { m_cutAt = at; }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<ByteBuffer> m_pieces;
    std::vector<ByteBuffer> m_spares;
    bool m_titleKnown = false;
    std::string m_title;
    bool m_ended = false;
    Reading m_end = Reading::Whole;
    std::error_code m_error; // reading's, when Unreadable
    std::size_t m_cutAt = NormaliseResult::noCut;
};

// Reads the source a piece at a time as its text (SourcePieces), normalises it and hands each piece on.
Reading readAndNormalise(const BookSettings& settings, OpenedFile& source, std::optional<TextEncoding> encoding,
                         Handover& handover, std::error_code& error)
{
    PlainTextStream stream(settings);
    SourcePieces pieces(source, MetaCharset::Ignored, encoding);
    std::string_view text;
    for (SourcePieces::Step step = pieces.next(text, error); step != SourcePieces::Step::End; step = pieces.next(text, error)) {
        if (step != SourcePieces::Step::Piece)
            return step == SourcePieces::Step::NotUtf8 ? Reading::NotUtf8 : Reading::Unreadable;
        handover.noteCut(pieces.cutAt());
        ByteBuffer piece = handover.spare();
        stream.push(text, piece);
        handover.put(std::move(piece), stream);
    }
    ByteBuffer piece = handover.spare();
    stream.finish(piece);
    handover.put(std::move(piece), stream);
    return Reading::Whole;
}

void readOnThread(const BookSettings& settings, OpenedFile& source, std::optional<TextEncoding> encoding, Handover& handover)
{
    std::error_code error;
    try {
        const Reading end = readAndNormalise(settings, source, encoding, handover, error);
        handover.end(end, error);
    } catch (const std::bad_alloc&) {
        // A title's line too long to hold: reported as any source that cannot be read.
        handover.end(Reading::Unreadable, std::make_error_code(std::errc::not_enough_memory));
    }
}

// Makes the page and the text from 'source', read from 'encoding' or, with none, as
// readAndNormalise() says.
StreamedPage streamOnce(const BookSettings& settings, OpenedFile& source, std::optional<TextEncoding> encoding,
                        const std::string& pagePath, const std::string& normalisedPath, bool& notUtf8)
{
    Handover handover;
    std::thread reader(readOnThread, std::cref(settings), std::ref(source), encoding, std::ref(handover));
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
    notUtf8 = handover.ending() == Reading::NotUtf8;
    if (handover.ending() != Reading::Whole) {
        text.discard();
        page.discard();
        made.pageError = {};
        made.textError = {};
        made.end = StreamedPage::End::Unreadable;
        made.result = NormaliseResult::failure(NormaliseResult::Status::SourceUnreadable, handover.error());
        return made;
    }
    if (!made.pageError)
        made.pageError = page.close(settings);
    if (!made.textError)
        made.textError = text.close();
    made.result = {NormaliseResult::Status::Written, {}, std::move(title), SourceKind::PlainText, handover.cutAt()};
    return made;
}

} // namespace

StreamedPage streamPlainTextPage(const BookSettings& settings, OpenedFile& source, const std::string& pagePath,
                                 const std::string& normalisedPath)
{
    bool notUtf8 = false;
    StreamedPage made = streamOnce(settings, source, std::nullopt, pagePath, normalisedPath, notUtf8);
    if (!notUtf8)
        return made;
    // Not UTF-8 after all: read again from the start, decoded from the charset its start shows.
    const bool writtenOver = made.textWrittenOver;
    TextEncoding encoding;
    if (const std::error_code error = SourcePieces::guessCharset(source, encoding)) {
        made.result = NormaliseResult::failure(NormaliseResult::Status::SourceUnreadable, error);
        return made;
    }
    made = streamOnce(settings, source, encoding, pagePath, normalisedPath, notUtf8);
    made.textWrittenOver = made.textWrittenOver || writtenOver;
    return made;
}

} // namespace scrivlet
