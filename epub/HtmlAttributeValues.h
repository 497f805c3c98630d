#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

/** Gives 'text' in lower case, its white space collapsed. */
std::string lowerTrimmed(std::string_view text);

/** Reads an HTML length ("120", "50%", "120px"): gives it as CSS, or empty when it is none or zero. */
std::string cssLength(std::string_view text);

/** Reads a whole number within [low, high]; gives it as text, or empty when it is none. */
std::string integerWithin(std::string_view text, long low, long high);

/** Gives 'href' when it is an absolute http, https or mailto address that needs no escaping; else empty. */
std::string safeLink(std::string_view href);

} // namespace scrivlet
