#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace scrivlet {

/**
 * The deepest a value of a project may lie, counting every table header's keys, every part of a
 * dotted key, every array and every inline table around it. A project needs fewer than ten; the
 * TOML reader would run out of stack long before it met the end of a text nested tens of
 * thousands deep.
 */
constexpr int projectNestingLimit = 64;

/** A place in a text: line and column from 1, columns counted in characters as the TOML reader counts them. */
struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

/**
 * Gives the place where the TOML 'text' first nests deeper than projectNestingLimit, or nothing
 * when it never does. Reads strings and comments as such and the rest only for its brackets,
 * dots and keys, in time proportional to the text's length; a text that is no TOML is measured as
 * far as it can be, and left to the reader to refuse.
 */
std::optional<TextPlace> placeNestedTooDeep(std::string_view text);

} // namespace scrivlet
