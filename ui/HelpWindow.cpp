/*
 * Shows the help pages in a browser with a row of buttons above it. Back and Forward act on the
 * browser directly, while Contents and outside callers both go through showContents, which looks
 * up the first page at each call.
 */
#include "ui/HelpWindow.h"

#include "ui/Help.h"
#include "ui/PreviewBrowser.h"
#include "ui/WindowControls.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

const QSize helpWindowSize(720, 600);

} // namespace

// Qt::Window makes this a window of its own even with a parent, which still deletes it.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    m_backButton = flatButton(tr("Back"), QStyle::SP_ArrowBack);
    m_forwardButton = flatButton(tr("Forward"), QStyle::SP_ArrowForward);
    m_contentsButton = flatButton(tr("Contents"), QStyle::SP_DirHomeIcon);
    m_browser = new PreviewBrowser;
    m_browser->setMinimumSize(200, 150);

    auto* bar = new QHBoxLayout;
    for (QToolButton* button : {m_backButton, m_forwardButton, m_contentsButton})
        bar->addWidget(button);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);
    resize(helpWindowSize);

    connect(m_backButton, &QToolButton::clicked, m_browser, &QWebEngineView::back);
    connect(m_forwardButton, &QToolButton::clicked, m_browser, &QWebEngineView::forward);
    connect(m_contentsButton, &QToolButton::clicked, this, &HelpWindow::showContents);
    connect(m_browser, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
}

void HelpWindow::showContents()
{
    const QString contents = helpPagePath();
    if (QFileInfo::exists(contents)) {
        m_browser->navigate(contents);
    } else {
        // The path is escaped so that "&" or "<" in a folder name is not read as markup. Both
        // values go in with one arg call, so a "%2" inside the path stays as it is. The title
        // reaches the window through titleChanged.
        m_browser->setHtml(
            QStringLiteral("<html><head><title>%1</title></head><body><h3>%1</h3><p>%2</p></body></html>")
                .arg(tr("No help"), tr("The help pages are not installed: %1 is missing.").arg(contents.toHtmlEscaped())));
    }
    // show alone does not lift a window that is already open behind others, hence the two calls
    // after it.
    show();
    raise();
    activateWindow();
}

} // namespace scrivlet
