#pragma once

#include <cstring>
#include <string_view>

namespace scrivlet {

/** Gives the position of the first 'byte' in 'text' at or after 'from', or npos when there is none. */
inline std::size_t findByte(std::string_view text, char byte, std::size_t from = 0)
{
    if (from >= text.size())
        return std::string_view::npos;
    const void* found = std::memchr(text.data() + from, byte, text.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
}

} // namespace scrivlet
