#pragma once

#include <QWebEnginePage>

namespace scrivlet {

class PreviewRequestGuard;

/**
 * The page of the embedded browser. It shows what the program sends it to and lets nothing else
 * move it: a user's click on a web or mail link goes to the desktop, a click on a link to another
 * local page that the guard lets through opens here, going back and forward is allowed, and every
 * other navigation (other schemes, refreshes, forms, frames) is refused.
 */
class PreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    /** Makes a page of 'profile', owned by 'parent', that opens only the local pages 'files' lets through. */
    PreviewPage(QWebEngineProfile* profile, const PreviewRequestGuard& files, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    const PreviewRequestGuard& m_files;
};

} // namespace scrivlet
