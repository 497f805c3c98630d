#pragma once

#include <string_view>

namespace scrivlet {

/**
 * Gives the name of the encoding that 'label' stands for in the WHATWG Encoding Standard ("utf-8",
 * "windows-1252", "gbk", ...), ASCII white space around it ignored and letters in any case; gives an
 * empty view for a label the standard does not know.
 */
std::string_view encodingForLabel(std::string_view label);

/**
 * Gives the label of the first "charset=" inside a "<meta" tag of 'head' whose label names an
 * encoding, as <meta charset="X"> or <meta http-equiv=... content="text/html; charset=X"> write it,
 * in any letter case, quoted or not; gives an empty view when there is none.
 */
std::string_view metaCharsetLabel(std::string_view head);

} // namespace scrivlet
