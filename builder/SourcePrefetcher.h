#pragma once

#include "engine/BookSettings.h"
#include "engine/TextNormaliser.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace scrivlet {

/** What the worker of a SourcePrefetcher does beyond reading and normalising the sources. */
struct PrefetchOptions {
    std::vector<bool> readWhenTaken; // a flagged source is read only once take() asks for it, and always read
    std::size_t streamFrom = 0;      // other plain-text sources of at least this size (when above 0) are left unread
    bool pageText = false;           // the page text of sources may be made ahead
};

/**
 * Reads and normalises the sources of a make ahead of the page being written, on a thread of its
 * own, so that reading the next sources overlaps writing this one. A few sources wait prepared, as
 * many as fit in a bounded room (always one, however large), and the worker, once that room is
 * full, sleeps until half of it is taken: the two threads meet once every few sources, not at every
 * one. Nothing here writes a file.
 *
 * A source that the make may itself write (a page of this book given again as a source) is not read
 * ahead: it is read only when taken, so that it holds what the earlier pages left in it.
 *
 * A plain-text source too large to hold comfortably is only opened, and comes prepared unread, to be
 * streamed when its turn comes (prepareOrOpenSource()).
 *
 * The work of a make spreads over both threads, whichever of reading and writing is the slower:
 * while its room is full, the worker makes the page text of the sources waiting (appendPageText()),
 * which the page's writer would make otherwise; and take(), rather than wait while the worker
 * prepares the source it asks for, prepares the one after that itself.
 */
class SourcePrefetcher {
public:
    /** Starts preparing settings.sourceFiles from the first; 'settings' must not change while this lives. */
    explicit SourcePrefetcher(const BookSettings& settings, PrefetchOptions options = {});
    SourcePrefetcher(const SourcePrefetcher&) = delete;
    SourcePrefetcher& operator=(const SourcePrefetcher&) = delete;
    ~SourcePrefetcher();

    /**
     * Gives source 'index' prepared, waiting for it when need be, with its page text when that was
     * made ahead. Indexes must grow from call to call. 'spare', a text done with, and 'sparePage',
     * a page text done with, lend their room to sources read later.
     */
    PreparedSource take(std::size_t index, std::string spare = {}, std::string sparePage = {});

    /** Drops what was read of source 'index' and after: they are read again, as they are now, when taken. */
    void restartAt(std::size_t index);

private:
    struct Ready {
        std::size_t index;
        PreparedSource prepared;
        bool makingPageText = false; // the worker makes its page text, and holds its text meanwhile
    };

    void run();
    void readNext(std::unique_lock<std::mutex>& lock);
    void prepareTheOneAfter(std::unique_lock<std::mutex>& lock, std::size_t index);
    PreparedSource prepareAt(std::size_t index, std::string buffer) const;
    void addReady(std::size_t index, PreparedSource prepared);
    bool holds(std::size_t index) const;
    void makePageText(std::unique_lock<std::mutex>& lock, Ready& ready);
    void restartLocked(std::size_t index);
    void dropReady();

    bool mayReadAhead(std::size_t index) const;
    bool hasRoom() const;
    bool mayReadNext() const;
    Ready* withoutPageText();
    std::string takeSpare(std::vector<std::string>& spares);
    void keepSpare(std::vector<std::string>& spares, std::string spare);

    const BookSettings& m_settings;
    const PrefetchOptions m_options;
    std::mutex m_mutex;
    std::condition_variable m_readyChanged; // take() waits on it
    std::condition_variable m_workChanged;  // the worker waits on it
    std::size_t m_next = 0;                 // the source the worker prepares now, or next
    std::optional<std::size_t> m_taking;    // the source take() waits for
    std::optional<std::size_t> m_workerOn;  // the source the worker prepares now
    std::optional<std::size_t> m_claimed;   // the source take() prepares now, for the worker to pass over
    unsigned m_generation = 0;              // grows at every restart; a result of an older one is dropped
    std::deque<Ready> m_ready;              // prepared, in the order of the sources
    std::size_t m_readyBytes = 0;           // the text those hold
    bool m_roomFull = false;                // the worker found no room and waits for half of it
    std::vector<std::string> m_spares;      // room for sources to be read into
    std::vector<std::string> m_pageSpares;  // room for page texts
    bool m_stopping = false;
    std::thread m_worker; // last: it starts once everything above is set up
};

} // namespace scrivlet
