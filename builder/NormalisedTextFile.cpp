#include "builder/NormalisedTextFile.h"

#include "engine/FileBytes.h"

#include <utility>

namespace scrivlet {

NormalisedTextFile::~NormalisedTextFile()
{
    waitForWriter();
}

std::string NormalisedTextFile::hold(std::string text)
{
    waitForWriter(); // a text being written aside stays as it is until it is in the file
    m_written = false;
    return std::exchange(m_text, std::move(text));
}

void NormalisedTextFile::writeAside()
{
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
    if (m_written)
        return {};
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
