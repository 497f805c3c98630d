#pragma once

#include "engine/BookSettings.h"

#include <optional>
#include <string_view>

namespace scrivlet {

/** Gives the name under which a project stores 'outputs': "pages", "epub" or "pages and epub". */
std::string_view outputsName(BookOutputs outputs);

/** Reads what outputsName() gives, in any letter case; nothing for another text. */
std::optional<BookOutputs> parseOutputs(std::string_view text);

/** Gives the name under which a project stores 'placement': "top" or "bottom". */
std::string_view htmlPlacementName(HtmlPlacement placement);

} // namespace scrivlet
