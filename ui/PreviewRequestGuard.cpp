#include "ui/PreviewRequestGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QWebEngineUrlRequestInfo>

namespace scrivlet {

namespace {

// Where the file or folder at 'path' really lies, links followed; one that is not there is taken
// as it is written, "." and ".." parts resolved.
QString realPath(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : canonical;
}

// Each folder once, as it really lies, ending in '/' so that /books does not take in /books-old.
QStringList realFolders(const QStringList& folders)
{
    QSet<QString> real;
    for (const QString& folder : QSet<QString>(folders.begin(), folders.end())) {
        if (folder.isEmpty())
            continue;
        QString path = realPath(folder);
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        real.insert(path);
    }
    return QStringList(real.begin(), real.end());
}

bool liesIn(const QString& path, const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (path.startsWith(folder))
            return true;
    }
    return false;
}

// Requests for content that the page would show as a page of its own inside it.
bool loadsAnotherPage(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
    case QWebEngineUrlRequestInfo::ResourceTypePluginResource:
        return true;
    default:
        return false;
    }
}

} // namespace

PreviewRequestGuard::PreviewRequestGuard(const QStringList& alwaysShown, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent),
      m_alwaysShown(realFolders(alwaysShown))
{
}

void PreviewRequestGuard::setBookFolders(const QStringList& folders)
{
    m_bookFolders = realFolders(folders);
}

void PreviewRequestGuard::setPictures(const QString& folder, const QHash<QString, QString>& pictures)
{
    m_pictureFolder = QDir::cleanPath(folder);
    m_pictures = pictures;
}

bool PreviewRequestGuard::mayRead(const QString& path) const
{
    const QString real = realPath(path);
    return liesIn(real, m_alwaysShown) || liesIn(real, m_bookFolders);
}

void PreviewRequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (loadsAnotherPage(info.resourceType())) {
        info.block(true);
        return;
    }
    const QUrl url = info.requestUrl();
    if (!url.isLocalFile())
        return;
    QString path = url.toLocalFile();
    // The sample page is written in the temporary folder, where the book's pictures are not copied.
    const QFileInfo requested(path);
    if (requested.absolutePath() == m_pictureFolder) {
        if (const auto picture = m_pictures.constFind(requested.fileName()); picture != m_pictures.constEnd()) {
            path = *picture;
            if (mayRead(path))
                info.redirect(QUrl::fromLocalFile(path));
        }
    }
    if (!mayRead(path))
        info.block(true);
}

} // namespace scrivlet
