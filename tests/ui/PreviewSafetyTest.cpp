// The preview shows the user's files without running them, and only a user's click on a web or
// mail link reaches the desktop.
#include "TempDir.h"
#include "Waiting.h"
#include "ui/PreviewBrowser.h"

#include <QDesktopServices>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>
#include <optional>

using namespace scrivlet;

namespace {

constexpr int loadTimeoutMs = 20000;
// How long a refused navigation is given to show itself; a followed one shows within milliseconds.
constexpr int reactionMs = 2000;

// Every scheme a test page links to: a link that reaches the desktop lands here, not in a real program.
const QStringList handledSchemes{QStringLiteral("http"), QStringLiteral("https"),      QStringLiteral("mailto"),
                                 QStringLiteral("file"), QStringLiteral("javascript"), QStringLiteral("data"),
                                 QStringLiteral("ssh")};

// The page shown first in every test; its title tells whether it is still on show.
const QString firstTitle = QStringLiteral("As written");

// A page titled 'firstTitle' whose body is 'body', with 'head' added to its head.
std::string page(const QString& body, const QString& head = {})
{
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>%2"
                          "<style>html, body { margin: 0; height: 100%; }"
                          " .whole { position: fixed; inset: 0; display: block; }</style></head>\n"
                          "<body>%3</body></html>\n")
        .arg(firstTitle, head, body)
        .toStdString();
}

} // namespace

// Stands in for the desktop's handlers: keeps every address handed to them.
class DesktopHandlers : public QObject {
    Q_OBJECT
public:
    DesktopHandlers()
    {
        for (const QString& scheme : handledSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopHandlers() override
    {
        for (const QString& scheme : handledSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class PreviewSafetyTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shownFileRunsNoScript_data();
    void shownFileRunsNoScript();
    void picturesNamedByFileStillShow_data();
    void picturesNamedByFileStillShow();
    void onlyWebAndMailLinksReachTheDesktop_data();
    void onlyWebAndMailLinksReachTheDesktop();
    void formIsNotSent();
    void framesOfThePageStillShow();
    void droppedFileIsNotShown();
    void refreshLeavesThePreviewWhereItIs_data();
    void refreshLeavesThePreviewWhereItIs();

private:
    QString pathOf(const QString& name) const { return QString::fromStdString(m_dir->path()) + name; }
    bool showAndWait(const char* name, const std::string& bytes);
    bool hoverUntilLink(QPoint spot);
    void clickAt(QPoint spot);
    bool somethingHappens();

    std::unique_ptr<test::TempDir> m_dir;
    std::unique_ptr<PreviewBrowser> m_browser;
    std::unique_ptr<DesktopHandlers> m_desktop;
    std::unique_ptr<QSignalSpy> m_moves; // the view's moves after the first page was shown
};

void PreviewSafetyTest::init()
{
    m_dir = std::make_unique<test::TempDir>();
    m_dir->write("next.htm", "<!DOCTYPE html><title>Next page</title><p>The next page.");
    m_dir->write("other.html", "<!DOCTYPE html><title>Other page</title><p id=\"part\">Another page.");
    m_dir->write("notes.txt", "secret words");
    m_desktop = std::make_unique<DesktopHandlers>();
    m_browser = std::make_unique<PreviewBrowser>();
    m_browser->resize(400, 300);
    m_browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_browser.get()));
}

void PreviewSafetyTest::cleanup()
{
    m_moves.reset();
    m_browser.reset();
    m_desktop.reset();
    m_dir.reset();
}

// Writes 'bytes' as the file 'name', shows it the way the program does and waits until it is shown.
bool PreviewSafetyTest::showAndWait(const char* name, const std::string& bytes)
{
    m_dir->write(name, bytes);
    QSignalSpy finished(m_browser.get(), &QWebEngineView::loadFinished);
    m_browser->navigate(pathOf(name));
    const bool shown = test::waitUntil([&] { return !finished.isEmpty(); }, loadTimeoutMs) && finished.first().first().toBool();
    m_moves = std::make_unique<QSignalSpy>(m_browser.get(), &QWebEngineView::urlChanged);
    return shown;
}

// Moves the mouse to 'spot' until the page reports a link under it: the page is laid out and a
// click there lands on the link.
bool PreviewSafetyTest::hoverUntilLink(QPoint spot)
{
    QWidget* input = m_browser->focusProxy();
    QSignalSpy hovered(m_browser->page(), &QWebEnginePage::linkHovered);
    return test::waitUntil(
        [&] {
            QMouseEvent move(QEvent::MouseMove, spot, input->mapToGlobal(spot), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(input, &move);
            return !hovered.isEmpty() && !hovered.last().first().toString().isEmpty();
        },
        loadTimeoutMs);
}

void PreviewSafetyTest::clickAt(QPoint spot)
{
    QTest::mouseClick(m_browser->focusProxy(), Qt::LeftButton, Qt::NoModifier, spot);
}

// Waits a while for the preview to move, its page to change its title or the desktop to get an
// address. A refused navigation still starts a load that fails, so a started load proves nothing.
bool PreviewSafetyTest::somethingHappens()
{
    return test::waitUntil(
        [&] { return !m_moves->isEmpty() || m_browser->title() != firstTitle || !m_desktop->opened.isEmpty(); }, reactionMs);
}

void PreviewSafetyTest::shownFileRunsNoScript_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("a script reads a file beside the page") << QStringLiteral(
        "<p>Words.</p><script>var request = new XMLHttpRequest(); request.open('GET', 'notes.txt', false); request.send();"
        " document.title = request.responseText; document.body.textContent = request.responseText;</script>");
    QTest::newRow("a script reads a file by its full path") << QStringLiteral(
        "<p>Words.</p><script>var request = new XMLHttpRequest(); request.open('GET', 'file://{notes}', false); request.send();"
        " document.title = request.responseText; document.body.textContent = request.responseText;</script>");
    QTest::newRow("a picture's error handler") << QStringLiteral(
        "<p>Words.</p><img src=\"missing.png\" onerror=\"document.title = 'secret'; document.body.textContent = 'secret'\">");
}

void PreviewSafetyTest::shownFileRunsNoScript()
{
    QFETCH(QString, body);
    QVERIFY(showAndWait("source.html", page(body.replace(QStringLiteral("{notes}"), pathOf("notes.txt")))));

    QCOMPARE(m_browser->title(), firstTitle);
    QString text;
    bool answered = false;
    m_browser->page()->toPlainText([&](const QString& result) {
        text = result;
        answered = true;
    });
    QVERIFY(test::waitUntil([&] { return answered; }, loadTimeoutMs));
    QVERIFY2(text.contains(QStringLiteral("Words.")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("secret")), qPrintable(text));
    QCOMPARE(m_browser->title(), firstTitle);
}

void PreviewSafetyTest::picturesNamedByFileStillShow_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("by a name beside the page") << "dot.png";
    QTest::newRow("by a file: address") << "file://{dot}";
}

void PreviewSafetyTest::picturesNamedByFileStillShow()
{
    QFETCH(QString, source);
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(pathOf("dot.png")));
    QVERIFY(showAndWait(
        "picture.htm", page(QStringLiteral("<img src=\"%1\">").arg(source.replace(QStringLiteral("{dot}"), pathOf("dot.png"))))));

