#pragma once

#include <gumbo.h>

#include <initializer_list>
#include <span>
#include <string_view>

namespace scrivlet {

/** What becomes of a source element: left out with its content, left out for its content alone, or written. */
enum class Kind { Drop, Unwrap, Keep };

/** What becomes of one source element before the place it goes is considered. */
struct TagRule {
    Kind kind = Kind::Unwrap;
    std::string_view name;  // the element written for it
    std::string_view style; // CSS that stands for what the source element meant
};

/** Gives the rule of the source element 'tag'. */
TagRule ruleFor(GumboTag tag);

/** Gives true when 'name' is one of 'names'. */
bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names);

/** Gives true for h1 … h6. */
bool isHeading(std::string_view name);

/** Elements that may not stand where only phrasing content may. */
bool isFlowOnly(std::string_view name);

/** Elements whose content is phrasing content only. */
bool holdsPhrasingOnly(std::string_view name);

/** The CSS display of a flow element written as a span or div instead. */
std::string_view displayOf(std::string_view name);

/** The CSS that keeps the look of a phrasing element written as a div because it holds blocks. */
std::string_view lookOf(std::string_view name);

using Names = std::span<const std::string_view>;

/** The children a container may hold; empty for any. */
Names allowedChildren(std::string_view name);

/** Gives true for the elements that may hold only certain children. */
bool isContainer(std::string_view name);

/** The containers an element must stand in; empty for any. */
Names requiredParents(std::string_view name);

/** Gives true when 'name' is one of 'names'. */
bool contains(Names names, std::string_view name);

/** A table part's place in the order a table's content must keep. */
int tableRank(std::string_view part);

/** Gives true for the elements written with no content and no end tag. */
bool isVoid(std::string_view name);

} // namespace scrivlet
