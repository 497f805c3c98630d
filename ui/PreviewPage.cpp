#include "ui/PreviewPage.h"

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

// Another page of the book: a local HTML file.
bool isLocalPage(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

// Schemes that the browser shows by itself, without handing them to another program.
bool showsInFrame(const QUrl& url)
{
    static const QStringList shown{QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
                                   QStringLiteral("data"), QStringLiteral("about")};
    return shown.contains(url.scheme());
}

// Where a navigation goes. With scripts off, a followed link is always a user's click; a typed
// address always comes from the program, since a file dropped on the view does not navigate. A
// frame inside a page loads as part of the page; its content is shown, never run.
Route routeOf(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (type == QWebEnginePage::NavigationTypeLinkClicked) {
        if (opensOnDesktop(url))
            return Route::OpenOnDesktop;
        return isLocalPage(url) ? Route::ShowHere : Route::Refuse;
    }
    if (isMainFrame) // going back or forward returns to a page that was let through before
        return type == QWebEnginePage::NavigationTypeTyped || type == QWebEnginePage::NavigationTypeBackForward ? Route::ShowHere
                                                                                                                : Route::Refuse;
    const bool loadsWithThePage = type == QWebEnginePage::NavigationTypeOther || type == QWebEnginePage::NavigationTypeRedirect;
    return loadsWithThePage && showsInFrame(url) ? Route::ShowHere : Route::Refuse;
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
    explicit NewWindowCatcher(QWebEnginePage* opener) : QWebEnginePage(opener->profile(), opener), m_opener(opener) { }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (type == NavigationTypeLinkClicked && takeRoute(routeOf(url, type, isMainFrame), url))
            m_opener->setUrl(url);
        deleteLater();
        return false;
    }

private:
    QWebEnginePage* m_opener; // the catcher's parent, so it outlives the catcher
};

} // namespace

PreviewPage::PreviewPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) { }

bool PreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    return takeRoute(routeOf(url, type, isMainFrame), url);
}

QWebEnginePage* PreviewPage::createWindow(WebWindowType)
{
    return new NewWindowCatcher(this);
}

} // namespace scrivlet
