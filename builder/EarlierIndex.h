#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

/** Gives true when 'bytes' begin as the index pages of this program begin, with or without a charset declaration. */
bool beginsAsIndexPage(std::string_view bytes);

/**
 * Gives true when a regular file lies at 'path' (or at the end of a link there) that does not begin
 * as an index page of this program: someone else's work, not to be replaced without asking.
 */
bool holdsOtherThanAnIndexPage(const std::string& path);

} // namespace scrivlet
