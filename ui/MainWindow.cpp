/*
 * Builds the main window and carries changes of the settings to the preview. The tabs edit
 * m_settings and signal a change; refreshPreview then writes a page from the settings and loads it
 * in the browser, and the end of that load closes the splash window. A make runs inside makeBook
 * on a copy of the settings while the window may still get events, so m_making turns away a second
 * make and holds back a close. A close granted meanwhile is kept in m_closeAfterMake and carried
 * out when the make returns.
 */
#include "ui/MainWindow.h"

#include "builder/SamplePage.h"
#include "controls/HoverLineEdit.h"
#include "controls/WrappingTabWidget.h"
#include "engine/PathText.h"
#include "ui/CleanupTab.h"
#include "ui/FilesTab.h"
#include "ui/HelpWindow.h"
#include "ui/IncludesTab.h"
#include "ui/MakeMessageBox.h"
#include "ui/PreviewBrowser.h"
#include "ui/ProgressWindow.h"
#include "ui/ProjectController.h"
#include "ui/QtBridge.h"
#include "ui/QtPictureConverter.h"
#include "ui/SaveFolderPath.h"
#include "ui/SplashWindow.h"
#include "ui/StylesTab.h"
#include "ui/WindowControls.h"
#include "ui/WindowMakeHost.h"
#include "ui/WindowMemory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>
#include <utility>

namespace scrivlet {

namespace {

constexpr int leftPanelWidth = 218;
const QSize restoredSize(558, 426);
// The splash goes once the first sample page is on show, or after this long whatever happens.
constexpr int splashLimitMs = 5000;

// The page shown in place of the sample when there is none to show.
QString explanationPage(const std::string& reason)
{
    // The reason is escaped so that a "<" or "&" in it shows as itself and is not read as markup.
    return QStringLiteral("<html><body><h3>No preview</h3><p>%1</p></body></html>").arg(toQString(reason).toHtmlEscaped());
}

// The folders whose files the preview may show: those of the book's sources and pictures.
QStringList bookFolders(const BookSettings& settings)
{
    // The set holds each folder once: two sources in one folder give one entry. Its views point
    // into the strings of 'settings', so they are copied into QStrings before the list is
    // returned.
    std::set<std::string_view> folders;
    for (const std::string& source : settings.sourceFiles)
        folders.insert(folderPart(source));
    for (const PictureInclude& picture : settings.pictureIncludes)
        folders.insert(folderPart(picture.path));
    QStringList list;
    for (const std::string_view folder : folders)
        list += toQString(std::string(folder));
    return list;
}

} // namespace

MainWindow::MainWindow(bool withSplash, QWidget* parent) : QMainWindow(parent)
{
    if (withSplash)
        showSplash();

    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPixelSize(12);
    windowFont.setBold(true);
    setFont(windowFont);

    BookSettings& s = m_settings;
    m_filesTab = new FilesTab({s.saveFolder, s.leadName, s.sourceFiles, s.previewOnSelect, s.outputs, s.epub});
    m_stylesTab = new StylesTab({s.backColor, s.textFont, s.titleFont, s.indexFileName, s.indexTitle});
    m_includesTab = new IncludesTab({s.pictureIncludes, s.htmlIncludes});
    m_cleanupTab = new CleanupTab({s.noRealign, s.cutTitleFromText, s.dropRepeatRuns, s.repeatLimit});
    m_tabs = new WrappingTabWidget;
    m_tabs->addTab(m_filesTab, tr("Files"));
    m_tabs->addTab(m_stylesTab, tr("Styles"));
    m_tabs->addTab(m_includesTab, tr("Addition"));
    m_tabs->addTab(m_cleanupTab, tr("intelligent"));
    m_tabs->setMinimumWidth(leftPanelWidth);
    // Must exist before createPreviewSide runs, which puts its menu button into the top bar.
    m_project = new ProjectController(*this);

    m_sideSplitter = new QSplitter(Qt::Horizontal);
    m_sideSplitter->setObjectName(QStringLiteral("sideSplitter"));
    m_sideSplitter->setChildrenCollapsible(false);
    m_sideSplitter->addWidget(m_tabs);
    m_sideSplitter->addWidget(createPreviewSide());
    m_sideSplitter->setStretchFactor(1, 1); // a larger window widens the preview
    // At the starting width of 558 this asks for 218 for the tabs and 340 for the preview.
    m_sideSplitter->setSizes({leftPanelWidth, restoredSize.width() - leftPanelWidth});
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_sideSplitter);
    setCentralWidget(central);

