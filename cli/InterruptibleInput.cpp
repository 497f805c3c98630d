/*
 * Feeds an std::istream from a descriptor by waiting in short turns and looking at the interrupt
 * flag between them, so that a set flag ends the input.
 */
#include "cli/InterruptibleInput.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace scrivlet {

namespace {

// How long one wait for input lasts before the interrupt flag is looked at again.
constexpr int waitMilliseconds = 100;

} // namespace

InterruptibleInput::InterruptibleInput(int descriptor, const volatile std::sig_atomic_t& interrupted)
    : m_descriptor(descriptor),
      m_interrupted(interrupted)
{
}

InterruptibleInput::int_type InterruptibleInput::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    while (m_interrupted == 0) {
        pollfd ready{m_descriptor, POLLIN, 0};
        const int events = ::poll(&ready, 1, waitMilliseconds);
        if (events < 0 && errno != EINTR)
            return traits_type::eof();
        // Zero means the wait ran out and a negative count here means a signal came; both go back
        // to the flag.
        if (events <= 0)
            continue;
        const ssize_t count = ::read(m_descriptor, m_buffer, sizeof m_buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return traits_type::eof();
        // Only the bytes just read become readable; the next call comes when they are used up.
        setg(m_buffer, m_buffer, m_buffer + count);
        return traits_type::to_int_type(*gptr());
    }
    return traits_type::eof();
}

} // namespace scrivlet
