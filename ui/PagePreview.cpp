/*
 * Lets m_source alone decide both the page written and the status text: empty means the sample
 * text, otherwise it is the path of the source to make into a page.
 */
#include "ui/PagePreview.h"

#include "ui/AppFiles.h"
#include "ui/QtBridge.h"

#include <QCoreApplication>

namespace scrivlet {

SamplePage PagePreview::write(const BookSettings& settings) const
{
    if (m_source.isEmpty())
        return writeSamplePage(settings, toBytes(appFilePath(QStringLiteral("Preview.txt"))));
    return writeSourcePage(settings, toBytes(m_source));
}

QString PagePreview::statusText() const
{
    if (m_source.isEmpty())
        return tableText(StringKey::SupportLine);
    return QCoreApplication::translate("PagePreview", "As page: %1").arg(m_source);
}

} // namespace scrivlet
