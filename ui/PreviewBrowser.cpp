#include "ui/PreviewBrowser.h"

#include "builder/PrivateTempFolder.h"
#include "ui/AppFiles.h"
#include "ui/Help.h"
#include "ui/PreviewPage.h"
#include "ui/PreviewRequestGuard.h"
#include "ui/QtBridge.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace scrivlet {

namespace {

struct PreviewProfile {
    QWebEngineProfile* profile;
    PreviewRequestGuard* guard;
};

// The folders of the program's own files, which every view may show: the sample text, the help pages.
QStringList programFolders()
{
    return {QFileInfo(appFilePath(QStringLiteral("Preview.txt"))).absolutePath(), QFileInfo(helpPagePath()).absolutePath()};
}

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
        auto* guard = new PreviewRequestGuard(programFolders(), profile);
        profile->setUrlRequestInterceptor(guard);
        return PreviewProfile{profile, guard};
    }();
    return preview;
}

} // namespace

PreviewBrowser::PreviewBrowser(QWidget* parent) : QWebEngineView(parent)
{
    setPage(new PreviewPage(previewProfile().profile, *previewProfile().guard, this));
    setContextMenuPolicy(Qt::NoContextMenu);
}

void PreviewBrowser::navigate(const QString& path)
{
    m_shownPath = path;
    setUrl(QUrl::fromLocalFile(path));
}

void PreviewBrowser::showPicturesOf(const QString& folder, const QHash<QString, QString>& pictures)
{
    previewProfile().guard->setPictures(folder, pictures);
}

void PreviewBrowser::showFilesIn(const QStringList& folders)
{
    QStringList shown = folders;
    // Looked up anew each time, as the preview's pages are written: it follows TMPDIR.
    if (const TemporaryFolder temporary = privateTemporaryFolder(); temporary.error.empty())
        shown += toQString(temporary.path);
    previewProfile().guard->setBookFolders(shown);
}

} // namespace scrivlet
