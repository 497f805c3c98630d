#include "builder/SourcePrefetcher.h"

#include <new>

namespace scrivlet {

namespace {

PreparedSource prepareSafely(const BookSettings& settings, const std::string& sourcePath, std::string buffer,
                             std::size_t streamFrom)
{
    try {
        return prepareOrOpenSource(settings, sourcePath, std::move(buffer), streamFrom);
    } catch (const std::bad_alloc&) {
        // Too large to hold: reported as any other source that cannot be read.
        const auto tooLarge = std::make_error_code(std::errc::not_enough_memory);
        return {NormaliseResult::failure(NormaliseResult::Status::SourceUnreadable, tooLarge), {}, {}};
    }
}

// How far the worker may get ahead: a few sources, and no more text than this unless it is one source alone.
constexpr std::size_t maxReadyCount = 8;
constexpr std::size_t maxReadyBytes = std::size_t(8) << 20;

} // namespace

SourcePrefetcher::SourcePrefetcher(const BookSettings& settings, std::vector<bool> readWhenTaken, std::size_t streamFrom)
    : m_settings(settings),
      m_readWhenTaken(std::move(readWhenTaken)),
      m_streamFrom(streamFrom),
      m_worker(&SourcePrefetcher::run, this)
{
}

SourcePrefetcher::~SourcePrefetcher()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_workChanged.notify_all();
    m_worker.join();
}

PreparedSource SourcePrefetcher::take(std::size_t index, std::string spare)
{
    std::unique_lock lock(m_mutex);
    if (spare.capacity() > 0 && m_spares.size() < maxReadyCount)
        m_spares.push_back(std::move(spare));
    const bool onItsWay = m_ready.empty() ? m_next == index : m_ready.front().first == index;
    if (!onItsWay)
        restartLocked(index); // a source was skipped: go straight to this one
    m_taking = index;
    if (m_ready.empty())
        m_workChanged.notify_all(); // a source read only when taken may be waited for
    m_readyChanged.wait(lock, [&] { return !m_ready.empty() && m_ready.front().first == index; });
    PreparedSource prepared = std::move(m_ready.front().second);
    m_ready.pop_front();
    m_readyBytes -= prepared.text.size();
    m_taking.reset();
    if (m_roomFull && (m_ready.empty() || (m_ready.size() <= maxReadyCount / 2 && m_readyBytes <= maxReadyBytes / 2))) {
        m_roomFull = false;
        m_workChanged.notify_all();
    }
    return prepared;
}

void SourcePrefetcher::restartAt(std::size_t index)
{
    std::lock_guard lock(m_mutex);
    restartLocked(index);
}

void SourcePrefetcher::restartLocked(std::size_t index)
{
    dropReady();
    m_next = index;
    ++m_generation;
    m_roomFull = false;
    m_workChanged.notify_all();
}

void SourcePrefetcher::dropReady()
{
    m_ready.clear();
    m_readyBytes = 0;
}

bool SourcePrefetcher::mayReadAhead(std::size_t index) const
{
    return index >= m_readWhenTaken.size() || !m_readWhenTaken[index];
}

bool SourcePrefetcher::hasRoom() const
{
    return m_ready.empty() || (!m_roomFull && m_ready.size() < maxReadyCount && m_readyBytes < maxReadyBytes);
}

void SourcePrefetcher::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_workChanged.wait(lock, [&] {
            return m_stopping
                || (hasRoom() && m_next < m_settings.sourceFiles.size() && (mayReadAhead(m_next) || m_taking == m_next));
        });
        if (m_stopping)
            return;
        const std::size_t index = m_next;
        const unsigned generation = m_generation;
        std::string buffer;
        if (!m_spares.empty()) {
            buffer = std::move(m_spares.back());
            m_spares.pop_back();
        }
        lock.unlock();
        // A source the make may write is read at once, never streamed while it is written.
        const std::size_t streamFrom = mayReadAhead(index) ? m_streamFrom : 0;
        PreparedSource prepared = prepareSafely(m_settings, m_settings.sourceFiles[index], std::move(buffer), streamFrom);
        lock.lock();
        if (generation == m_generation) {
            m_readyBytes += prepared.text.size();
            m_ready.emplace_back(index, std::move(prepared));
            m_next = index + 1;
            m_roomFull = !hasRoom();
            if (m_taking == index)
                m_readyChanged.notify_all();
        }
    }
}

} // namespace scrivlet