    connect(m_filesTab, &FilesTab::sourcePicked, this, &MainWindow::showSource);
    connect(m_filesTab, &FilesTab::sourcePagePicked, this, &MainWindow::showSourcePage);
    connect(m_filesTab, &FilesTab::pageViewLeft, this, &MainWindow::showSamplePage);
    connect(m_stylesTab, &StylesTab::sampleChanged, this, &MainWindow::refreshPreview);
    connect(m_includesTab, &IncludesTab::sampleChanged, this, &MainWindow::refreshPreview);
    connect(m_cleanupTab, &CleanupTab::sampleChanged, this, &MainWindow::refreshPreview);

    resize(restoredSize);
    // Half the window is taken from the centre of the screen's free area to get the top left
    // corner: on 1920 by 1080 at (0, 0), (959, 539) less (278, 212) gives (681, 327).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowTitle(tableText(StringKey::ProductName));
}

MainWindow::~MainWindow()
{
    // The splash has no parent to delete it. The pointer is null once closeSplash has run, and
    // deleting null does nothing.
    delete m_splash;
}

void MainWindow::showSplash()
{
    m_splash = new SplashWindow;
    m_splash->show();
    m_splash->repaint();
    // Lets the splash appear before the constructor goes on. User input is held back because the
    // window's tabs and buttons do not exist yet.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QTimer::singleShot(splashLimitMs, this, &MainWindow::closeSplash);
}

QWidget* MainWindow::createPreviewSide()
{
    m_refreshButton = flatButton(tr("Refresh"), QStyle::SP_BrowserReload);
    m_statusLabel = new QLabel;
    QFont statusFont(QStringLiteral("Comic Sans MS"));
    statusFont.setPixelSize(13);
    m_statusLabel->setFont(statusFont);
    m_statusLabel->setStyleSheet(QStringLiteral("color: blue"));
    m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long path must not widen the window
    auto* topBar = new QHBoxLayout;
    topBar->addWidget(m_project->menuButton());
    topBar->addWidget(m_refreshButton);
    topBar->addWidget(m_statusLabel, 1);

    m_preview = new PreviewBrowser;
    m_preview->setMinimumSize(120, 120);

    m_makeButton = flatButton(tr("Make"), QStyle::SP_DialogSaveButton);
    QFont makeFont = m_makeButton->font();
    makeFont.setBold(true);
    makeFont.setUnderline(true);
    m_makeButton->setFont(makeFont);
    m_makeButton->setStyleSheet(QStringLiteral("color: navy"));
    m_exitButton = flatButton(tr("Exit"), QStyle::SP_DialogCloseButton);
    m_helpButton = flatButton(tr("Help"), QStyle::SP_DialogHelpButton);
    auto* bottomBar = new QHBoxLayout;
    for (QToolButton* button : {m_makeButton, m_exitButton, m_helpButton})
        bottomBar->addWidget(button);
    bottomBar->addStretch(1);

    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(topBar);
    column->addWidget(m_preview, 1);
    column->addLayout(bottomBar);

    connect(m_refreshButton, &QToolButton::clicked, this, &MainWindow::refreshPreview);
    connect(m_makeButton, &QToolButton::clicked, this, &MainWindow::makeBook);
    connect(m_exitButton, &QToolButton::clicked, this, &MainWindow::close);
    connect(m_helpButton, &QToolButton::clicked, this, &MainWindow::showHelp);
    // loadFinished also comes when a load fails, and its result is not looked at here, so a page
    // that cannot be loaded closes the splash too.
    connect(m_preview, &QWebEngineView::loadFinished, this, [this] {
        closeSplash();
        emit previewShown();
    });
    return side;
}

void MainWindow::attachWindows(PictureDialog* pictureDialog, HtmlBlockDialog* htmlDialog, ProgressWindow* progressWindow)
{
    m_includesTab->attachDialogs(pictureDialog, htmlDialog);
    m_progressWindow = progressWindow;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        refreshPreview();
        QApplication::setApplicationDisplayName(tableText(StringKey::ProductName));
    }
}

