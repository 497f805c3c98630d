#pragma once

#include <QWebEnginePage>

namespace scrivlet {

/**
 * The page of the embedded browser. It shows what the program sends it to and lets nothing else
 * move it: a user's click on a web or mail link goes to the desktop, a click on a link to another
 * local page opens here, going back and forward is allowed, and every other navigation (other
 * schemes, refreshes, forms) is refused.
 */
class PreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    /** Makes a page of 'profile', owned by 'parent'. */
    PreviewPage(QWebEngineProfile* profile, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
};

} // namespace scrivlet
