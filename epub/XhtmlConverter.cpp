#include "XhtmlConverter.h"

#include "BookStyle.h"
#include "HtmlFragment.h"
#include "PageRenderer.h"
#include "XmlText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <span>
#include <unordered_set>
#include <vector>

namespace scrivlet {

namespace {

// Deeper than this the elements are left out and only their content written: XML readers refuse
// documents nested much deeper (libxml2 stops at 256 levels).
constexpr int maxElementDepth = 120;

enum class Kind { Drop, Unwrap, Keep };

/** What becomes of one source element before the place it goes is considered. */
struct TagRule {
    Kind kind = Kind::Unwrap;
    std::string_view name;  // the element written for it
    std::string_view style; // CSS that stands for what the source element meant
};

TagRule ruleFor(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_DIV: case GUMBO_TAG_P: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3:
    case GUMBO_TAG_H4: case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_PRE:
    case GUMBO_TAG_HR: case GUMBO_TAG_UL: case GUMBO_TAG_OL: case GUMBO_TAG_LI: case GUMBO_TAG_DL:
    case GUMBO_TAG_DT: case GUMBO_TAG_DD: case GUMBO_TAG_TABLE: case GUMBO_TAG_CAPTION: case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_COL: case GUMBO_TAG_THEAD: case GUMBO_TAG_TBODY: case GUMBO_TAG_TFOOT: case GUMBO_TAG_TR:
    case GUMBO_TAG_TD: case GUMBO_TAG_TH:
    case GUMBO_TAG_SPAN: case GUMBO_TAG_A: case GUMBO_TAG_B: case GUMBO_TAG_I: case GUMBO_TAG_U:
    case GUMBO_TAG_S: case GUMBO_TAG_EM: case GUMBO_TAG_STRONG: case GUMBO_TAG_SMALL: case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP: case GUMBO_TAG_CODE: case GUMBO_TAG_KBD: case GUMBO_TAG_SAMP: case GUMBO_TAG_VAR:
    case GUMBO_TAG_CITE: case GUMBO_TAG_Q: case GUMBO_TAG_ABBR: case GUMBO_TAG_DFN: case GUMBO_TAG_MARK:
    case GUMBO_TAG_BR: case GUMBO_TAG_IMG: case GUMBO_TAG_WBR: case GUMBO_TAG_DEL: case GUMBO_TAG_INS:
        return {Kind::Keep, gumbo_normalized_tagname(tag), {}};
    case GUMBO_TAG_SECTION: case GUMBO_TAG_ARTICLE: case GUMBO_TAG_ASIDE: case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER: case GUMBO_TAG_NAV: case GUMBO_TAG_MAIN: case GUMBO_TAG_HGROUP: case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_DETAILS: case GUMBO_TAG_SUMMARY: case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_LEGEND: case GUMBO_TAG_FORM: case GUMBO_TAG_DIR: case GUMBO_TAG_MENU:
        return {Kind::Keep, "div", {}};
    case GUMBO_TAG_ADDRESS: return {Kind::Keep, "div", "font-style: italic"};
    case GUMBO_TAG_CENTER: return {Kind::Keep, "div", "text-align: center"};
    case GUMBO_TAG_LISTING: case GUMBO_TAG_XMP: case GUMBO_TAG_PLAINTEXT: return {Kind::Keep, "pre", {}};
    case GUMBO_TAG_FONT: case GUMBO_TAG_LABEL: case GUMBO_TAG_BDI: case GUMBO_TAG_TIME: case GUMBO_TAG_DATA:
    case GUMBO_TAG_BLINK: case GUMBO_TAG_MARQUEE: case GUMBO_TAG_SPACER: case GUMBO_TAG_BASEFONT:
        return {Kind::Keep, "span", {}};
    case GUMBO_TAG_BIG: return {Kind::Keep, "span", "font-size: larger"};
    case GUMBO_TAG_TT: return {Kind::Keep, "span", "font-family: monospace"};
    case GUMBO_TAG_NOBR: return {Kind::Keep, "span", "white-space: nowrap"};
    case GUMBO_TAG_STRIKE: return {Kind::Keep, "s", {}};
    case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_TEMPLATE: case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_IFRAME: case GUMBO_TAG_OBJECT: case GUMBO_TAG_EMBED: case GUMBO_TAG_APPLET:
    case GUMBO_TAG_HEAD: case GUMBO_TAG_TITLE: case GUMBO_TAG_META: case GUMBO_TAG_LINK: case GUMBO_TAG_BASE:
    case GUMBO_TAG_SVG: case GUMBO_TAG_MATH: case GUMBO_TAG_SELECT: case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_INPUT: case GUMBO_TAG_BUTTON: case GUMBO_TAG_OPTION: case GUMBO_TAG_OPTGROUP:
    case GUMBO_TAG_FRAMESET: case GUMBO_TAG_FRAME: case GUMBO_TAG_NOFRAMES: case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_CANVAS: case GUMBO_TAG_VIDEO: case GUMBO_TAG_AUDIO: case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK: case GUMBO_TAG_AREA: case GUMBO_TAG_PARAM: case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_DATALIST: case GUMBO_TAG_RP: case GUMBO_TAG_ISINDEX:
        return {Kind::Drop, {}, {}};
    default:
        return {}; // html, body, ruby, unknown elements …: their content alone is written
    }
}

bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isHeading(std::string_view name)
{
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

/** Elements that may not stand where only phrasing content may. */
bool isFlowOnly(std::string_view name)
{
    return isHeading(name)
           || isAnyOf(name, {"div", "p", "blockquote", "pre", "hr", "ul", "ol", "li", "dl", "dt", "dd", "table",
                             "caption", "colgroup", "col", "thead", "tbody", "tfoot", "tr", "td", "th"});
}

/** Elements whose content is phrasing content only. */
bool holdsPhrasingOnly(std::string_view name)
{
    return isHeading(name) || isAnyOf(name, {"p", "pre", "dt", "span", "b", "i", "u", "s", "em", "strong", "small", "sub",
                                             "sup", "code", "kbd", "samp", "var", "cite", "q", "abbr", "dfn", "mark"});
}

/** The CSS display of a flow element written as a span or div instead. */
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
    if (name == "hr")
        return "display: block; border-top: 1px solid";
    return "display: block";
}

/** The CSS that keeps the look of a phrasing element written as a div because it holds blocks. */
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

using Names = std::span<const std::string_view>;

/** The children a container may hold; empty for any. */
Names allowedChildren(std::string_view name)
{
    static constexpr std::string_view listItems[] = {"li"};
    static constexpr std::string_view definitions[] = {"dt", "dd"};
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

/** The containers an element must stand in; empty for any. */
Names requiredParents(std::string_view name)
{
    static constexpr std::string_view lists[] = {"ul", "ol"};
    static constexpr std::string_view definitionLists[] = {"dl"};
    static constexpr std::string_view tables[] = {"table"};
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

/** A table part's place in the order a table's content must keep. */
int tableRank(std::string_view part)
{
    if (part == "caption")
        return 0;
    if (part == "colgroup")
        return 1;
    if (part == "thead")
        return 2;
    return part == "tfoot" ? 4 : 3;
}

bool isVoid(std::string_view name)
{
    return isAnyOf(name, {"br", "hr", "img", "wbr", "col"});
}

std::string_view attribute(const GumboElement& element, const char* name)
{
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? std::string_view(found->value) : std::string_view();
}

bool hasAttribute(const GumboElement& element, const char* name)
{
    return gumbo_get_attribute(&element.attributes, name) != nullptr;
}

std::string lowerTrimmed(std::string_view text)
{
    std::string value = collapsedWhiteSpace(text);
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value;
}

/** Reads an HTML length ("120", "50%", "120px"): gives it as CSS, or empty when it is none or zero. */
std::string cssLength(std::string_view text)
{
    const std::string value = lowerTrimmed(text);
    std::size_t digits = 0;
    while (digits < value.size() && digits < 6 && std::isdigit(static_cast<unsigned char>(value[digits])))
        ++digits;
    if (digits == 0 || value.find_first_not_of('0', 0) >= digits)
        return {};
    const std::string number = value.substr(0, digits);
    return number + (digits < value.size() && value[digits] == '%' ? "%" : "px");
}

/** Reads a whole number within [low, high]; gives it as text, or empty when it is none. */
std::string integerWithin(std::string_view text, long low, long high)
{
    const std::string value = lowerTrimmed(text);
    std::size_t at = !value.empty() && value[0] == '-' ? 1 : 0;
    if (at == value.size() || value.size() - at > 9)
        return {};
    for (std::size_t digit = at; digit < value.size(); ++digit) {
        if (!std::isdigit(static_cast<unsigned char>(value[digit])))
            return {};
    }
    const long number = std::stol(value);
    return number >= low && number <= high ? std::to_string(number) : std::string();
}

bool isUrlCharacter(unsigned char c)
{
    return std::isalnum(c) || std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

/** Gives 'href' when it is an absolute http, https or mailto address that needs no escaping; else empty. */
std::string safeLink(std::string_view href)
{
    const std::string trimmed = collapsedWhiteSpace(href);
    std::string lower = trimmed.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool knownScheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    if (!knownScheme || trimmed.size() <= lower.find(':') + 3
        || !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return isUrlCharacter(static_cast<unsigned char>(c)); }))
        return {};
    for (std::size_t percent = trimmed.find('%'); percent != std::string::npos; percent = trimmed.find('%', percent + 1)) {
        if (percent + 2 >= trimmed.size() || !std::isxdigit(static_cast<unsigned char>(trimmed[percent + 1]))
            || !std::isxdigit(static_cast<unsigned char>(trimmed[percent + 2])))
            return {};
    }
    return trimmed;
}

void addStyle(std::string& style, std::string_view declaration)
{
    if (declaration.empty())
        return;
    if (!style.empty())
        style += "; ";
    style += declaration;
}

void addStyle(std::string& style, std::string_view property, const std::string& value)
{
    if (!value.empty())
        addStyle(style, std::string(property) + ": " + value);
}

void addAttribute(std::string& out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendXmlAttribute(out, value);
    out += '"';
}

/** One element being written, or one left out whose content is being written in its place. */
struct Frame {
    const GumboVector* children = nullptr;
    unsigned next = 0;
    std::string_view closeName; // empty when no element was written for this frame
    std::string_view parentName; // the nearest written element, as its content sees it
    bool phrasing = false;
    bool insideLink = false;
    int depth = 0;
};

class XhtmlWriter {
public:
    XhtmlWriter(std::string& out, const PictureLookup& pictures) : m_out(out), m_pictures(pictures) {}

    void write(const GumboNode& root, FragmentContext context)
    {
        markBlockHolders(root);
        std::vector<Frame> stack;
        Frame top;
        top.children = &root.v.element.children;
        top.phrasing = context == FragmentContext::Phrasing;
        top.parentName = top.phrasing ? "span" : "div";
        stack.push_back(top);
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == frame.children->length) {
                if (!frame.closeName.empty()) {
                    m_out += "</";
                    m_out += frame.closeName;
                    m_out += '>';
                }
                stack.pop_back();
                continue;
            }
            const auto* node = static_cast<const GumboNode*>(frame.children->data[frame.next++]);
            if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
                appendXmlText(m_out, node->v.text.text);
            } else if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
                Frame child = open(*node, frame);
                if (child.children)
                    stack.push_back(child);
            }
        }
    }