    // The page's own scripts are off; the program's run in a world of their own.
    std::optional<QVariant> width;
    m_browser->page()->runJavaScript(QStringLiteral("document.images[0].naturalWidth"), QWebEngineScript::ApplicationWorld,
                                     [&width](const QVariant& result) { width = result; });
    QVERIFY(test::waitUntil([&] { return width.has_value(); }, loadTimeoutMs));
    QCOMPARE(width->toInt(), 24);
}

void PreviewSafetyTest::onlyWebAndMailLinksReachTheDesktop_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<bool>("toDesktop");
    QTest::addColumn<QString>("shownPage"); // the page shown after the click; empty: the first one stays

    QTest::newRow("http goes to the desktop") << "http://127.0.0.1:9/page.html" << false << true << "";
    QTest::newRow("https goes to the desktop") << "https://example.org/book" << false << true << "";
    QTest::newRow("mailto goes to the desktop") << "mailto:reader@example.org" << false << true << "";
    QTest::newRow("a relative .htm page opens in the preview") << "next.htm" << false << false << "next.htm";
    QTest::newRow("a .html page at a mark opens in the preview") << "other.html#part" << false << false << "other.html";
    QTest::newRow("file: to a program is refused") << "file:///bin/sh" << false << false << "";
    QTest::newRow("a relative text file is refused") << "notes.txt" << false << false << "";
    QTest::newRow("javascript: is refused") << "javascript:document.title='ran'" << false << false << "";
    QTest::newRow("data: is refused") << "data:text/html,<title>ran</title>" << false << false << "";
    QTest::newRow("another program's scheme is refused") << "ssh://127.0.0.1/" << false << false << "";
    QTest::newRow("new window: http goes to the desktop") << "http://127.0.0.1:9/page.html" << true << true << "";
    QTest::newRow("new window: a relative page opens in the preview") << "next.htm" << true << false << "next.htm";
    QTest::newRow("new window: file: to a program is refused") << "file:///bin/sh" << true << false << "";
}

