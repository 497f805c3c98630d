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
 */
class SourcePrefetcher {
public:
    /**
     * Starts preparing settings.sourceFiles from the first; 'settings' must not change while this
     * lives. A source flagged in 'readWhenTaken' is read only once take() asks for it, and always
     * read. Other plain-text sources of at least 'streamFrom' bytes (when above 0) are left unread.
     */
    explicit SourcePrefetcher(const BookSettings& settings, std::vector<bool> readWhenTaken = {}, std::size_t streamFrom = 0);
    SourcePrefetcher(const SourcePrefetcher&) = delete;
    SourcePrefetcher& operator=(const SourcePrefetcher&) = delete;
    ~SourcePrefetcher();

    /**
     * Gives source 'index' prepared, waiting for it when need be. Indexes must grow from call to call.
     * 'spare', a text done with, lends its room to a source read later.
     */
    PreparedSource take(std::size_t index, std::string spare = {});

    /** Drops what was read of source 'index' and after: they are read again, as they are now, when taken. */
    void restartAt(std::size_t index);

private:
    void run();
    void restartLocked(std::size_t index);
    void dropReady();

    bool mayReadAhead(std::size_t index) const;
    bool hasRoom() const;

    const BookSettings& m_settings;
    const std::vector<bool> m_readWhenTaken;
    const std::size_t m_streamFrom;
    std::mutex m_mutex;
    std::condition_variable m_readyChanged;                     // take() waits on it
    std::condition_variable m_workChanged;                      // the worker waits on it
    std::size_t m_next = 0;                                     // the source the worker prepares now, or next
    std::optional<std::size_t> m_taking;                        // the source take() waits for
    unsigned m_generation = 0;                                  // grows at every restart; a result of an older one is dropped
    std::deque<std::pair<std::size_t, PreparedSource>> m_ready; // prepared, in the order of the sources
    std::size_t m_readyBytes = 0;                               // the text those hold
    bool m_roomFull = false;                                    // the worker found no room and waits for half of it
    std::vector<std::string> m_spares;                          // room for sources to be read into
    bool m_stopping = false;
    std::thread m_worker; // last: it starts once everything above is set up
};

} // namespace scrivlet