private:
    // Notes each element with a block somewhere inside, children before their parents.
    void markBlockHolders(const GumboNode& root)
    {
        std::vector<const GumboNode*> order{&root};
        for (std::size_t at = 0; at < order.size(); ++at) {
            const GumboVector& children = order[at]->v.element.children;
            for (unsigned child = 0; child < children.length; ++child) {
                const auto* node = static_cast<const GumboNode*>(children.data[child]);
                if (node->type == GUMBO_NODE_ELEMENT && ruleFor(node->v.element.tag).kind != Kind::Drop)
                    order.push_back(node);
            }
        }
        for (auto node = order.rbegin(); node != order.rend(); ++node) {
            const GumboNode* parent = (*node)->parent;
            if (*node == &root || !parent)
                continue;
            const TagRule rule = ruleFor((*node)->v.element.tag);
            if ((rule.kind == Kind::Keep && isFlowOnly(rule.name)) || m_blockHolders.count(*node))
                m_blockHolders.insert(parent);
        }
    }

    // True when a container's children are all ones it may hold, in the order a table needs.
    bool childrenFit(const GumboNode& node, std::string_view name) const
    {
        const Names allowed = allowedChildren(name);
        int lastRank = 0;
        std::array<int, 5> seen{};
        const GumboVector& children = node.v.element.children;
        for (unsigned at = 0; at < children.length; ++at) {
            const auto* child = static_cast<const GumboNode*>(children.data[at]);
            if (child->type == GUMBO_NODE_COMMENT || child->type == GUMBO_NODE_WHITESPACE)
                continue;
            if (child->type != GUMBO_NODE_ELEMENT)
                return false;
            const TagRule rule = ruleFor(child->v.element.tag);
            if (rule.kind == Kind::Drop)
                continue;
            if (rule.kind != Kind::Keep || !contains(allowed, rule.name))
                return false;
            if (name == "dl") {
                // Terms come before their definitions: the first child a term, the last a definition.
                if (lastRank == 0 && rule.name != "dt")
                    return false;
                lastRank = rule.name == "dd" ? 2 : 1;
            }
            if (name == "table") {
                const int rank = tableRank(rule.name);
                const bool once = rank == 0 || rank == 2 || rank == 4;
                if (rank < lastRank || (once && seen[rank] > 0))
                    return false;
                ++seen[rank];
                lastRank = rank;
            }
        }
        return name != "dl" || lastRank != 1;
    }

    Frame open(const GumboNode& node, const Frame& parent)
    {
        const GumboElement& element = node.v.element;
        const TagRule rule = ruleFor(element.tag);
        if (rule.kind == Kind::Drop)
            return {};
        Frame child = parent;
        child.children = &element.children;
        child.next = 0;
        child.closeName = {};
        if (rule.kind == Kind::Unwrap || parent.depth >= maxElementDepth || (rule.name == "a" && parent.insideLink))
            return child;

        if (element.tag == GUMBO_TAG_IMG) {
            const std::string src = m_pictures ? m_pictures(attribute(element, "src")) : std::string();
            if (src.empty()) {
                // A picture the book does not hold: its alternative text stands in its place, as a browser shows it.
                appendXmlText(m_out, collapsedWhiteSpace(attribute(element, "alt")));
                return {};
            }
        }

        std::string_view name = rule.name;
        std::string style(rule.style);
        const bool holdsBlocks = m_blockHolders.count(&node) != 0;
        if (parent.phrasing && isFlowOnly(name)) {
            if (name == "col" || name == "colgroup")
                return {};
            addStyle(style, displayOf(name));
            addStyle(style, lookOf(name));
            name = "span";
        } else if (!parent.phrasing && holdsBlocks && holdsPhrasingOnly(name)) {
            addStyle(style, lookOf(name));
            name = isHeading(name) || name == "p" || name == "pre" || name == "dt" ? name : "div";
        } else {
            const Names parents = requiredParents(name);
            const bool misplaced = !parents.empty() && !contains(parents, parent.parentName);
            if (misplaced && (name == "col" || name == "colgroup"))
                return {};
            if (misplaced || (isContainer(name) && !childrenFit(node, name))) {
                addStyle(style, displayOf(name));
                name = "div";
            }
        }
        if (!parent.phrasing && holdsBlocks && (isHeading(name) || name == "p" || name == "pre" || name == "dt")) {
            // A heading or paragraph that a parser left holding a block (a table in quirks mode): a div keeps it valid.
            addStyle(style, lookOf(rule.name));
            name = "div";
        }

        m_out += '<';
        m_out += name;
        appendAttributes(element, rule.name, name, parent, style);
        if (!style.empty())
            addAttribute(m_out, "style", style);
        if (isVoid(name)) {
            m_out += "/>";
            return {};
        }
        m_out += '>';
        child.closeName = name;
        child.parentName = name;
        child.phrasing = parent.phrasing || holdsPhrasingOnly(name) || (name == "a" && parent.phrasing);
        child.insideLink = parent.insideLink || name == "a";
        child.depth = parent.depth + 1;
        return child;
    }

    void appendAttributes(const GumboElement& element, std::string_view sourceName, std::string_view name,
                          const Frame& parent, std::string& style)
    {
        const std::string_view title = attribute(element, "title");
        if (!title.empty())
            addAttribute(m_out, "title", title);
        const std::string dir = lowerTrimmed(attribute(element, "dir"));
        if (isAnyOf(dir, {"ltr", "rtl", "auto"}))
            addAttribute(m_out, "dir", dir);

        const std::string align = lowerTrimmed(attribute(element, "align"));
        if (sourceName == "img") {
            if (align == "left" || align == "right")
                addStyle(style, "float", align);
            else if (isAnyOf(align, {"top", "middle", "bottom"}))
                addStyle(style, "vertical-align", align);
        } else if (sourceName == "table" || sourceName == "hr") {
            if (align == "center")
                addStyle(style, "margin-left: auto; margin-right: auto");
            else if (align == "left" || align == "right")
                addStyle(style, "float", align);
        } else if (isAnyOf(align, {"left", "right", "center", "justify"})) {
            addStyle(style, "text-align", align);
        }
        const std::string valign = lowerTrimmed(attribute(element, "valign"));
        if (isAnyOf(valign, {"top", "middle", "bottom", "baseline"}))
            addStyle(style, "vertical-align", valign);
        addStyle(style, "background-color", cssColor(attribute(element, "bgcolor")));
        addStyle(style, "width", cssLength(attribute(element, "width")));
        addStyle(style, "height", cssLength(attribute(element, sourceName == "hr" ? "size" : "height")));
        if (hasAttribute(element, "nowrap"))
            addStyle(style, "white-space: nowrap");
        const std::string border = cssLength(attribute(element, "border"));
        if (!border.empty() && border.back() != '%')
            addStyle(style, "border", border + " solid");

        if (element.tag == GUMBO_TAG_FONT || element.tag == GUMBO_TAG_BASEFONT) {
            addStyle(style, "font-family", cssFontFamily(attribute(element, "face")));
            addStyle(style, "font-size", std::string(cssFontSize(attribute(element, "size"))));
            addStyle(style, "color", cssColor(attribute(element, "color")));
        } else if (sourceName == "hr") {
            addStyle(style, "color", cssColor(attribute(element, "color")));
        }

        if (name == "a") {
            const std::string href = safeLink(attribute(element, "href"));
            if (!href.empty())
                addAttribute(m_out, "href", href);
        } else if (name == "img") {
            const std::string src = m_pictures ? m_pictures(attribute(element, "src")) : std::string();
            addAttribute(m_out, "src", src);
            addAttribute(m_out, "alt", collapsedWhiteSpace(attribute(element, "alt")));
        } else if (name == "ol") {
            const std::string start = integerWithin(attribute(element, "start"), -999999999, 999999999);
            if (!start.empty())
                addAttribute(m_out, "start", start);
            const std::string_view type = attribute(element, "type");
            if (type.size() == 1 && std::strchr("1aAiI", type[0]))
                addAttribute(m_out, "type", type);
            if (hasAttribute(element, "reversed"))
                addAttribute(m_out, "reversed", "reversed");
        } else if (name == "li" && parent.parentName == "ol") {
            const std::string value = integerWithin(attribute(element, "value"), -999999999, 999999999);
            if (!value.empty())
                addAttribute(m_out, "value", value);
        } else if (name == "td" || name == "th") {
            const std::string colspan = integerWithin(attribute(element, "colspan"), 1, 1000);
            if (!colspan.empty())
                addAttribute(m_out, "colspan", colspan);
            const std::string rowspan = integerWithin(attribute(element, "rowspan"), 0, 65534);
            if (!rowspan.empty())
                addAttribute(m_out, "rowspan", rowspan);
        }
    }

    std::string& m_out;
    const PictureLookup& m_pictures;
    std::unordered_set<const GumboNode*> m_blockHolders;
};

