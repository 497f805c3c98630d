/*
 * Builds the main window, keeps the preview in step with the settings and runs the make.
 * Construction fills the control pointers page by page and then connects them; the first sample
 * page is written when the window is first shown. A finished page load, or a time limit, takes the
 * splash away. While m_making is set, a refresh is put off, a second make is refused and closing
 * is ignored.
 */
#include "TForm1.h"

#include "AppFiles.h"
#include "BookBuilder.h"
#include "FontDialog.h"
#include "Help.h"
#include "LocalText.h"
#include "PathText.h"
#include "PreviewBrowser.h"
#include "ProgressWindow.h"
#include "SamplePage.h"
#include "StringTable.h"
#include "TForm6.h"
#include "WindowMakeHost.h"
#include "WrappingTabWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivlet {

namespace {

constexpr int leftPanelWidth = 218;
const QSize restoredSize(558, 426);
// The splash goes once the first sample page is on show, or after this long whatever happens.
constexpr int splashLimitMs = 5000;

// The page shown in place of the sample when there is none to show.
QString explanationPage(const std::string& reason)
{
    // The reason is escaped so that a < or & in it shows as written instead of being read as
    // markup.
    return QStringLiteral("<html><body><h3>No preview</h3><p>%1</p></body></html>").arg(toQString(reason).toHtmlEscaped());
}

} // namespace

TForm1::TForm1(bool withSplash, QWidget* parent) : QMainWindow(parent)
{
    FormCreate(withSplash);
}

// The splash has no parent, so Qt would not delete it along with this window. If closeSplash has
// already run, the pointer is null and this does nothing.
TForm1::~TForm1()
{
    delete m_splash;
}

void TForm1::FormCreate(bool withSplash)
{
    if (withSplash) {
        m_splash = new TForm6;
        m_splash->show();
        m_splash->repaint();
        // Building the pages below keeps the event loop waiting, so the splash gets its chance to
        // appear here. User input is left out, because the controls it might reach do not exist
        // yet.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QTimer::singleShot(splashLimitMs, this, &TForm1::closeSplash);
    }

    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPixelSize(12);
    windowFont.setBold(true);
    setFont(windowFont);

    FontDialog1 = new FontDialog(this);
    // The create functions set the members for the controls, such as Edit1 and ListBox2. They must
    // all run before the connect functions below, which use those pointers.
    PageControl1 = new WrappingTabWidget;
    PageControl1->addTab(createFilesPage(), tr("Files"));
    PageControl1->addTab(createStylesPage(), tr("Styles"));
    PageControl1->addTab(createAdditionPage(), tr("Addition"));
    PageControl1->addTab(createOptionsPage(), tr("intelligent"));
    PageControl1->setFixedWidth(leftPanelWidth);

    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PageControl1);
    layout->addWidget(createPreviewSide(), 1);
    setCentralWidget(central);

    connectFilesPage();
    connectStylesPage();
    connectAdditionPage();
    connectOptionsPage();

    resize(restoredSize);
    // The size has to be set before this, as rect() supplies the half width and height: 558 by 426
    // has its centre at 278,212. The available geometry leaves out areas such as a task bar.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowTitle(tableText(StringKey::ProductName));
}

QWidget* TForm1::createPreviewSide()
{
    auto flatButton = [this](const QString& text, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton;
        button->setText(text);
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        return button;
    };

    SpeedButton15 = flatButton(tr("Refresh"), QStyle::SP_BrowserReload);
    StaticText4 = new QLabel;
    QFont statusFont(QStringLiteral("Comic Sans MS"));
    statusFont.setPixelSize(13);
    StaticText4->setFont(statusFont);
    StaticText4->setStyleSheet(QStringLiteral("color: blue"));
    StaticText4->setTextInteractionFlags(Qt::TextSelectableByMouse);
    StaticText4->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long path must not widen the window
    auto* topBar = new QHBoxLayout;
    topBar->addWidget(SpeedButton15);
    topBar->addWidget(StaticText4, 1);

    PreviewPane = new PreviewBrowser;
    PreviewPane->setMinimumSize(120, 120);

    SpeedButton13 = flatButton(tr("Make"), QStyle::SP_DialogSaveButton);
    QFont makeFont = SpeedButton13->font();
    makeFont.setBold(true);
    makeFont.setUnderline(true);
    SpeedButton13->setFont(makeFont);
    SpeedButton13->setStyleSheet(QStringLiteral("color: navy"));
    SpeedButton12 = flatButton(tr("Exit"), QStyle::SP_DialogCloseButton);
    SpeedButton11 = flatButton(tr("Help"), QStyle::SP_DialogHelpButton);
    auto* bottomBar = new QHBoxLayout;
    for (QToolButton* button : {SpeedButton13, SpeedButton12, SpeedButton11})
        bottomBar->addWidget(button);
    bottomBar->addStretch(1);

    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(topBar);
    column->addWidget(PreviewPane, 1);
    column->addLayout(bottomBar);

    connect(SpeedButton15, &QToolButton::clicked, this, &TForm1::SpeedButton15Click);
    connect(SpeedButton13, &QToolButton::clicked, this, &TForm1::SpeedButton13Click);
    connect(SpeedButton12, &QToolButton::clicked, this, &TForm1::SpeedButton12Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TForm1::SpeedButton11Click);
    // The handler ignores whether the load worked, so a failed page also removes the splash. It
    // runs for any page sent to the pane, including a source file opened from the "Files" list.
    connect(PreviewPane, &QWebEngineView::loadFinished, this, [this] {
        closeSplash();
        emit previewShown();
    });
    return side;
}

