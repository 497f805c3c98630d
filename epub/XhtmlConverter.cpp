/*
 * Turns parsed HTML into XHTML text by walking the parser's tree and writing a start tag, the
 * content and an end tag for what may stay. A first pass marks the elements that hold blocks; the
 * second walks with a stack of frames, and open() decides for an element whether it keeps its
 * name, becomes a div or span, gives way to its content or disappears. Frames carry down what the
 * surrounding written elements permit. Page text without markup takes a shorter way, in pieces,
 * and skips the parser where its references are simple. The plain text of a fragment comes from a
 * separate walk under the same tag rules.
 */
#include "epub/XhtmlConverter.h"

#include "engine/PageText.h"
#include "epub/BookStyle.h"
#include "epub/HtmlAttributeValues.h"
#include "epub/HtmlFragment.h"
#include "epub/XhtmlElementRules.h"
#include "epub/XmlText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace scrivlet {

namespace {

// Deeper than this the elements are left out and only their content written: XML readers refuse
// documents nested much deeper (libxml2 stops at 256 levels).
constexpr int maxElementDepth = 120;

// An absent attribute and an empty one look the same here; hasAttribute() tells them apart. The
// view points into the parse tree.
std::string_view attribute(const GumboElement& element, const char* name)
{
    const GumboAttribute* found = gumbo_get_attribute(&element.attributes, name);
    return found ? std::string_view(found->value) : std::string_view();
}

// For attributes such as nowrap and reversed, whose presence counts even with an empty value.
bool hasAttribute(const GumboElement& element, const char* name)
{
    return gumbo_get_attribute(&element.attributes, name) != nullptr;
}

// Later declarations win in CSS, so the order of the calls matters: a center element with align
// right gets text-align: center; text-align: right and is shown at the right.
void addStyle(std::string& style, std::string_view declaration)
{
    if (declaration.empty())
        return;
    if (!style.empty())
        style += "; ";
    style += declaration;
}

// An empty value means there is nothing usable to say, and the whole declaration is left out.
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
    // Index of the child to visit next; equal to the number of children when the frame is done.
    unsigned next = 0;
    std::string_view closeName;  // empty when no element was written for this frame
    std::string_view parentName; // the nearest written element, as its content sees it
    // Once true it stays true for everything below, whatever elements come between.
    bool phrasing = false;
    bool insideLink = false;
    // Counts the written elements around the content, not the nesting of the source.
    int depth = 0;
};

// Writes one parse tree. It keeps references to the output and both lookups, so they must outlive
// it, and the marks it gathers are not cleared between trees.
class XhtmlWriter {
public:
    XhtmlWriter(std::string& out, const PictureLookup& pictures, const PageLookup& pages)
        : m_out(out),
          m_pictures(pictures),
          m_pages(pages)
    {
    }

    // Walks with its own stack instead of recursion, so deeply nested input cannot exhaust the
    // call stack. The root itself is not written, just its children.
    void write(const GumboNode& root, FragmentContext context)
    {
        markBlockHolders(root);
        std::vector<Frame> stack;
        Frame top;
        top.children = &root.v.element.children;
        top.phrasing = context == FragmentContext::Phrasing;
        // Stands for the unseen element around the fragment. Neither name is a list or table part,
        // so a stray li or td at the top counts as misplaced.
        top.parentName = top.phrasing ? "span" : "div";
        stack.push_back(top);
        while (!stack.empty()) {
            Frame& frame = stack.back();
            // A frame is closed here after its last child. One without a closeName belongs to an
            // element left out and ends silently.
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
                // The reference to the frame may dangle after push_back(), so open() reads it
                // first and returns its result by value.
                Frame child = open(*node, frame);
                // A null children pointer means there is nothing to go into: the element was left
                // out or is already complete, like br.
                if (child.children)
                    stack.push_back(child);
            }
        }
    }

