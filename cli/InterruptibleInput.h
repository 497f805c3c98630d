#pragma once

#include <csignal>
#include <streambuf>

namespace scrivlet {

/**
 * Reads a file descriptor (standard input) for an std::istream, such that a read that waits ends as
 * the end of input does once 'interrupted' is set: Ctrl+C then answers a question at the terminal
 * with Cancel, whether or not the system call that waits is restarted after the signal.
 */
class InterruptibleInput : public std::streambuf {
public:
    InterruptibleInput(int descriptor, const volatile std::sig_atomic_t& interrupted);

protected:
    int_type underflow() override;

private:
    int m_descriptor;
    const volatile std::sig_atomic_t& m_interrupted;
    char m_buffer[512];
};

} // namespace scrivlet
