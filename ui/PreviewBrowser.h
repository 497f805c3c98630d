#pragma once

#include <QHash>
#include <QStringList>
#include <QWebEngineView>

namespace scrivlet {

/**
 * The program's embedded browser: the preview, and any other view of pages. Every view shares one
 * setup: it runs no page's scripts, keeps no HTTP cache (a page written anew is always shown
 * fresh), follows only the links that PreviewPage lets through, loads no frame, object or embed,
 * and reads local files only where PreviewRequestGuard lets it.
 */
class PreviewBrowser : public QWebEngineView {
    Q_OBJECT
public:
    explicit PreviewBrowser(QWidget* parent = nullptr);

    /** Loads and shows the local file at 'path'; returns at once while the page loads. */
    void navigate(const QString& path);

    /** The path last navigated to. */
    const QString& shownPath() const { return m_shownPath; }

    /**
     * Lets pages in 'folder' show pictures that lie elsewhere: a page there names each picture by
     * its file name alone, and 'pictures' maps such a name to the picture's full path.
     */
    static void showPicturesOf(const QString& folder, const QHash<QString, QString>& pictures);

    /**
     * Lets the views show the book's files: pages and pictures in 'folders' and the folders below
     * them, and the program's temporary folder, in place of those of the last call. The program's
     * own files are always shown; no other local file is.
     */
    static void showFilesIn(const QStringList& folders);

private:
    QString m_shownPath;
};

} // namespace scrivlet
