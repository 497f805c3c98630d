#pragma once

#include <string_view>

namespace scrivlet {

/**
 * Gives true when 'a' goes before 'b' in natural order: runs of digits compare by their value
 * ("chapter2" before "chapter10"), everything else byte by byte with the ASCII letters folded.
 * Names that differ only in letter case or leading zeros still have a fixed order, so that sorting
 * never depends on where the names started.
 */
bool naturalLess(std::string_view a, std::string_view b);

} // namespace scrivlet
