#include "builder/NormalisedTextFile.h"

#include "engine/FileBytes.h"

#include <utility>

namespace scrivlet {

std::string NormalisedTextFile::hold(std::string text)
{
    m_written = false;
    return std::exchange(m_text, std::move(text));
}

std::error_code NormalisedTextFile::write()
{
    if (m_written)
        return {};
    m_written = true;
    return rewriteFileBytes(m_path, m_text);
}

} // namespace scrivlet
