/*
 * Builds the path of the help's first page from the language tag in the string table, without
 * checking that the file exists.
 */
#include "ui/Help.h"

#include "builder/StringTable.h"
#include "ui/AppFiles.h"
#include "ui/QtBridge.h"

namespace scrivlet {

QString helpName(const QString& languageTag)
{
    return languageTag == QLatin1String("Chinese") ? QStringLiteral("ScrivletHelpC") : QStringLiteral("ScrivletHelp");
}

QString helpPagePath()
{
    const QString tag = tableText(StringKey::LanguageTag);
    return appFilePath(helpName(tag) + QStringLiteral("/index.html"));
}

} // namespace scrivlet