void PreviewSafetyTest::onlyWebAndMailLinksReachTheDesktop()
{
    QFETCH(QString, address);
    QFETCH(bool, newWindow);
    QFETCH(bool, toDesktop);
    QFETCH(QString, shownPage);
    const QString target = newWindow ? QStringLiteral(" target=\"_blank\"") : QString();
    QVERIFY(showAndWait(
        "links.htm", page(QStringLiteral("<a class=\"whole\" href=\"%1\"%2>The link</a>").arg(address.toHtmlEscaped(), target))));
    const QUrl first = m_browser->url();
    const QPoint middle(200, 150);
    QVERIFY(hoverUntilLink(middle));

    clickAt(middle);

    if (toDesktop) {
        QVERIFY(test::waitUntil([&] { return !m_desktop->opened.isEmpty(); }, loadTimeoutMs));
        QCOMPARE(m_desktop->opened, QList<QUrl>{QUrl(address)});
        QCOMPARE(m_browser->url(), first);
    } else if (!shownPage.isEmpty()) {
        const QUrl shown = QUrl::fromLocalFile(pathOf(shownPage));
        QVERIFY(test::waitUntil([&] { return m_browser->url().adjusted(QUrl::RemoveFragment) == shown; }, loadTimeoutMs));
        QVERIFY(m_desktop->opened.isEmpty());
    } else {
        QVERIFY(!somethingHappens());
        QCOMPARE(m_browser->url(), first);
        QCOMPARE(m_browser->title(), firstTitle);
        QCOMPARE(m_desktop->opened, QList<QUrl>{});
    }
}

void PreviewSafetyTest::formIsNotSent()
{
    // A corner link to hover shows that the page is laid out; the button under the rest is clicked.
    QVERIFY(showAndWait("form.htm",
                        page(QStringLiteral("<form action=\"next.htm\"><input name=\"word\" value=\"secret\">"
                                            "<button class=\"whole\" type=\"submit\">Send</button></form>"
                                            "<a href=\"next.htm\" style=\"position: fixed; left: 0; top: 0;"
                                            " width: 20px; height: 20px; z-index: 1\">.</a>"))));
    const QUrl first = m_browser->url();
    QVERIFY(hoverUntilLink(QPoint(5, 5)));
    const QPoint middle(200, 150);
    clickAt(middle);

    QVERIFY(!somethingHappens());
    QCOMPARE(m_browser->url(), first);
    QCOMPARE(m_desktop->opened, QList<QUrl>{});
}

void PreviewSafetyTest::framesOfThePageStillShow()
{
    QVERIFY(showAndWait("frames.htm", page(QStringLiteral("<iframe src=\"next.htm\"></iframe>"))));

    std::optional<QVariant> title;
    m_browser->page()->runJavaScript(QStringLiteral("document.querySelector('iframe').contentDocument.title"),
                                     QWebEngineScript::ApplicationWorld, [&title](const QVariant& result) { title = result; });
    QVERIFY(test::waitUntil([&] { return title.has_value(); }, loadTimeoutMs));
    QCOMPARE(title->toString(), QStringLiteral("Next page"));
}

void PreviewSafetyTest::droppedFileIsNotShown()
{
    QVERIFY(showAndWait("first.htm", page(QStringLiteral("<p>Words.</p>"))));
    const QUrl first = m_browser->url();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(pathOf("next.htm"))});
    const QPoint middle(200, 150);
    QWidget* input = m_browser->focusProxy();
    QDragEnterEvent enter(middle, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &enter);
    QDragMoveEvent move(middle, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &move);
    QDropEvent drop(middle, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &drop);

    QVERIFY(!somethingHappens());
    QCOMPARE(m_browser->url(), first);
}

void PreviewSafetyTest::refreshLeavesThePreviewWhereItIs_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("to a loopback address with nothing listening") << "http://127.0.0.1:9/";
    QTest::newRow("to another local page") << "next.htm";
    QTest::newRow("to another program's scheme") << "ssh://127.0.0.1/";
}

void PreviewSafetyTest::refreshLeavesThePreviewWhereItIs()
{
    QFETCH(QString, address);
    const QString refresh = QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=%1\">").arg(address);
    QVERIFY(showAndWait("refresh.htm", page(QStringLiteral("<p>Words.</p>"), refresh)));
    const QUrl first = m_browser->url();

    QVERIFY(!somethingHappens());
    QCOMPARE(m_browser->url(), first);
    QCOMPARE(m_browser->title(), firstTitle);
    QCOMPARE(m_desktop->opened, QList<QUrl>{});
}

QTEST_MAIN(PreviewSafetyTest)
#include "PreviewSafetyTest.moc"
