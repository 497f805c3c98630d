#pragma once

#include <QString>

namespace scrivlet {

/** Gives the help pages' name for a build's language tag: "ScrivletHelpC" for exactly "Chinese", else "ScrivletHelp". */
QString helpName(const QString& languageTag);

/** Gives the path of the help's first page for this build. */
QString helpPagePath();

/** Opens the help pages with the desktop's viewer and returns at once; the viewer reports its own failures. */
void openHelp();

} // namespace scrivlet
