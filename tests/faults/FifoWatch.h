#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace scrivlet::test {

/**
 * A FIFO that notices being opened for reading: a watcher opens it for writing as soon as a reader
 * waits on it, and at once closes it again, so the reader sees its end instead of blocking for good.
 */
class FifoWatch {
public:
    /** Creates the FIFO at 'path' and starts watching it. */
    explicit FifoWatch(std::string path);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    const std::string& path() const { return m_path; }
    /** Gives true once anyone has opened the FIFO for reading. */
    bool wasOpened() const { return m_opened; }

private:
    void watch();

    std::string m_path;
    std::atomic<bool> m_opened = false;
    std::atomic<bool> m_stopping = false;
    std::thread m_watcher;
};

} // namespace scrivlet::test
