/*
 * Checks how HTML fragments and page text are turned into XHTML. Table rows pin the exact output
 * for small inputs, while long and random texts are taken through two routes that must agree to
 * the byte. The reference route is appendXhtml, fed with a page built from the text either by hand
 * or by appendPageText. The routes held against it, appendPageTextXhtml and appendPlainTextAsXml,
 * take the raw text itself. The tests share no state, as each converts into strings of its own.
 */
#include "epub/XhtmlConverter.h"

#include "CaseName.h"
#include "EpubReader.h"
#include "engine/PageText.h"
#include "epub/XmlText.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace scrivlet {
namespace {

// One input with the exact output it must give. The context matters as much as the markup: in Flow
// a paragraph stays a p, while in Phrasing the same paragraph must come out as a span with
// display: block.
struct ConversionCase {
    const char* name;
    const char* html;
    FragmentContext context;
    const char* xhtml;
};

// Picture lookup handed to the converter. It knows a single name, so the table can show both
// outcomes: map.png becomes an img with the new path, while other.png leaves just its alt text,
// trimmed and collapsed to "Not here".
std::string pictureFor(std::string_view src)
{
    return src == "map.png" ? "images/picture1.png" : "";
}

class XhtmlConversion : public ::testing::TestWithParam<ConversionCase> { };

TEST_P(XhtmlConversion, WritesWhatThePageShowsAsValidXhtml)
{
    const ConversionCase& example = GetParam();
    std::string out;
    appendXhtml(out, example.html, example.context, pictureFor);
    EXPECT_EQ(out, example.xhtml);
    // The output may be bare text or several elements side by side, and an XML document needs
    // exactly one root, so it is wrapped in a div before the XML check. This check also catches an
    // expected string that is itself malformed.
    EXPECT_EQ(test::xmlError("<div xmlns=\"http://www.w3.org/1999/xhtml\">" + out + "</div>"), "");
}

// Each row pins one rule. In HTML a relative font size counts from 3, so size="+2" means 5 and
// gives x-large. In unclosed_markup_closed the i is still open when b ends, so it is opened again
// for the rest, and as it then holds a list it has to be a div with italic style. In the controls
// row the reference &#1; leaves nothing, so the spaces on both sides of it stand together, whereas
// the raw control byte becomes U+FFFD.
const ConversionCase conversionCases[] = {
    {"font_becomes_css", "<font face=\"Times New Roman\" size=\"+2\" color=\"red\">x</font>", FragmentContext::Flow,
     "<span style=\"font-family: &quot;Times New Roman&quot;, serif; font-size: x-large; color: red\">x</span>"},
    {"font_size_seven_is_three_em", "<font size=7 color=#00ff00>x</font>", FragmentContext::Flow,
     "<span style=\"font-size: 3em; color: #00ff00\">x</span>"},
    {"font_holding_a_block_becomes_div", "<font color=0000FF><p>a</p></font>", FragmentContext::Flow,
     "<div style=\"color: #0000ff\"><p>a</p></div>"},
    {"presentational_attributes",
     "<p align=CENTER>a</p><table bgcolor=yellow width=50%><tr><td valign=top Height=20>b</td></tr></table>",
     FragmentContext::Flow,
     "<p style=\"text-align: center\">a</p><table style=\"background-color: yellow; width: 50%\"><tbody><tr>"
     "<td style=\"vertical-align: top; height: 20px\">b</td></tr></tbody></table>"},
    {"scripts_styles_and_handlers_dropped",
     "<p onclick=\"x()\" id=a class=b style=\"color:red\">a<script>alert(1)</script><style>p{}</style></p>",
     FragmentContext::Flow, "<p>a</p>"},
    {"unclosed_markup_closed", "<b><i>a</b>b<ul><li>c", FragmentContext::Flow,
     "<b><i>a</i></b><div style=\"font-style: italic\">b<ul><li>c</li></ul></div>"},
    {"block_in_phrasing_becomes_span", "<p>a</p><ul><li>b</li></ul>", FragmentContext::Phrasing,
     "<span style=\"display: block\">a</span><span style=\"display: block\"><span style=\"display: "
     "list-item\">b</span></span>"},
    {"misplaced_list_item_becomes_div", "<li>a</li>", FragmentContext::Flow, "<div style=\"display: list-item\">a</div>"},
    {"list_with_stray_text_becomes_div", "<ul>text<li>a</li></ul>", FragmentContext::Flow,
     "<div style=\"display: block\">text<div style=\"display: list-item\">a</div></div>"},
    {"links_keep_absolute_targets_only",
     "<a href=\"http://example.org/a b\">1</a><a href=\"page.htm\">2</a><a href=\"https://example.org/?q=1&amp;r=2\">3</a><a "
     "href=\"javascript:x()\">4</a>",
     FragmentContext::Flow, "<a>1</a><a>2</a><a href=\"https://example.org/?q=1&amp;r=2\">3</a><a>4</a>"},
    {"pictures_by_name", "<img src=map.png width=0 height=40 align=left alt=Map><img src=\"other.png\" alt=\" Not  here \">",
     FragmentContext::Flow, "<img src=\"images/picture1.png\" alt=\"Map\" style=\"float: left; height: 40px\"/>Not here"},
    {"definitions_out_of_order_become_divs", "<dl><dt>a<dd>b</dl><dl><dd>c<dt>d</dl>", FragmentContext::Flow,
     "<dl><dt>a</dt><dd>b</dd></dl><div style=\"display: block\"><div style=\"display: block\">c</div><div style=\"display: "
     "block\">d</div></div>"},
    {"text_escaped_controls_replaced", "a &amp; b < c \x01\x0B\xEF\xBF\xBF &#1; \xC3\x28 &nbsp;", FragmentContext::Flow,
     "a &amp; b &lt; c \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD  \xEF\xBF\xBD( \xC2\xA0"},
    {"unclosed_style_swallows_the_rest", "a<style>p { color: red }<p>b", FragmentContext::Flow, "a"},
    {"nested_links_unwrapped", "<a href=\"http://a.org/\">1<a href=\"http://b.org/\">2</a></a>", FragmentContext::Phrasing,
     "<a href=\"http://a.org/\">1</a><a href=\"http://b.org/\">2</a>"},
    {"unknown_elements_keep_their_text", "<blah x=1>a<o:p>b</o:p></blah>", FragmentContext::Flow, "ab"},
    {"center_and_legacy_text", "<center>a<br>b</center><tt>c</tt><strike>d</strike>", FragmentContext::Flow,
     "<div style=\"text-align: center\">a<br/>b</div><span style=\"font-family: monospace\">c</span><s>d</s>"},
};

INSTANTIATE_TEST_SUITE_P(Examples, XhtmlConversion, ::testing::ValuesIn(conversionCases), test::CaseName());

// Opens 10,000 elements and closes none of them. The exact nesting is left open on purpose: the
// result has to pass the XML check and still hold the innermost text, so the converter may flatten
// levels but not lose what they contain.
TEST(XhtmlConversion, DeepNestingStaysReadable)
{
    std::string html;
    for (int level = 0; level < 5000; ++level)
        html += "<div><span>";
    html += "deep";
    std::string out;
    appendXhtml(out, html, FragmentContext::Flow, {});
    EXPECT_EQ(test::xmlError("<div xmlns=\"http://www.w3.org/1999/xhtml\">" + out + "</div>"), "");
    EXPECT_NE(out.find("deep"), std::string::npos);
}

struct PageTextCase {
    const char* name;
    // A string_view with a given length, because one row holds a NUL byte, at which a plain C
    // string would end. That row's length of 12 counts bytes, so it must change whenever its
    // literal does.
    std::string_view text;
    const char* xhtml;
};

class PageTextConversion : public ::testing::TestWithParam<PageTextCase> { };

// The plain-text path must read a text exactly as the HTML path reads the same text with its breaks.
TEST_P(PageTextConversion, ReadsTextAsThePageDoes)
{
    const PageTextCase& example = GetParam();
    std::string out;
    appendPageTextXhtml(out, example.text, {});
    EXPECT_EQ(out, example.xhtml);
    std::string viaParser;
    std::string page;
    // Builds the page by hand: "one\r\ntwo\r\n" becomes "one<br>two<br>". The pair alone is
    // replaced, so a lone CR or LF reaches the parser as white space. When no pair is left,
    // substr(0, npos) takes the whole rest and the loop ends.
    for (std::string_view rest = example.text;;) {
        const std::size_t pair = rest.find("\r\n");
        page += rest.substr(0, pair);
        if (pair == std::string_view::npos)
            break;
        page += "<br>";
        rest.remove_prefix(pair + 2);
    }
    appendXhtml(viaParser, page, FragmentContext::Flow, {});
    // Comparing the two routes as well shows that the expected string is what the parser gives,
    // not just what the text route happens to write.
    EXPECT_EQ(out, viaParser);
}

// The rows range from text that needs little change to text that needs the parser's repairs. HTML
// maps &#128; to the euro sign, turns &#0;, surrogates such as &#55296; and numbers above 1114111
// into U+FFFD, and keeps &#; as text, whose ampersand is then escaped. Some literals are split
// after a hex escape so that a following letter such as c is not read as one more hex digit.
const PageTextCase pageTextCases[] = {
    {"lines_become_breaks", "one\r\ntwo\r\n", "one<br/>two<br/>"},
    {"lone_cr_and_lf_stay_white_space", "a\rb\nc", "a\nb\nc"},
    {"xml_references_kept", "a &amp; b &lt;c&gt;\r\nd \"&gt;", "a &amp; b &lt;c&gt;<br/>d \"&gt;"},
    {"reference_without_semicolon_parsed", "a &amp b &lt;", "a &amp; b &lt;"},
    {"references_decoded", "a &amp; b &lt;c&gt; &copy\r\nd", "a &amp; b &lt;c&gt; \xC2\xA9<br/>d"},
    {"controls_replaced_nul_left_out",
     std::string_view("a\0b\x1F"
                      "c\x7F\xC2\x85\xEF\xBF\xBE\x0C",
                      12),
     "ab\xEF\xBF\xBD"
     "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"invalid_utf8_replaced",
     "\xFF"
     "a\xC3",
     "\xEF\xBF\xBD"
     "a\xEF\xBF\xBD"},
    {"simple_references_decoded",
     "&quot;a&quot; &apos;b&apos;&nbsp;c &#8217;&#x2019;&#X2019;&#0008217; &#38;&#60;&#62;&#x10FFFD;",
     "\"a\" 'b'\xC2\xA0"
     "c \xE2\x80\x99\xE2\x80\x99\xE2\x80\x99\xE2\x80\x99 &amp;&lt;&gt;\xF4\x8F\xBF\xBD"},
    {"references_the_parser_mends", "&#0;|&#128;|&#x9F;|&#55296;|&#1114112;|&#65534;|&#12;|&#13;|&#8217 &nbspx|&notin;|&#;|&#x;",
     "\xEF\xBF\xBD|\xE2\x82\xAC|\xC5\xB8|\xEF\xBF\xBD|\xEF\xBF\xBD||||\xE2\x80\x99 \xC2\xA0x|\xE2\x88\x89|&amp;#;|&amp;#x;"},
    {"markup_read_by_the_parser", "<b>bold\r\nstill", "<b>bold<br/>still</b>"},
};

INSTANTIATE_TEST_SUITE_P(Examples, PageTextConversion, ::testing::ValuesIn(pageTextCases), test::CaseName());

// Texts built at random from references, well formed or not, of characters at the edges of what may
// be decoded without the parser, and the characters around them: the page must read as the parser reads it.
TEST(PageTextConversion, RandomReferencesReadAsTheParserReadsThem)
{
    // Limits are listed with their neighbours, so a range check that is off by one shows up: 55296
    // to 57343 are the surrogates, flanked by 55295 and 57344, and 1114111 is the last code point,
    // followed by 1114112.
    static constexpr unsigned codePoints[]
        = {0,     9,     10,    13,    31,     32,     38,      60,      62,      126,     127,    128,
           150,   159,   160,   8217,  55295,  55296,  57343,   57344,   64975,   64976,   65007,  65008,
           65533, 65534, 65535, 65536, 131070, 131071, 1114109, 1114110, 1114111, 1114112, 9999999};
    // HTML also reads some names without a semicolon, among them amp and not. Thus ampx and notin,
    // left without one, test where the reference ends.
    static constexpr std::string_view names[] = {"amp", "lt", "gt", "quot", "apos", "nbsp", "notin", "copy", "ampx", "AMP"};
    static constexpr std::string_view others[]
        = {" ", "a", "\r\n", "\r", "\t", "\x01", "\xC2\xA0", "\xE2\x80\x99", "\xFF", "&", ";"};
    // A fixed seed makes a failure repeat with the same standard library; how the distribution
    // maps the numbers may differ between libraries.
    std::mt19937 random(20261216);
    // Gives an index from 0 to count - 1. The count must not be 0, as count - 1 would wrap round
    // to the largest value.
    const auto pick = [&random](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (std::size_t count = 1 + pick(8); count > 0; --count) {
            const unsigned point = codePoints[pick(std::size(codePoints))];
            switch (pick(4)) {
            case 0:
                text.append("&#").append(std::to_string(point));
                break;
            case 1: {
                std::ostringstream hex;
                // Varies the case of the x and of the digits independently: 65533 may come out as
                // &#xfffd, &#xFFFD, &#Xfffd or &#XFFFD.
                hex << (pick(2) ? "&#x" : "&#X") << std::hex << (pick(2) ? std::uppercase : std::nouppercase) << point;
                text += hex.str();
                break;
            }
            case 2:
                text.append("&").append(names[pick(std::size(names))]);
                break;
            default:
                text += others[pick(std::size(others))];
                // Goes on with the next piece of the text, past the semicolon step below, which is
                // meant for references.
                continue;
            }
            // About one reference in four stays without its semicolon, and whatever piece follows
            // then decides how it is read.
            if (pick(4) != 0)
                text += ';';
        }
        std::string fast;
        appendPageTextXhtml(fast, text, {});
        std::string page;
        appendPageText(page, text, SourceKind::Html);
        std::string parsed;
        appendXhtml(parsed, page, FragmentContext::Flow, {});
        ASSERT_EQ(fast, parsed) << "text: " << text;
    }
}

// A large text is read in pieces cut at line breaks; the pieces must join to what one reading gives.
TEST(PageTextConversion, LargeTextReadInPiecesAsInOne)
{
    // Numbered lines make a lost, doubled or swapped piece visible. Each seventh line has &copy
    // without a semicolon, the others a control byte, and each fifth ends in CR CR LF, so a lone
    // CR stands right before the pair.
    std::string text;
    for (int line = 0; text.size() < 300000; ++line)
        text += (line % 7 == 0 ? "line &amp; &copy " : "plain line \x01 ") + std::to_string(line) + (line % 5 == 0 ? "\r" : "")
            + "\r\n";
    std::string pieces;
    appendPageTextXhtml(pieces, text, {});
    std::string page;
    // Relies on each line ending in CR LF; without a final pair, find would give npos and the step
    // would go wrong. For CR CR LF it finds the second CR, so the first stays in the page.
    for (std::size_t from = 0, pair; from < text.size(); from = pair + 2) {
        pair = text.find("\r\n", from);
        page.append(text, from, pair - from).append("<br>");
    }
    std::string whole;
    appendXhtml(whole, page, FragmentContext::Flow, {});
    EXPECT_EQ(pieces, whole);
}

// A plain text goes into its chapter in one pass, with no parser: the chapter must show what the page
// does, its text escaped and parsed whole, controls and bytes that are not UTF-8 included.
TEST(PageTextConversion, PlainTextReadAsItsPageShowsIt)
{
    // Markup and ampersands occur throughout and have to come out as text. The rare bytes follow
    // at different intervals, and word 0 gets them all at once. The NUL is built with
    // std::string(1, '\0') because the literal "\0" would add nothing.
    std::string text;
    for (int word = 0; text.size() < 300000; ++word)
        text += (word % 3 == 0 ? "caf\xC3\xA9 <b> & " : "\xE2\x80\x99x > y ") + std::to_string(word)
            + (word % 997 == 0 ? "\r\n" : "") + (word % 1009 == 0 ? "\r" : "") + (word % 499 == 0 ? "\x01\xFF\x7F\n" : "")
            + (word % 2003 == 0 ? std::string(1, '\0') : "");
    std::string pieces;
    appendPlainTextAsXml(pieces, text);
    std::string page;
    appendPageText(page, text, SourceKind::PlainText);
    std::string whole;
    appendXhtml(whole, page, FragmentContext::Flow, {});
    EXPECT_EQ(pieces, whole);
}

// White space is collapsed across tags and trimmed at both ends, script content is left out, and a
// picture without alt text gives nothing.
TEST(HtmlTextContent, GivesTheShownTextCollapsed)
{
    EXPECT_EQ(htmlTextContent("  <b>Bold</b>\ttitle &amp; <script>x</script>more  "), "Bold title & more");
    EXPECT_EQ(htmlTextContent("<img src=a.png>"), "");
}

} // namespace
} // namespace scrivlet
