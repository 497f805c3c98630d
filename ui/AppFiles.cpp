/*
 * Finds the program's own files from the place of the executable, first beside it and then in the
 * installed data folder.
 */
#include "ui/AppFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace scrivlet {

QString executableFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString appFilePath(const QString& name)
{
    const QString beside = executableFolder() + name;
    if (QFileInfo::exists(beside))
        return beside;
    // With the program in /usr/bin/, a.txt becomes /usr/share/scrivlet/a.txt.
    const QString installed = QDir::cleanPath(executableFolder() + QStringLiteral("../share/scrivlet/") + name);
    return QFileInfo::exists(installed) ? installed : beside;
}

} // namespace scrivlet
