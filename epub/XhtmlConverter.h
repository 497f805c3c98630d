#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace scrivlet {

/** What the place a fragment goes into may hold: any content, or phrasing content only (a heading, a link). */
enum class FragmentContext { Flow, Phrasing };

/** Gives the href of the book's stored picture that an img element's 'src' names, or empty when the book holds none for it. */
using PictureLookup = std::function<std::string(std::string_view src)>;

/** Gives the href in the book of the page a relative link names, or empty when the book holds none for it. */
using PageLookup = std::function<std::string(std::string_view href)>;

/**
 * Parses 'html' with an HTML5 parser as the content of a div and appends what it shows to 'out' as
 * well-formed XHTML that is valid in 'context': presentational markup (font, center, bgcolor, align,
 * width, height …) becomes inline CSS; scripts, styles, forms, embedded objects, event handler and
 * other unknown attributes are left out; an element the place cannot hold becomes a div or span with
 * the CSS display it had; links keep only absolute http, https and mailto targets and the pages
 * 'pages' finds; pictures keep only those 'pictures' finds.
 */
void appendXhtml(std::string& out, std::string_view html, FragmentContext context, const PictureLookup& pictures,
                 const PageLookup& pages = {});

/**
 * Appends the text of a page as XHTML: 'text' is a normalised text whose CR LF pairs are line
 * breaks, and it is read exactly as the page holding it with each pair made "<br>" is read.
 */
void appendPageTextXhtml(std::string& out, std::string_view text, const PictureLookup& pictures);

/** Gives the text an HTML fragment shows, its white space collapsed, as plain UTF-8 (not escaped). */
std::string htmlTextContent(std::string_view html);

} // namespace scrivlet
