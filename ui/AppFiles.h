#pragma once

#include <QString>

namespace scrivlet {

/** The folder of the running program, ending in a separator. */
QString executableFolder();

/**
 * Gives the path of one of the program's own files: beside the executable when it lies there
 * (a build tree), otherwise in the installed data folder, ../share/scrivlet/ seen from the
 * executable. When neither holds it, gives the path beside the executable.
 */
QString appFilePath(const QString& name);

} // namespace scrivlet
