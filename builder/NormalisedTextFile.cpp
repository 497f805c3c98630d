/*
 * Keeps the newest text in memory until write() puts it in the file, either directly or by waiting
 * for the thread that writeAside() started. That thread reads m_text without a lock, so each
 * method that replaces the text joins it first.
 */
#include "builder/NormalisedTextFile.h"

#include "engine/FileBytes.h"

#include <utility>

namespace scrivlet {

NormalisedTextFile::~NormalisedTextFile()
{
    // Destroying a std::thread that is still joinable ends the program.
    waitForWriter();
}

std::string NormalisedTextFile::hold(std::string text)
{
    waitForWriter(); // a text being written aside stays as it is until it is in the file
    m_held = Held::InMemory;
    m_written = false;
    m_streamError.clear();
    return std::exchange(m_text, std::move(text));
}

std::string NormalisedTextFile::holdStreamed(std::error_code error)
{
    waitForWriter();
    m_held = Held::Streamed;
    m_written = true;
    m_streamError = error;
    return std::exchange(m_text, {});
}

void NormalisedTextFile::writtenOverPartWay()
{
    waitForWriter();
    if (m_held == Held::InMemory)
        m_written = false;
    else if (m_held == Held::Streamed)
        m_streamError = make_error_code(FileError::WrittenOverPartWay);
}

void NormalisedTextFile::writeAside()
{
    // m_written stays false while the thread runs, so joinable() is what stops a second one from
    // starting.
    if (m_written || m_writer.joinable())
        return;
    m_writer = std::thread([this] { m_writerError = rewriteFileBytes(m_path, m_text); });
}

std::error_code NormalisedTextFile::write()
{
    if (m_writer.joinable()) {
        m_written = true;
        return waitForWriter();
    }
    // For a streamed text there is nothing to write; its error is handed over once and then
    // cleared.
    if (m_written)
        return std::exchange(m_streamError, {});
    m_written = true;
    return rewriteFileBytes(m_path, m_text);
}

std::error_code NormalisedTextFile::waitForWriter()
{
    if (!m_writer.joinable())
        return {};
    m_writer.join();
    return std::exchange(m_writerError, {});
}

} // namespace scrivlet
