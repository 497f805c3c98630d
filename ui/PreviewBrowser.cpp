#include "ui/PreviewBrowser.h"
#include "ui/PreviewPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace scrivlet {

namespace {

// Sends a page's requests for pictures named by file name alone to where the pictures lie. The
// sample page is written in the temporary folder, where the book's pictures are not copied.
class PictureRedirector : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setPictures(const QString& folder, const QHash<QString, QString>& pictures)
    {
        m_folder = QDir::cleanPath(folder);
        m_pictures = pictures;
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (!url.isLocalFile())
            return;
        const QFileInfo requested(url.toLocalFile());
        if (requested.absolutePath() != m_folder)
            return;
        if (const auto picture = m_pictures.constFind(requested.fileName()); picture != m_pictures.constEnd())
            info.redirect(QUrl::fromLocalFile(*picture));
    }

private:
    QString m_folder;
    QHash<QString, QString> m_pictures;
};

struct PreviewProfile {
    QWebEngineProfile* profile;
    PictureRedirector* pictures;
};

// Shows the user's files without running them: a page received from someone else could otherwise
// read any local file with a script the moment it is shown. Pictures named by file still load; a
// file dropped on the view is not shown, so that only the program moves the view.
void showWithoutRunning(QWebEngineSettings* settings)
{
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
}

// One profile for every view of the embedded browser, living as long as the application, so that
// it outlives every page that uses it. Off the record: nothing is kept between runs.
const PreviewProfile& previewProfile()
{
    static const PreviewProfile preview = [] {
        auto* profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::NoCache);
        showWithoutRunning(profile->settings());
        auto* pictures = new PictureRedirector(profile);
        profile->setUrlRequestInterceptor(pictures);
        return PreviewProfile{profile, pictures};
    }();
    return preview;
}

} // namespace

PreviewBrowser::PreviewBrowser(QWidget* parent) : QWebEngineView(parent)
{
    setPage(new PreviewPage(previewProfile().profile, this));
    setContextMenuPolicy(Qt::NoContextMenu);
}

void PreviewBrowser::navigate(const QString& path)
{
    m_shownPath = path;
    setUrl(QUrl::fromLocalFile(path));
}

void PreviewBrowser::showPicturesOf(const QString& folder, const QHash<QString, QString>& pictures)
{
    previewProfile().pictures->setPictures(folder, pictures);
}

} // namespace scrivlet
