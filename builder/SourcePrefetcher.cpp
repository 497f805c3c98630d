#include "builder/SourcePrefetcher.h"

#include "engine/PageText.h"

#include <algorithm>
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
        return {NormaliseResult::failure(NormaliseResult::Status::SourceUnreadable, tooLarge), {}, {}, {}};
    }
}

// How far the worker may get ahead: a few sources, and no more text than this unless it is one source alone.
constexpr std::size_t maxReadyCount = 8;
constexpr std::size_t maxReadyBytes = std::size_t(8) << 20;

} // namespace

SourcePrefetcher::SourcePrefetcher(const BookSettings& settings, PrefetchOptions options)
    : m_settings(settings),
      m_options(std::move(options)),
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

PreparedSource SourcePrefetcher::take(std::size_t index, std::string spare, std::string sparePage)
{
    std::unique_lock lock(m_mutex);
    keepSpare(m_spares, std::move(spare));
    keepSpare(m_pageSpares, std::move(sparePage));
    const bool skippedReady = !m_ready.empty() && m_ready.front().index < index;
    const bool onItsWay = (!m_ready.empty() && m_ready.front().index == index) || m_next == index;
    if (skippedReady || !onItsWay)
        restartLocked(index); // a source was skipped: go straight to this one
    m_taking = index;
    if (m_ready.empty())
        m_workChanged.notify_all(); // a source read only when taken may be waited for
    if (m_workerOn == index)
        prepareTheOneAfter(lock, index);
    m_readyChanged.wait(lock,
                        [&] { return !m_ready.empty() && m_ready.front().index == index && !m_ready.front().makingPageText; });
    PreparedSource prepared = std::move(m_ready.front().prepared);
    m_ready.pop_front();
    m_readyBytes -= prepared.text.size();
    m_taking.reset();
    if (m_roomFull && (m_ready.empty() || (m_ready.size() <= maxReadyCount / 2 && m_readyBytes <= maxReadyBytes / 2))) {
        m_roomFull = false;
        m_workChanged.notify_all();
    }
    return prepared;
}

// Rather than wait while the worker prepares source 'index', the caller prepares the one after it,
// which the worker then passes over: where preparing is the slower half of a make, both threads do it.
void SourcePrefetcher::prepareTheOneAfter(std::unique_lock<std::mutex>& lock, std::size_t index)
{
    const std::size_t after = index + 1;
    if (after >= m_settings.sourceFiles.size() || !mayReadAhead(after) || holds(after) || !hasRoom())
        return;
    m_claimed = after;
    const unsigned generation = m_generation;
    std::string buffer = takeSpare(m_spares);
    lock.unlock();
    PreparedSource prepared = prepareAt(after, std::move(buffer));
    lock.lock();
    m_claimed.reset();
    if (generation == m_generation)
        addReady(after, std::move(prepared));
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
    return index >= m_options.readWhenTaken.size() || !m_options.readWhenTaken[index];
}

bool SourcePrefetcher::hasRoom() const
{
    return m_ready.empty() || (!m_roomFull && m_ready.size() < maxReadyCount && m_readyBytes < maxReadyBytes);
}

bool SourcePrefetcher::mayReadNext() const
{
    return hasRoom() && m_next < m_settings.sourceFiles.size() && (mayReadAhead(m_next) || m_taking == m_next);
}

// The first source waiting whose page text is still to be made, and not the one take() waits for:
// that one is about to go, and its page text is made as quickly where it goes.
SourcePrefetcher::Ready* SourcePrefetcher::withoutPageText()
{
    if (!m_options.pageText)
        return nullptr;
    for (Ready& ready : m_ready) {
        if (ready.prepared.result && !ready.prepared.pageText && !ready.prepared.unread.isOpen() && !ready.makingPageText
            && m_taking != ready.index)
            return &ready;
    }
    return nullptr;
}

std::string SourcePrefetcher::takeSpare(std::vector<std::string>& spares)
{
    if (spares.empty())
        return {};
    std::string spare = std::move(spares.back());
    spares.pop_back();
    return spare;
}

void SourcePrefetcher::keepSpare(std::vector<std::string>& spares, std::string spare)
{
    if (spare.capacity() > 0 && spares.size() < maxReadyCount)
        spares.push_back(std::move(spare));
}

void SourcePrefetcher::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_workChanged.wait(lock, [&] { return m_stopping || mayReadNext() || withoutPageText(); });
        if (m_stopping)
            return;
        if (mayReadNext())
            readNext(lock);
        else
            makePageText(lock, *withoutPageText());
    }
}

PreparedSource SourcePrefetcher::prepareAt(std::size_t index, std::string buffer) const
{
    // A source the make may write is read at once, never streamed while it is written.
    const std::size_t streamFrom = mayReadAhead(index) ? m_options.streamFrom : 0;
    return prepareSafely(m_settings, m_settings.sourceFiles[index], std::move(buffer), streamFrom);
}

bool SourcePrefetcher::holds(std::size_t index) const
{
    return std::any_of(m_ready.begin(), m_ready.end(), [&](const Ready& ready) { return ready.index == index; });
}

// Adds a prepared source in its place among the others: the one after it may have come first.
void SourcePrefetcher::addReady(std::size_t index, PreparedSource prepared)
{
    m_readyBytes += prepared.text.size();
    const auto later = std::find_if(m_ready.begin(), m_ready.end(), [&](const Ready& ready) { return ready.index > index; });
    m_ready.insert(later, Ready{index, std::move(prepared)});
    if (m_taking == index)
        m_readyChanged.notify_all();
}

void SourcePrefetcher::readNext(std::unique_lock<std::mutex>& lock)
{
    const std::size_t index = m_next;
    const unsigned generation = m_generation;
    std::string buffer = takeSpare(m_spares);
    m_workerOn = index;
    lock.unlock();
    PreparedSource prepared = prepareAt(index, std::move(buffer));
    lock.lock();
    m_workerOn.reset();
    if (generation != m_generation)
        return;
    addReady(index, std::move(prepared));
    m_next = index + 1;
    while (m_claimed == m_next || holds(m_next)) // prepared meanwhile by take()
        ++m_next;
}

// The text goes with the worker while it works: a restart meanwhile drops the source it came from.
void SourcePrefetcher::makePageText(std::unique_lock<std::mutex>& lock, Ready& ready)
{
    ready.makingPageText = true;
    const std::size_t index = ready.index;
    const unsigned generation = m_generation;
    const SourceKind kind = ready.prepared.result.kind;
    std::string text = std::move(ready.prepared.text);
    std::string page = takeSpare(m_pageSpares);
    lock.unlock();
    page.clear();
    bool made = true;
    try {
        appendPageText(page, text, kind);
    } catch (const std::bad_alloc&) {
        made = false; // no room for it: the page's writer makes it as it goes
    }
    lock.lock();
    if (generation != m_generation) {
        keepSpare(m_spares, std::move(text));
        keepSpare(m_pageSpares, std::move(page));
        return;
    }
    for (Ready& waiting : m_ready) {
        if (waiting.index == index) {
            waiting.prepared.text = std::move(text);
            if (made)
                waiting.prepared.pageText = std::move(page);
            waiting.makingPageText = false;
        }
    }
    m_readyChanged.notify_all();
}

} // namespace scrivlet