void MainWindow::closeSplash()
{
    // Both the timer and every finished load call this; the first call clears m_splash and the
    // later ones end here.
    if (!m_splash)
        return;
    m_splash->close();
    m_splash->deleteLater();
    m_splash = nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The make under way still needs this window, its messages' owner: the window closes once the
    // make has stopped, if the user wants it stopped.
    if (m_making) {
        event->ignore();
        // This event arrives from within makeBook's call, so makeBook cannot return while the
        // question is open. After a Yes the flag keeps further attempts to close from asking
        // again.
        if (!m_closeAfterMake && askToStopMake(this)) {
            m_closeAfterMake = true;
            m_progressWindow->requestStop();
        }
        return;
    }
    if (!m_project->mayDiscardChanges()) {
        event->ignore();
        return;
    }
    WindowMemory::saveWindow(this);
    QMainWindow::closeEvent(event);
}

void MainWindow::showSettings(const BookSettings& settings)
{
    // The values are assigned into the same object because the includes tab keeps references to
    // its members; each tab must then be told to show them.
    m_settings = settings;
    m_filesTab->showFields();
    m_stylesTab->showFields();
    m_includesTab->showFields();
    m_cleanupTab->showFields();
    refreshPreview();
}

void MainWindow::refreshPreview()
{
    // The browser is given the folders before the page that may use their files is loaded.
    PreviewBrowser::showFilesIn(bookFolders(m_settings));
    const SamplePage sample = m_pagePreview.write(m_settings);
    if (sample.error.empty()) {
        QHash<QString, QString> pictures; // as in a book, the later of two namesakes wins
        // Inserting under a name already present replaces its path: with a/logo.png and then
        // b/logo.png, "logo.png" leads to b/logo.png.
        for (const PictureInclude& picture : m_settings.pictureIncludes)
            pictures.insert(toQString(std::string(fileNamePart(picture.path))), toQString(picture.path));
        PreviewBrowser::showPicturesOf(toQString(std::string(folderPart(sample.path))), pictures);
        m_preview->navigate(toQString(sample.path));
    } else {
        m_preview->setHtml(explanationPage(sample.error));
    }
    m_statusLabel->setText(m_pagePreview.statusText());
    emit previewRefreshed();
}

// Loads the file itself without going through refreshPreview, so previewRefreshed is not emitted;
// previewShown still follows when the load ends.
void MainWindow::showSource(const QString& path)
{
    m_pagePreview.showSample(); // the next refresh brings the sample back
    PreviewBrowser::showFilesIn(bookFolders(m_settings));
    m_preview->navigate(path);
    m_statusLabel->setText(path);
}

void MainWindow::showSourcePage(const QString& path)
{
    // Set before the refresh, since PagePreview::write reads it to choose what to make the page
    // from.
    m_pagePreview.showSource(path);
    refreshPreview();
}

void MainWindow::showSamplePage()
{
    m_pagePreview.showSample();
    refreshPreview();
}

void MainWindow::makeBook()
{
    // The slot can be reached without the button, so disabling the button is not enough to keep a
    // second make out. The progress window is null until attachWindows is called.
    if (m_making || !m_progressWindow)
        return;
    m_making = true;
    m_makeButton->setEnabled(false);
    // The make works on the settings as they stand now; input meanwhile cannot disturb it.
    const std::string folderGiven = m_settings.saveFolder;
    BookSettings book = m_settings;
    // Only the copy gets the completed folder; m_settings keeps what the user gave while the make
    // runs.
    book.saveFolder = saveFolderPath(book.saveFolder, toBytes(QDir::homePath()));
    WindowMakeHost host(*this, *m_progressWindow);
    BookBuilder(host, pngFromQtImage).make(book);
    // The box shows the folder the make used, completed, unless the user has typed another one
    // while the make ran.
    if (m_settings.saveFolder == folderGiven)
        m_filesTab->m_saveFolderEdit->setText(toQString(book.saveFolder));
    m_makeButton->setEnabled(true);
    // Must be cleared before close() below, or closeEvent would take the make as still running and
    // ignore the close.
    m_making = false;
    // The flag is reset before closing because the user may still refuse to discard changes and
    // keep the window; left set, it would close the window after the next make.
    if (std::exchange(m_closeAfterMake, false))
        close();
}

void MainWindow::showHelp()
{
    // Created at the first call and kept for later ones.
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    m_helpWindow->showContents();
}

} // namespace scrivlet
