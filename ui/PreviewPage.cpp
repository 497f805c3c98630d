#include "ui/PreviewPage.h"

#include "ui/PreviewRequestGuard.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace scrivlet {

namespace {

using NavigationType = QWebEnginePage::NavigationType;

enum class Route { ShowHere, OpenOnDesktop, Refuse };

// Schemes whose links the desktop opens: a web page or a mail.
bool opensOnDesktop(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// Another page of the book: a local HTML file where the guard lets the view read.
bool isLocalPage(const QUrl& url, const PreviewRequestGuard& files)
{
    if (!url.isLocalFile())
        return false;
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    return (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) && files.mayRead(url.toLocalFile());
}

// Where a navigation goes. With scripts off, a followed link is always a user's click; a typed
// address always comes from the program, since a file dropped on the view does not navigate. A
// frame, object or embed of a page loads nothing: it could show another file as the page's own.
Route routeOf(const QUrl& url, NavigationType type, bool isMainFrame, const PreviewRequestGuard& files)
{
    if (!isMainFrame)
        return Route::Refuse;
    if (type == QWebEnginePage::NavigationTypeLinkClicked) {
        if (opensOnDesktop(url))
            return Route::OpenOnDesktop;
        return isLocalPage(url, files) ? Route::ShowHere : Route::Refuse;
    }
    // going back or forward returns to a page that was let through before
    return type == QWebEnginePage::NavigationTypeTyped || type == QWebEnginePage::NavigationTypeBackForward ? Route::ShowHere
                                                                                                            : Route::Refuse;
}

// Sends a navigation where 'route' says; gives true when it is to go on in its own frame.
bool takeRoute(Route route, const QUrl& url)
{
    if (route == Route::OpenOnDesktop)
        QDesktopServices::openUrl(url);
    return route == Route::ShowHere;
}

// Stands in for the window that a link with a target (or a middle click) asks for: the link it
// was opened for goes where a click on it in the preview goes, and the window never shows.
class NewWindowCatcher : public QWebEnginePage {
public:
    NewWindowCatcher(QWebEnginePage* opener, const PreviewRequestGuard& files)
        : QWebEnginePage(opener->profile(), opener),
          m_opener(opener),
          m_files(files)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeLinkClicked && takeRoute(routeOf(url, type, isMainFrame, m_files), url))
            m_opener->setUrl(url);
        deleteLater();
        return false;
    }

private:
    QWebEnginePage* m_opener; // the catcher's parent, so it outlives the catcher
    const PreviewRequestGuard& m_files;
};

} // namespace

PreviewPage::PreviewPage(QWebEngineProfile* profile, const PreviewRequestGuard& files, QObject* parent)
    : QWebEnginePage(profile, parent),
      m_files(files)
{
}

bool PreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    return takeRoute(routeOf(url, type, isMainFrame, m_files), url);
}

QWebEnginePage* PreviewPage::createWindow(WebWindowType)
{
    return new NewWindowCatcher(this, m_files);
}

} // namespace scrivlet
