#pragma once

#include <QString>

namespace scrivlet {

/** Gives the help pages' name for a build's language tag: "ScrivletHelpC" for exactly "Chinese", else "ScrivletHelp". */
QString helpName(const QString& languageTag);

/** Gives the path of the help's first page for this build. */
QString helpPagePath();

} // namespace scrivlet