private:
    // Notes each element with a block somewhere inside, children before their parents.
    void markBlockHolders(const GumboNode& root)
    {
        // The list grows while it is read, so it is walked by index; a parent stands before its
        // children in it.
        std::vector<const GumboNode*> order{&root};
        for (std::size_t at = 0; at < order.size(); ++at) {
            const GumboVector& children = order[at]->v.element.children;
            for (unsigned child = 0; child < children.length; ++child) {
                const auto* node = static_cast<const GumboNode*>(children.data[child]);
                if (node->type == GUMBO_NODE_ELEMENT && ruleFor(node->v.element.tag).kind != Kind::Drop)
                    order.push_back(node);
            }
        }
        // Backwards, children come before their parents and a mark climbs in one pass: for a table
        // inside b inside span, the table marks b, and b then marks span.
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
        // Comments, white space and dropped elements do not count, since they add no element or
        // visible text. Text or an unwrapped child makes the container unfit.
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
            // lastRank is 1 after a term and 2 after a definition. The children dt, dd, dt, dd
            // pass; dt alone ends at 1 and fails; an empty list stays at 0 and passes.
            if (name == "dl") {
                // Terms come before their definitions: the first child a term, the last a definition.
                if (lastRank == 0 && rule.name != "dt")
                    return false;
                lastRank = rule.name == "dd" ? 2 : 1;
            }
            // Ranks may not fall, and caption, thead and tfoot may come once. thead, tbody, tfoot
            // gives 2, 3, 4 and passes; tfoot before tbody gives 4, 3 and fails.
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

    // Decides how one element is written and writes its start tag. The frame it returns has null
    // children when the walk should not go inside; otherwise the caller pushes it, and write()
    // adds the end tag later.
    Frame open(const GumboNode& node, const Frame& parent)
    {
        const GumboElement& element = node.v.element;
        const TagRule rule = ruleFor(element.tag);
        if (rule.kind == Kind::Drop)
            return {};
        // Starting from a copy of the parent lets an element left out pass on the parent's name,
        // phrasing, link state and depth, so its children are judged as if they stood in its
        // place.
        Frame child = parent;
        child.children = &element.children;
        child.next = 0;
        // Without this the copy would write the parent's end tag a second time.
        child.closeName = {};
        // A link inside a link is not allowed in XHTML, so the inner one gives way to its content.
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
        // The rule's own style comes first, so that the element's attributes can override it.
        std::string style(rule.style);
        const bool holdsBlocks = m_blockHolders.count(&node) != 0;
        // A block in a phrasing place becomes a span that imitates it: an h2 inside a span gets
        // display: block; font-weight: bold. A col has no content to show and is left out.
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
            // The check uses the parent's written name, so one change leads to the next: a ul with
            // loose text in it becomes a div, and its li children, now without a list, become divs
            // with display: list-item.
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
        // Writes the other attributes at once but gathers CSS in style, so that a single style
        // attribute can follow with all declarations.
        appendAttributes(element, rule.name, name, parent, style);
        if (!style.empty())
            addAttribute(m_out, "style", style);
        // The written name decides. An hr turned into a span is no longer void, so it gets a
        // normal end tag when its empty frame is closed.
        if (isVoid(name)) {
            m_out += "/>";
            return {};
        }
        m_out += '>';
        child.closeName = name;
        child.parentName = name;
        // Judged by the written name too: a b that became a div lets its blocks stay blocks. An a
        // element is not limited itself and passes on what its parent allows.
        child.phrasing = parent.phrasing || holdsPhrasingOnly(name);
        child.insideLink = parent.insideLink || name == "a";
        child.depth = parent.depth + 1;
        return child;
    }

    // sourceName tells what the old attributes meant, name tells which attributes the written
    // element may have. A table written as a div still floats for align left, while a td written
    // as a div loses its colspan.
    void appendAttributes(const GumboElement& element, std::string_view sourceName, std::string_view name, const Frame& parent,
                          std::string& style)
    {
        const std::string_view title = attribute(element, "title");
        if (!title.empty())
            addAttribute(m_out, "title", title);
        const std::string dir = lowerTrimmed(attribute(element, "dir"));
        if (isAnyOf(dir, {"ltr", "rtl", "auto"}))
            addAttribute(m_out, "dir", dir);

        // The meaning of align depends on the element: it moves an image or a table as a whole,
        // but lines up the text inside the others.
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
        // For hr the thickness is in size.
        addStyle(style, "height", cssLength(attribute(element, sourceName == "hr" ? "size" : "height")));
        if (hasAttribute(element, "nowrap"))
            addStyle(style, "white-space: nowrap");
        // CSS has no percentage border widths, so those are left out.
        const std::string border = cssLength(attribute(element, "border"));
        if (!border.empty() && border.back() != '%')
            addStyle(style, "border", border + " solid");

        // Tests the parser's tag because font and basefont both have the rule name span, which
        // they share with elements that have no such attributes.
        if (element.tag == GUMBO_TAG_FONT || element.tag == GUMBO_TAG_BASEFONT) {
            addStyle(style, "font-family", cssFontFamily(attribute(element, "face")));
            addStyle(style, "font-size", std::string(cssFontSize(attribute(element, "size"))));
            addStyle(style, "color", cssColor(attribute(element, "color")));
        } else if (sourceName == "hr") {
            addStyle(style, "color", cssColor(attribute(element, "color")));
        }

        if (name == "a") {
            // The page lookup gets the original href, and is asked when safeLink() gives nothing.
            // If both fail, the a element stays without a href and its text is kept.
            std::string href = safeLink(attribute(element, "href"));
            if (href.empty() && m_pages)
                href = m_pages(attribute(element, "href"));
            if (!href.empty())
                addAttribute(m_out, "href", href);
        } else if (name == "img") {
            // open() went on because this lookup gave a name, so a lookup must answer the same for
            // the same src within one run.
            const std::string src = m_pictures ? m_pictures(attribute(element, "src")) : std::string();
            addAttribute(m_out, "src", src);
            addAttribute(m_out, "alt", collapsedWhiteSpace(attribute(element, "alt")));
        } else if (name == "ol") {
            const std::string start = integerWithin(attribute(element, "start"), -999999999, 999999999);
            if (!start.empty())
                addAttribute(m_out, "start", start);
            const std::string_view type = attribute(element, "type");
            // Case matters here: a and A number with small and capital letters.
            if (type.size() == 1 && std::strchr("1aAiI", type[0]))
                addAttribute(m_out, "type", type);
            // XML has no attributes without a value, so the name is repeated as the value.
            if (hasAttribute(element, "reversed"))
                addAttribute(m_out, "reversed", "reversed");
        } else if (name == "li" && parent.parentName == "ol") {
            const std::string value = integerWithin(attribute(element, "value"), -999999999, 999999999);
            if (!value.empty())
                addAttribute(m_out, "value", value);
        } else if (name == "td" || name == "th") {
            // These are the limits of the HTML standard. A rowspan of 0 is allowed and means down
            // to the end of the row group.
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
    const PageLookup& m_pages;
    // Elements with a flow-only element somewhere below, filled before anything is written. The
    // pointers belong to the parse tree, which must outlive the writer.
    std::unordered_set<const GumboNode*> m_blockHolders;
};

// Text read by the parser in one piece: large enough that starting the parser costs little.
constexpr std::size_t textPieceSize = std::size_t(1) << 16;

// Appends text with no markup and no reference but simple ones, its CR LF pairs made line breaks, as the parser reads it.
void appendPlainLines(std::string& out, std::string_view text)
{
    std::size_t from = 0;
    // The limit includes the end: text that ends in CR LF comes back once more with nothing left,
    // then stops.
    while (from <= text.size()) {
        const std::size_t pair = text.find("\r\n", from);
        const std::size_t end = pair == std::string_view::npos ? text.size() : pair;
        std::size_t at = from;
        // Stops at the CR of the pair, which becomes a br below, and at npos, which is not below
        // end. The text a CR b CR LF c gives a, a line feed, b, a br and c.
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

void appendXhtml(std::string& out, std::string_view html, FragmentContext context, const PictureLookup& pictures,
                 const PageLookup& pages)
{
    // Must stay alive while the writer runs, as the tree's nodes are used by pointer.
    const HtmlFragment fragment(html);
    XhtmlWriter(out, pictures, pages).write(fragment.root(), context);
}

void appendPageTextXhtml(std::string& out, std::string_view text, const PictureLookup& pictures)
{
    // Markup can span lines, so text with a tag in it is parsed as a whole.
    if (text.find('<') != std::string_view::npos) {
        std::string page;
        page.reserve(text.size() + text.size() / 16);
        appendPageText(page, text, SourceKind::Html);
        appendXhtml(out, page, FragmentContext::Flow, pictures);
        return;
    }
    // Text with no markup but the line breaks the page adds is read by the parser as characters,
    // character references and br elements alone, so it may be read in pieces cut at line breaks:
    // the parser's memory stays small however large the text. Pieces whose only references are simple
    // ones need no parser: an escaped plain text is such a piece, and so is most prose.
    out.reserve(out.size() + text.size() + text.size() / 8);
    std::string piece;
    std::size_t start = 0;
    while (start < text.size()) {
        // Looks for a line break from 65536 bytes on, so pieces other than the last are at least
        // that long, and one without a break runs to the end of the text. The minimum keeps the
        // start of the search inside the text.
        std::size_t end = text.find("\r\n", std::min(start + textPieceSize, text.size()));
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view lines = text.substr(start, end - start);
        if (holdsOnlySimpleReferences(lines)) {
            appendPlainLines(out, lines);
        } else {
            piece.clear();
            appendPageText(piece, lines, SourceKind::Html);
            appendXhtml(out, piece, FragmentContext::Flow, pictures);
        }
        if (end == text.size())
            break;
        // Stands for the pair at which the text was cut, which belongs to neither piece. It is
        // written for a pair at the very end too.
        out += "<br/>";
        start = end + 2;
    }
}

// Walks with a stack as the writer does, but gathers characters alone. A dropped element is
// skipped with everything in it.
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
        // Keeps the words on both sides of a line break apart.
        if (node->v.element.tag == GUMBO_TAG_BR)
            text += ' ';
        const GumboVector& children = node->v.element.children;
        // Pushed from last to first, so that they are popped in document order.
        for (unsigned at = children.length; at > 0; --at)
            stack.push_back(static_cast<const GumboNode*>(children.data[at - 1]));
    }
    return collapsedWhiteSpace(text);
}

} // namespace scrivlet
