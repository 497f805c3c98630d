#include "Help.h"

#include "AppFiles.h"
#include "QtBridge.h"
#include "StringTable.h"

#include <QDesktopServices>
#include <QUrl>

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

void openHelp()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpPagePath()));
}

} // namespace scrivlet