// Text read by the parser in one piece: large enough that starting the parser costs little.
constexpr std::size_t textPieceSize = std::size_t(1) << 16;

// Appends text with no markup and no reference, its CR LF pairs made line breaks, as the parser reads it.
void appendPlainLines(std::string& out, std::string_view text)
{
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t pair = text.find("\r\n", from);
        const std::size_t end = pair == std::string_view::npos ? text.size() : pair;
        std::size_t at = from;
        for (std::size_t cr = text.find('\r', at); cr < end; cr = text.find('\r', at)) {
            appendRawTextAsXml(out, text.substr(at, cr - at));
            out += '\n'; // a lone CR is a line feed to the parser
            at = cr + 1;
        }
        appendRawTextAsXml(out, text.substr(at, end - at));
        if (pair == std::string_view::npos)
            break;
        out += "<br/>";
        from = pair + 2;
    }
}

} // namespace

void appendXhtml(std::string& out, std::string_view html, FragmentContext context, const PictureLookup& pictures)
{
    const HtmlFragment fragment(html);
    XhtmlWriter(out, pictures).write(fragment.root(), context);
}

void appendPageTextXhtml(std::string& out, std::string_view text, const PictureLookup& pictures)
{
    if (text.find('<') != std::string_view::npos) {
        std::string page;
        page.reserve(text.size() + text.size() / 16);
        appendWithBreaks(page, text);
        appendXhtml(out, page, FragmentContext::Flow, pictures);
        return;
    }
    // Text with no markup but the line breaks the page adds is read by the parser as characters,
    // character references and br elements alone, so it may be read in pieces cut at line breaks:
    // the parser's memory stays small however large the text. Pieces with no reference need no parser.
    out.reserve(out.size() + text.size() + text.size() / 8);
    std::string piece;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", std::min(start + textPieceSize, text.size()));
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view lines = text.substr(start, end - start);
        if (lines.find('&') == std::string_view::npos) {
            appendPlainLines(out, lines);
        } else {
            piece.clear();
            appendWithBreaks(piece, lines);
            appendXhtml(out, piece, FragmentContext::Flow, pictures);
        }
        if (end == text.size())
            break;
        out += "<br/>";
        start = end + 2;
    }
}

std::string htmlTextContent(std::string_view html)
{
    const HtmlFragment fragment(html);
    std::string text;
    std::vector<const GumboNode*> stack{&fragment.root()};
    while (!stack.empty()) {
        const GumboNode* node = stack.back();
        stack.pop_back();
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
            text += node->v.text.text;
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT || ruleFor(node->v.element.tag).kind == Kind::Drop)
            continue;
        if (node->v.element.tag == GUMBO_TAG_BR)
            text += ' ';
        const GumboVector& children = node->v.element.children;
        for (unsigned at = children.length; at > 0; --at)
            stack.push_back(static_cast<const GumboNode*>(children.data[at - 1]));
    }
    return collapsedWhiteSpace(text);
}

} // namespace scrivlet
