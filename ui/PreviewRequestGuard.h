#pragma once

#include <QHash>
#include <QStringList>
#include <QWebEngineUrlRequestInterceptor>

namespace scrivlet {

/**
 * Decides what the embedded browser loads. No frame, object or embed loads at all, so a page
 * cannot put another file in front of the user as its own content. A file: address loads only
 * from the folders let through (the book's, the program's own files, its temporary folder) and
 * the folders below them, judged by where the file really lies once links are followed. Pictures
 * that a page in the pictures' folder names by file name alone are sent to where they lie.
 */
class PreviewRequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    /** A guard that always lets through the files in 'alwaysShown' (folders) and below them. */
    PreviewRequestGuard(const QStringList& alwaysShown, QObject* parent);

    /** Lets through the files in 'folders' and below them, besides those always let through; the folders of earlier calls no
     * longer. */
    void setBookFolders(const QStringList& folders);

    /** Sends a request from 'folder' for a file named as a key of 'pictures' to the path it maps to. */
    void setPictures(const QString& folder, const QHash<QString, QString>& pictures);

    /** Gives true when the local file at 'path' lies in a folder let through. */
    bool mayRead(const QString& path) const;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    QStringList m_alwaysShown; // each as it really lies, ending in '/'
    QStringList m_bookFolders; // likewise
    QString m_pictureFolder;
    QHash<QString, QString> m_pictures;
};

} // namespace scrivlet
