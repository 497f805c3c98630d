#pragma once

#include <string>
#include <string_view>

namespace scrivlet {

/**
 * Appends 'text' to 'out' as XML character data: '&', '<' and '>' escaped, every byte sequence that
 * is not UTF-8 replaced by U+FFFD, and the characters XML 1.0 forbids (C0 controls other than tab,
 * LF and CR; U+FFFE and U+FFFF) left out. CR is left out too, as an HTML parser turns CR LF into LF.
 */
void appendXmlText(std::string& out, std::string_view text);

/**
 * Gives true when every '&' in 'text' starts a reference an HTML parser reads with no parse error to
 * mend: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;", or a numeric one, ended by ';', of a
 * character that is no control, surrogate or noncharacter.
 */
bool holdsOnlySimpleReferences(std::string_view text);

/**
 * Appends markup-free 'text' whose references all pass holdsOnlySimpleReferences() as an HTML parser reads it and as
 * appendXmlText() writes that: controls other than tab, LF, FF and CR, DEL, C1 controls and noncharacters become U+FFFD, NUL
 * goes.
 */
void appendRawTextAsXml(std::string& out, std::string_view text);

/**
 * Appends plain 'text' as its page shows it and an HTML parser reads that page: '&', '<' and '>'
 * escaped, CR LF pairs made line breaks, a lone CR a line feed, and controls, noncharacters and
 * bytes that are not UTF-8 treated as appendRawTextAsXml() treats them.
 */
void appendPlainTextAsXml(std::string& out, std::string_view text);

/** Appends 'text' as appendXmlText() does, with '"' escaped and tab and LF kept as references, for an attribute value. */
void appendXmlAttribute(std::string& out, std::string_view text);

/** Gives 'text' with runs of white space made one space and none at either end. */
std::string collapsedWhiteSpace(std::string_view text);

} // namespace scrivlet
