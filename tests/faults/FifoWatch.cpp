#include "FifoWatch.h"

#include <chrono>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scrivlet::test {

FifoWatch::FifoWatch(std::string path) : m_path(std::move(path))
{
    if (::mkfifo(m_path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot create the FIFO " + m_path);
    m_watcher = std::thread(&FifoWatch::watch, this);
}

FifoWatch::~FifoWatch()
{
    m_stopping = true;
    m_watcher.join();
}

void FifoWatch::watch()
{
    while (!m_stopping) {
        // Without a reader a non-blocking open for writing fails (ENXIO); with one it succeeds.
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            m_opened = true;
            ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace scrivlet::test
