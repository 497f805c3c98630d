#include "builder/SourcePrefetcher.h"

#include <new>

namespace scrivlet {

namespace {

PreparedSource prepareSafely(const BookSettings& settings, const std::string& sourcePath, std::string buffer)
{
    try {
        return prepareSource(settings, sourcePath, std::move(buffer));
    } catch (const std::bad_alloc&) {
        // Too large to hold: reported as any other source that cannot be read.
        const auto tooLarge = std::make_error_code(std::errc::not_enough_memory);
        return {NormaliseResult::failure(NormaliseResult::Status::SourceUnreadable, tooLarge), {}};
    }
}

} // namespace

SourcePrefetcher::SourcePrefetcher(const BookSettings& settings, std::vector<bool> readWhenTaken)
    : m_settings(settings),
      m_readWhenTaken(std::move(readWhenTaken)),
      m_worker(&SourcePrefetcher::run, this)
{
}

SourcePrefetcher::~SourcePrefetcher()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

PreparedSource SourcePrefetcher::take(std::size_t index, std::string spare)
{
    std::unique_lock lock(m_mutex);
    if (spare.capacity() > m_spare.capacity())
        m_spare = std::move(spare);
    const bool onItsWay = m_ready ? m_ready->first == index : m_next == index;
    if (!onItsWay)
        restartLocked(index); // a source was skipped: go straight to this one
    m_taking = index;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_ready && m_ready->first == index; });
    PreparedSource prepared = std::move(m_ready->second);
    m_ready.reset();
    m_taking.reset();
    m_changed.notify_all();
    return prepared;
}

void SourcePrefetcher::restartAt(std::size_t index)
{
    std::lock_guard lock(m_mutex);
    restartLocked(index);
}

void SourcePrefetcher::restartLocked(std::size_t index)
{
    m_ready.reset();
    m_next = index;
    ++m_generation;
    m_changed.notify_all();
}

bool SourcePrefetcher::mayReadAhead(std::size_t index) const
{
    return index >= m_readWhenTaken.size() || !m_readWhenTaken[index];
}

void SourcePrefetcher::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [&] {
            return m_stopping
                || (!m_ready && m_next < m_settings.sourceFiles.size() && (mayReadAhead(m_next) || m_taking == m_next));
        });
        if (m_stopping)
            return;
        const std::size_t index = m_next;
        const unsigned generation = m_generation;
        std::string buffer = std::exchange(m_spare, {});
        lock.unlock();
        PreparedSource prepared = prepareSafely(m_settings, m_settings.sourceFiles[index], std::move(buffer));
        lock.lock();
        if (generation == m_generation) {
            m_ready.emplace(index, std::move(prepared));
            m_next = index + 1;
            m_changed.notify_all();
        }
    }
}

} // namespace scrivlet
