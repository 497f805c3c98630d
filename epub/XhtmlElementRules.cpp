/*
 * Holds the tables the XHTML writer decides by: what becomes of a source tag, and what an element
 * may contain or stand in. ruleFor() is asked with the parser's tag; the other functions work on
 * the XHTML names it gives, as plain strings. Parent and child rules are kept separately and must
 * agree, since the writer checks a container's children and an element's parent. The style
 * functions supply the CSS that makes up for a name that had to change.
 */
#include "epub/XhtmlElementRules.h"

#include <algorithm>

namespace scrivlet {

// A tag gets its written name and a starting style, is dropped with its content, or falls to the
// default. A new tag put in a Keep group needs a name that the functions below know how to place.
TagRule ruleFor(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_P:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_A:
    case GUMBO_TAG_B:
    case GUMBO_TAG_I:
    case GUMBO_TAG_U:
    case GUMBO_TAG_S:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_SAMP:
    case GUMBO_TAG_VAR:
    case GUMBO_TAG_CITE:
    case GUMBO_TAG_Q:
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_DFN:
    case GUMBO_TAG_MARK:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_WBR:
    case GUMBO_TAG_DEL:
    case GUMBO_TAG_INS:
        // The tag keeps its own name, in the lower case that XHTML requires.
        return {Kind::Keep, gumbo_normalized_tagname(tag), {}};
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_MENU:
        // Written as plain blocks. For a form or fieldset this keeps the text inside, while the
        // controls are dropped further down.
        return {Kind::Keep, "div", {}};
    case GUMBO_TAG_ADDRESS:
        return {Kind::Keep, "div", "font-style: italic"};
    case GUMBO_TAG_CENTER:
        return {Kind::Keep, "div", "text-align: center"};
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT:
        // Old names for preformatted text. They hold phrasing content only, as pre does.
        return {Kind::Keep, "pre", {}};
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_LABEL:
    case GUMBO_TAG_BDI:
    case GUMBO_TAG_TIME:
    case GUMBO_TAG_DATA:
    case GUMBO_TAG_BLINK:
    case GUMBO_TAG_MARQUEE:
    case GUMBO_TAG_SPACER:
    case GUMBO_TAG_BASEFONT:
        // For font and basefont the face, size and color attributes are turned into CSS when the
        // span is written.
        return {Kind::Keep, "span", {}};
    case GUMBO_TAG_BIG:
        return {Kind::Keep, "span", "font-size: larger"};
    case GUMBO_TAG_TT:
        return {Kind::Keep, "span", "font-family: monospace"};
    case GUMBO_TAG_NOBR:
        return {Kind::Keep, "span", "white-space: nowrap"};
    case GUMBO_TAG_STRIKE:
        return {Kind::Keep, "s", {}};
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_META:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_OPTION:
    case GUMBO_TAG_OPTGROUP:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_DATALIST:
    case GUMBO_TAG_RP:
    case GUMBO_TAG_ISINDEX:
        // The content goes too, so the fallback text inside an object or a noscript is not shown.
        return {Kind::Drop, {}, {}};
    default:
        return {}; // html, body, ruby, unknown elements …: their content alone is written
    }
}

bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The digit test keeps hr out, which has the same length and first letter.
bool isHeading(std::string_view name)
{
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// Names that may not stand in a phrasing place. Elements missing here, such as a, img, ins and
// del, are accepted in both places.
bool isFlowOnly(std::string_view name)
{
    return isHeading(name)
        || isAnyOf(name, {"div",   "p",       "blockquote", "pre", "hr",    "ul",    "ol",    "li", "dl", "dt", "dd",
                          "table", "caption", "colgroup",   "col", "thead", "tbody", "tfoot", "tr", "td", "th"});
}

// The element may hold no block. Headings, p, pre and dt are in this list and the flow-only one:
// they are blocks themselves but hold text. The elements a, ins and del are absent because their
// content follows the parent's rules.
bool holdsPhrasingOnly(std::string_view name)
{
    return isHeading(name) || isAnyOf(name, {"p",   "pre", "dt",   "span", "b",    "i",   "u",    "s", "em",   "strong", "small",
                                             "sub", "sup", "code", "kbd",  "samp", "var", "cite", "q", "abbr", "dfn",    "mark"});
}

// Gives a renamed element the box it would have had: a td written as a div gets display:
// table-cell. Names without a case of their own, such as ul, p and dd, are shown as blocks.
std::string_view displayOf(std::string_view name)
{
    if (name == "li")
        return "display: list-item";
    if (name == "table")
        return "display: table";
    if (name == "tr")
        return "display: table-row";
    if (name == "td" || name == "th")
        return "display: table-cell";
    if (isAnyOf(name, {"thead", "tbody", "tfoot"}))
        return "display: table-row-group";
    if (name == "caption")
        return "display: table-caption";
    // The line drawn by an hr comes from the browser's own style, so a span in its place needs a
    // border to show one.
    if (name == "hr")
        return "display: block; border-top: 1px solid";
    return "display: block";
}

// The typical look a browser gives the name, needed when the name is lost. Empty for names such as
// p, which addStyle() skips.
std::string_view lookOf(std::string_view name)
{
    if (isAnyOf(name, {"b", "strong"}) || isHeading(name))
        return "font-weight: bold";
    if (isAnyOf(name, {"i", "em", "cite", "var", "dfn"}))
        return "font-style: italic";
    if (isAnyOf(name, {"u", "ins"}))
        return "text-decoration: underline";
    if (isAnyOf(name, {"s", "del"}))
        return "text-decoration: line-through";
    if (isAnyOf(name, {"code", "kbd", "samp"}))
        return "font-family: monospace";
    if (name == "small")
        return "font-size: smaller";
    return {};
}

// The child elements a container is limited to. An empty result means no limit is kept here, and
// isContainer() relies on that.
Names allowedChildren(std::string_view name)
{
    static constexpr std::string_view listItems[] = {"li"};
    static constexpr std::string_view definitions[] = {"dt", "dd"};
    // tr may stand directly in a table; col may not and needs its colgroup.
    static constexpr std::string_view tableParts[] = {"caption", "colgroup", "thead", "tbody", "tfoot", "tr"};
    static constexpr std::string_view rows[] = {"tr"};
    static constexpr std::string_view cells[] = {"td", "th"};
    static constexpr std::string_view columns[] = {"col"};
    if (name == "ul" || name == "ol")
        return listItems;
    if (name == "dl")
        return definitions;
    if (name == "table")
        return tableParts;
    if (isAnyOf(name, {"thead", "tbody", "tfoot"}))
        return rows;
    if (name == "tr")
        return cells;
    if (name == "colgroup")
        return columns;
    return {};
}

bool isContainer(std::string_view name)
{
    return !allowedChildren(name).empty();
}

// The counterpart of allowedChildren(): the parents an element cannot do without, empty when it
// may stand anywhere its kind allows. A pair missing on one side would make the writer replace
// elements that are valid.
Names requiredParents(std::string_view name)
{
    static constexpr std::string_view lists[] = {"ul", "ol"};
    static constexpr std::string_view definitionLists[] = {"dl"};
    static constexpr std::string_view tables[] = {"table"};
    // Matches the tr in the table's own children as well as in the three row groups.
    static constexpr std::string_view rowGroups[] = {"table", "thead", "tbody", "tfoot"};
    static constexpr std::string_view rows[] = {"tr"};
    static constexpr std::string_view columnGroups[] = {"colgroup"};
    if (name == "li")
        return lists;
    if (name == "dt" || name == "dd")
        return definitionLists;
    if (isAnyOf(name, {"caption", "colgroup", "thead", "tbody", "tfoot"}))
        return tables;
    if (name == "tr")
        return rowGroups;
    if (name == "td" || name == "th")
        return rows;
    if (name == "col")
        return columnGroups;
    return {};
}

bool contains(Names names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The place of a part in a table, from 0 to 4. The caller uses it as an index into five counters,
// so a new rank needs a larger array there.
int tableRank(std::string_view part)
{
    if (part == "caption")
        return 0;
    if (part == "colgroup")
        return 1;
    if (part == "thead")
        return 2;
    // tr shares rank 3 with tbody, so several of either may follow one another between the head
    // and the foot.
    return part == "tfoot" ? 4 : 3;
}

// Elements without content, written as a single tag. Others get an end tag even when they are
// empty.
bool isVoid(std::string_view name)
{
    return isAnyOf(name, {"br", "hr", "img", "wbr", "col"});
}

} // namespace scrivlet
