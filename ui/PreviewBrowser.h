#pragma once

#include <QHash>
#include <QWebEngineView>

namespace scrivlet {

/**
 * The program's embedded browser: the preview, and any other view of pages. Every view shares one
 * setup: it runs no page's scripts, keeps no HTTP cache (a page written anew is always shown
 * fresh), and follows only the links that PreviewPage lets through.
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

private:
    QString m_shownPath;
};

} // namespace scrivlet