// Must be called before the "Addition" buttons are used, as their handlers expect the dialogs to
// be there. Until a progress window is given, Make does nothing. The pointers are kept without
// taking ownership.
void TForm1::attachWindows(TForm2* pictureDialog, TForm3* htmlDialog, ProgressWindow* progressWindow)
{
    m_pictureDialog = pictureDialog;
    m_htmlDialog = htmlDialog;
    m_progressWindow = progressWindow;
}

// Qt sends a show event again when a hidden window returns; the flag keeps FormShow to the first
// one.
void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    refreshPreview();
    setWindowTitle(tableText(StringKey::ProductName));
    QApplication::setApplicationDisplayName(tableText(StringKey::ProductName));
}

// Reached from both the timer and finished loads. Clearing m_splash makes the later calls return
// at once, and deleteLater lets events still under way for the splash finish first.
void TForm1::closeSplash()
{
    if (!m_splash)
        return;
    m_splash->close();
    m_splash->deleteLater();
    m_splash = nullptr;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The make under way still needs this window: it is its messages' owner.
    if (m_making)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

void TForm1::refreshPreview()
{
    if (m_making) {
        // The make reads the shared page title between its steps: no sample may be made meanwhile.
        m_refreshWaiting = true;
        return;
    }
    const SamplePage sample = writeSamplePage(m_settings, toBytes(appFilePath(QStringLiteral("Preview.txt"))));
    // Either way the pane gets a page, the status line goes back to the support text and
    // previewRefreshed is emitted; the signal does not tell success from failure.
    if (sample.error.empty()) {
        QHash<QString, QString> pictures; // as in a book, the later of two namesakes wins
        // The key is the bare file name and the value the full path: C:/a/logo.png is stored under
        // "logo.png". The map is handed over before navigate, so it is in place when the page asks
        // for its pictures.
        for (const PictureInclude& picture : m_settings.pictureIncludes)
            pictures.insert(toQString(std::string(fileNamePart(picture.path))), toQString(picture.path));
        PreviewBrowser::showPicturesOf(toQString(std::string(folderPart(sample.path))), pictures);
        PreviewPane->navigate(toQString(sample.path));
    } else {
        PreviewPane->setHtml(explanationPage(sample.error));
    }
    StaticText4->setText(tableText(StringKey::SupportLine));
    emit previewRefreshed();
}

void TForm1::SpeedButton15Click()
{
    refreshPreview();
}

void TForm1::SpeedButton13Click()
{
    if (m_making || !m_progressWindow)
        return;
    m_making = true;
    SpeedButton13->setEnabled(false);
    // The make works on the settings as they stand now; input meanwhile cannot disturb it.
    BookSettings book = m_settings;
    WindowMakeHost host(*this, *m_progressWindow);
    BookBuilder(host).make(book);
    // The make gets a copy it may change, so its save folder is shown here. The text box's handler
    // then stores that folder in m_settings; the other settings are not copied back.
    Edit1->setText(toQString(book.saveFolder));
    SpeedButton13->setEnabled(true);
    m_making = false;
    // This has to follow the reset of m_making, or refreshPreview would only set the waiting flag
    // again. However many refreshes were asked for during the make, one is done now.
    if (std::exchange(m_refreshWaiting, false))
        refreshPreview();
}

// Goes through closeEvent, so Exit has no effect during a make either.
void TForm1::SpeedButton12Click()
{
    close();
}

void TForm1::SpeedButton11Click()
{
    openHelp();
}

} // namespace scrivlet
