// Start-up, help and the application's last line of defence against uncaught errors.
#include "DialogDriving.h"
#include "Waiting.h"
#include "WindowsUnderTest.h"
#include "ui/Help.h"
#include "ui/ScrivletApplication.h"
#include "ui/ScrivletWindows.h"
#include "ui/SplashWindow.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace scrivlet;

namespace {

// Receives the URLs that the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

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

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void splashShowsUntilTheFirstSamplePageIsOnShow();
    void otherWindowsStayHiddenUntilUsed();
    void helpNameFollowsTheLanguageTag_data();
    void helpNameFollowsTheLanguageTag();
    void helpOpensThePagesWithoutWaiting();
    void uncaughtErrorIsShownAndTheProgramGoesOn();

private:
    std::unique_ptr<test::OwnTemporaryFolder> m_temporary;
};

void StartupTest::init()
{
    m_temporary = std::make_unique<test::OwnTemporaryFolder>();
}

void StartupTest::cleanup()
{
    m_temporary.reset();
}

void StartupTest::splashShowsUntilTheFirstSamplePageIsOnShow()
{
    ScrivletWindows windows;
    QVERIFY(windows.mainWindow.splash());
    QVERIFY(windows.mainWindow.splash()->isVisible());
    QCOMPARE(windows.mainWindow.splash()->size(), QSize(297, 209));
    QVERIFY2(!windows.mainWindow.splash()->m_picture->pixmap().isNull(), "the splash picture is compiled into the program");
    QSignalSpy shown(&windows.mainWindow, &MainWindow::previewShown);

    windows.show();
    QVERIFY(windows.mainWindow.isMaximized());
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
    QTest::newRow("chinese in other letter case") << "chinese"
                                                  << "ScrivletHelp";
    QTest::newRow("CHINESE") << "CHINESE"
                             << "ScrivletHelp";
}

void StartupTest::helpNameFollowsTheLanguageTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QCOMPARE(helpName(tag), name);
}

void StartupTest::helpOpensThePagesWithoutWaiting()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    ScrivletWindows windows;
    windows.mainWindow.showHelp();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QCOMPARE(catcher.urls.size(), 1);
    QVERIFY(catcher.urls[0].toLocalFile().endsWith(QStringLiteral("/ScrivletHelp/index.html")));
    QVERIFY2(QFile::exists(catcher.urls[0].toLocalFile()), "the help pages lie beside the program");
}

void StartupTest::uncaughtErrorIsShownAndTheProgramGoesOn()
{
    QString shownText;
    QString shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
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
    QEvent next(QEvent::Type(QEvent::User + 1));
    QVERIFY(QCoreApplication::sendEvent(&thrower, &next)); // the program goes on: the next event is handled
}

int main(int argc, char* argv[])
{
    ScrivletApplication app(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StartupTest.moc"
