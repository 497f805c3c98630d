// Start-up, help and the application's last line of defence against uncaught errors.
#include "DialogDriving.h"
#include "Waiting.h"
#include "WindowsUnderTest.h"
#include "ui/Help.h"
#include "ui/HelpWindow.h"
#include "ui/PreviewBrowser.h"
#include "ui/ScrivletApplication.h"
#include "ui/ScrivletWindows.h"
#include "ui/SplashWindow.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <stdexcept>

using namespace scrivlet;

namespace {

// Receives the URLs that the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Stays empty as long as open() is not called, which is what helpOpensInTheProgramsOwnWindow()
    // checks at its end.
    QList<QUrl> urls;

public slots:
    // Has to be a slot, because QDesktopServices::setUrlHandler() is given the method's name as
    // text and calls it through the meta-object.
    void open(const QUrl& url) { urls << url; }
};

// Throws out of its event handler for QEvent::User and treats other types as a plain QObject does,
// so one object can play both the failure and the event after it.
class Thrower : public QObject {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("the disk went away");
        return QObject::event(event);
    }
};

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, and
// again for each row that a _data() slot gives.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void splashShowsUntilTheFirstSamplePageIsOnShow();
    void otherWindowsStayHiddenUntilUsed();
    void helpNameFollowsTheLanguageTag_data();
    void helpNameFollowsTheLanguageTag();
    void helpOpensInTheProgramsOwnWindow();
    void uncaughtErrorIsShownAndTheProgramGoesOn();

private:
    // Held by pointer so that the folder lives for one test and not as long as the test object.
    std::unique_ptr<test::OwnTemporaryFolder> m_temporary;
};

void StartupTest::init()
{
    m_temporary = std::make_unique<test::OwnTemporaryFolder>();
}

void StartupTest::cleanup()
{
    // The folder must go here and not in the next init(): there the new folder would set TMPDIR
    // first, and the old one's destructor would then unset it.
    m_temporary.reset();
}

void StartupTest::splashShowsUntilTheFirstSamplePageIsOnShow()
{
    ScrivletWindows windows;
    QVERIFY(windows.mainWindow.splash());
    QVERIFY(windows.mainWindow.splash()->isVisible());
    QCOMPARE(windows.mainWindow.splash()->size(), QSize(297, 209));
    QVERIFY2(!windows.mainWindow.splash()->m_picture->pixmap().isNull(), "the splash picture is compiled into the program");
    // The spy is in place before show(), so a preview that comes early is counted too.
    QSignalSpy shown(&windows.mainWindow, &MainWindow::previewShown);

    windows.show();
    QVERIFY(windows.mainWindow.isMaximized());
    // The page loads while the event loop runs, so the test waits for the signal, for 20 seconds
    // at most.
    QVERIFY(test::waitUntil([&] { return shown.count() > 0; }, 20000));
    QCOMPARE(windows.mainWindow.splash(), nullptr);
    QCOMPARE(windows.mainWindow.windowTitle(), QStringLiteral("Scrivlet"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Scrivlet"));

    windows.mainWindow.refreshPreview(); // it never comes back
    QCOMPARE(windows.mainWindow.splash(), nullptr);
}

void StartupTest::otherWindowsStayHiddenUntilUsed()
{
    ScrivletWindows windows;
    windows.show();
    QVERIFY(!windows.pictureDialog.isVisible());
    QVERIFY(!windows.htmlDialog.isVisible());
    QVERIFY(!windows.progressWindow.isVisible());
}

void StartupTest::helpNameFollowsTheLanguageTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << "English"
                             << "ScrivletHelp";
    QTest::newRow("Chinese") << "Chinese"
                             << "ScrivletHelpC";
    // The tag is compared letter for letter: only "Chinese" gives the name ending in C, and other
    // spellings fall back to the English help.
    QTest::newRow("chinese in other letter case") << "chinese"
                                                  << "ScrivletHelp";
    QTest::newRow("CHINESE") << "CHINESE"
                             << "ScrivletHelp";
}

void StartupTest::helpNameFollowsTheLanguageTag()
{
    // QFETCH finds a column by the variable's name, so these names must match those given to
    // addColumn().
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QCOMPARE(helpName(tag), name);
}

void StartupTest::helpOpensInTheProgramsOwnWindow()
{
    UrlCatcher catcher;
    // From here on, a file URL given to QDesktopServices::openUrl() lands in the catcher and
    // starts no outside viewer.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    ScrivletWindows windows;
    windows.mainWindow.m_helpButton->click();
    HelpWindow* help = windows.mainWindow.helpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    // Pages load in the background, so the title is polled until it matches; it serves as the sign
    // that the page has arrived.
    const auto titleIs
        = [help](const QString& title) { return test::waitUntil([&] { return help->windowTitle() == title; }, 20000); };
    QVERIFY2(titleIs(QStringLiteral("Scrivlet Help")), qPrintable(help->windowTitle()));
    QVERIFY(help->m_browser->url().toLocalFile().endsWith(QStringLiteral("/ScrivletHelp/index.html")));

    // The first link of the contents page, followed as a reader does with the keyboard.
    help->m_browser->setFocus();
    // The keys go to the focus proxy, the inner widget that takes the browser's keyboard input.
    // Tab moves to the first link and Return follows it.
    QTest::keyClick(help->m_browser->focusProxy(), Qt::Key_Tab);
    QTest::keyClick(help->m_browser->focusProxy(), Qt::Key_Return);
    QVERIFY2(titleIs(QStringLiteral("Getting started - Scrivlet Help")), qPrintable(help->windowTitle()));
    help->m_backButton->click();
    QVERIFY2(titleIs(QStringLiteral("Scrivlet Help")), qPrintable(help->windowTitle()));

    windows.mainWindow.showHelp(); // the same window again
    // Comparing the pointers shows that the second call reused the window and made no new one.
    QCOMPARE(windows.mainWindow.helpWindow(), help);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY2(catcher.urls.isEmpty(), "nothing went to the desktop's viewer");
}

void StartupTest::uncaughtErrorIsShownAndTheProgramGoesOn()
{
    QString shownText;
    QString shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    // Set up before the event is sent, since the message box opens while sendEvent() is still
    // running. The texts are copied out because the box is gone by the time they are compared.
    test::whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        box->accept();
    });
    Thrower thrower;
    QEvent event(QEvent::User);
    QCOMPARE(QCoreApplication::sendEvent(&thrower, &event), false);

    QCOMPARE(shownText, QStringLiteral("the disk went away"));
    QCOMPARE(shownTitle, QStringLiteral("Scrivlet"));
    QCOMPARE(shownIcon, QMessageBox::Critical);
    // Thrower passes this type on to QObject::event(), which hands types from User upwards to
    // customEvent() and returns true.
    QEvent next(QEvent::Type(QEvent::User + 1));
    QVERIFY(QCoreApplication::sendEvent(&thrower, &next)); // the program goes on: the next event is handled
}

int main(int argc, char* argv[])
{
    // Made by hand, where QTEST_MAIN would make a plain QApplication, so that events sent in the
    // tests pass through the program's own application object.
    ScrivletApplication app(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartupTest.moc"
