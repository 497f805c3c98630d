#pragma once

#include <QWidget>

class QToolButton;

namespace scrivlet {

class PreviewBrowser;

/**
 * The help pages in a window of the program's own, shown by the embedded browser under its rules:
 * links between the help pages open here, web and mail links go to the desktop, and nothing runs.
 * The window's title is the title of the page on show.
 */
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    /** Shows the help's first page, or why there is none, and brings the window to the front. */
    void showContents();

    PreviewBrowser* m_browser;
    QToolButton* m_backButton;
    QToolButton* m_forwardButton;
    QToolButton* m_contentsButton;
};

} // namespace scrivlet
