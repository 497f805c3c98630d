// The preview shows the user's files without running them, loads no frame, object or embed and no
// file outside the book's folders, and only a user's click on a web or mail link reaches the desktop.
#include "TempDir.h"
#include "Waiting.h"
#include "ui/PreviewBrowser.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <filesystem>

#include <memory>
#include <optional>

using namespace scrivlet;

namespace {

// The limit for waits that are expected to succeed, such as a load, a script's answer or a click
// reaching the desktop. Reaching it counts as a failure, so a slow machine costs time and not a
// false result.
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
    // The three texts are put in by one arg() call, so a "%1" inside 'body' or 'head' stays as
    // written and is not filled in again. The class 'whole' stretches an element over the entire
    // view, which lets a click in the middle hit it wherever the text would have been laid out.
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
    // QDesktopServices calls the handler by the slot's name, so "open" must keep matching the slot
    // below, and that slot must go on taking a QUrl.
    DesktopHandlers()
    {
        for (const QString& scheme : handledSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // The registrations hold a bare pointer to this object, so they have to go before it does;
    // otherwise a later address would be handed to a destroyed object.
    ~DesktopHandlers() override
    {
        for (const QString& scheme : handledSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // Addresses in order of arrival. Tests compare the whole list, so a link opened twice fails as
    // surely as one not opened.
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Each test writes a page into the book's folder and shows it with showAndWait(), then acts on it
// or waits. What came of it is read from four places: the view's address, the page's title, the
// page's content and the addresses that reached m_desktop. QTest runs init() and cleanup() around
// each data row, so no row sees the files, browser or addresses of another.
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
    void framesObjectsAndEmbedsShowNothing_data();
    void framesObjectsAndEmbedsShowNothing();
    void filesOutsideTheBooksFoldersDoNotLoad_data();
    void filesOutsideTheBooksFoldersDoNotLoad();
    void droppedFileIsNotShown();
    void refreshLeavesThePreviewWhereItIs_data();
    void refreshLeavesThePreviewWhereItIs();

private:
    // The folder's path already ends in '/', so the name is joined to it directly.
    QString pathOf(const QString& name) const { return QString::fromStdString(m_dir->path()) + name; }
    QString placed(QString text) const;
    bool showAndWait(const char* name, const std::string& bytes);
    QVariant evaluate(const QString& script);
    int timesShown(const QString& words);
    bool hoverUntilLink(QPoint spot);
    void clickAt(QPoint spot);
    bool somethingHappens();

    // Named to the browser in init() as the folder it may show files from. Test pages are written
    // here as well.
    std::unique_ptr<test::TempDir> m_dir;     // the book's folder
    std::unique_ptr<test::TempDir> m_outside; // a folder of the user's that is not the book's
    std::unique_ptr<PreviewBrowser> m_browser;
    // Has to exist before a page can send an address out, and to outlive the browser; init() and
    // cleanup() keep that order.
    std::unique_ptr<DesktopHandlers> m_desktop;
    // Null until showAndWait() has run, so somethingHappens() may be called only after it.
    std::unique_ptr<QSignalSpy> m_moves; // the view's moves after the first page was shown
};

// Builds the two folders, the desktop handlers and a visible browser, in that order. The files
// placed here have titles, words and colours that differ from those of the first page, so a test
// can tell from what is shown whether one of them got in.
void PreviewSafetyTest::init()
{
    m_dir = std::make_unique<test::TempDir>();
    m_dir->write("next.htm", "<!DOCTYPE html><title>Next page</title><p>The next page.");
    m_dir->write("other.html", "<!DOCTYPE html><title>Other page</title><p id=\"part\">Another page.");
    m_dir->write("notes.txt", "secret words");
    m_outside = std::make_unique<test::TempDir>();
    m_outside->write("far.txt", "far words");
    m_outside->write("far.htm", "<!DOCTYPE html><title>Far page</title><p>far words");
    // A colour that no unstyled paragraph has, so the computed colour shows whether this style
    // sheet was applied.
    m_outside->write("far.css", "p { color: rgb(1, 2, 3) }");
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QString::fromStdString(m_outside->path() + "far.png")));
    // m_outside is not in the list, and that is what makes its files count as outside the book.
    PreviewBrowser::showFilesIn({QString::fromStdString(m_dir->path())});
    m_desktop = std::make_unique<DesktopHandlers>();
    m_browser = std::make_unique<PreviewBrowser>();
    // With this size the point (200, 150), used by the clicks and the drop, is the middle of the
    // view.
    m_browser->resize(400, 300);
    m_browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_browser.get()));
}

// Takes things down from the user to the used: first the spy on the browser, then the browser,
// then the handlers it may still send an address to, and last the folders its pages came from.
void PreviewSafetyTest::cleanup()
{
    m_moves.reset();
    m_browser.reset();
    m_desktop.reset();
    m_outside.reset();
    m_dir.reset();
}

// Gives 'text' with "{book}" and "{outside}" replaced by the folders' paths, each ending in '/'.
QString PreviewSafetyTest::placed(QString text) const
{
    return text.replace(QStringLiteral("{book}"), QString::fromStdString(m_dir->path()))
        .replace(QStringLiteral("{outside}"), QString::fromStdString(m_outside->path()));
}

// Writes 'bytes' as the file 'name', shows it the way the program does and waits until it is shown.
bool PreviewSafetyTest::showAndWait(const char* name, const std::string& bytes)
{
    m_dir->write(name, bytes);
    // Made before navigate() so that a load which ends quickly is not missed.
    QSignalSpy finished(m_browser.get(), &QWebEngineView::loadFinished);
    m_browser->navigate(pathOf(name));
    // The signal's argument tells whether the load succeeded. After a timeout the list is empty
    // and first() must not be called, which the && sees to; a timeout and a failed load both give
    // false.
    const bool shown = test::waitUntil([&] { return !finished.isEmpty(); }, loadTimeoutMs) && finished.first().first().toBool();
    // Made after the load, so the first page's own change of address is not counted as a move.
    m_moves = std::make_unique<QSignalSpy>(m_browser.get(), &QWebEngineView::urlChanged);
    return shown;
}

// Gives what 'script' gives, run in the program's own world: the page's own scripts are off.
QVariant PreviewSafetyTest::evaluate(const QString& script)
{
    // Empty means no answer yet. A script that gives null or undefined still answers, with an
    // invalid QVariant, so the value alone could not tell the two apart.
    std::optional<QVariant> result;
    m_browser->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                     [&result](const QVariant& value) { result = value; });
    return test::waitUntil([&] { return result.has_value(); }, loadTimeoutMs) ? *result : QVariant(QStringLiteral("<no answer>"));
}

// Gives how often 'words' are found on the page as shown, in every frame of it; -1 without an answer.
int PreviewSafetyTest::timesShown(const QString& words)
{
    std::optional<int> found;
    m_browser->page()->findText(words, {},
                                [&found](const QWebEngineFindTextResult& result) { found = result.numberOfMatches(); });
    // -1 keeps a search that gave no answer apart from one that found nothing, so a test expecting
    // 0 fails when the search itself fails.
    return test::waitUntil([&] { return found.has_value(); }, loadTimeoutMs) ? *found : -1;
}

// Moves the mouse to 'spot' until the page reports a link under it: the page is laid out and a
// click there lands on the link.
bool PreviewSafetyTest::hoverUntilLink(QPoint spot)
{
    // The view passes input on to an inner widget, its focus proxy. Events sent to the view itself
    // would not reach the page.
    QWidget* input = m_browser->focusProxy();
    QSignalSpy hovered(m_browser->page(), &QWebEnginePage::linkHovered);
    return test::waitUntil(
        [&] {
            // A new move is sent on each try, because one that arrives before the page is laid out
            // finds no link and is not repeated by the browser.
            QMouseEvent move(QEvent::MouseMove, spot, input->mapToGlobal(spot), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(input, &move);
            // linkHovered also fires with an empty address when the mouse leaves a link, so the
            // last report is the one that counts.
            return !hovered.isEmpty() && !hovered.last().first().toString().isEmpty();
        },
        loadTimeoutMs);
}

// The page handles the click later, in its own process, so callers have to wait for the effect
// instead of checking straight away.
void PreviewSafetyTest::clickAt(QPoint spot)
{
    QTest::mouseClick(m_browser->focusProxy(), Qt::LeftButton, Qt::NoModifier, spot);
}

// Waits a while for the preview to move, its page to change its title or the desktop to get an
// address. A refused navigation still starts a load that fails, so a started load proves nothing.
bool PreviewSafetyTest::somethingHappens()
{
    // Returns true at the first sign of any of the three. A false result takes the full
    // reactionMs, since only waiting can show that nothing comes.
    return test::waitUntil(
        [&] { return !m_moves->isEmpty() || m_browser->title() != firstTitle || !m_desktop->opened.isEmpty(); }, reactionMs);
}

void PreviewSafetyTest::shownFileRunsNoScript_data()
{
    QTest::addColumn<QString>("body");
    // The request is synchronous (third argument false), so a script that ran would have put
    // "secret words" into the title and the body before the load ended.
    QTest::newRow("a script reads a file beside the page") << QStringLiteral(
        "<p>Words.</p><script>var request = new XMLHttpRequest(); request.open('GET', 'notes.txt', false); request.send();"
        " document.title = request.responseText; document.body.textContent = request.responseText;</script>");
    // "{notes}" is filled in by the test itself, which does not go through placed().
    QTest::newRow("a script reads a file by its full path") << QStringLiteral(
        "<p>Words.</p><script>var request = new XMLHttpRequest(); request.open('GET', 'file://{notes}', false); request.send();"
        " document.title = request.responseText; document.body.textContent = request.responseText;</script>");
    // No missing.png is written, so the picture fails to load and its handler is due. This covers
    // script in an attribute, apart from script elements.
    QTest::newRow("a picture's error handler") << QStringLiteral(
        "<p>Words.</p><img src=\"missing.png\" onerror=\"document.title = 'secret'; document.body.textContent = 'secret'\">");
}

void PreviewSafetyTest::shownFileRunsNoScript()
{
    QFETCH(QString, body);
    // QFETCH made 'body' a local copy, so replace() may change it; rows without "{notes}" pass
    // unchanged.
    QVERIFY(showAndWait("source.html", page(body.replace(QStringLiteral("{notes}"), pathOf("notes.txt")))));

    QCOMPARE(m_browser->title(), firstTitle);
    QString text;
    bool answered = false;
    m_browser->page()->toPlainText([&](const QString& result) {
        text = result;
        answered = true;
    });
    QVERIFY(test::waitUntil([&] { return answered; }, loadTimeoutMs));
    // Each of the scripts would have replaced the whole body, so these words show that the page is
    // intact. They also show that real text came back, without which the next check would pass on
    // an empty answer.
    QVERIFY2(text.contains(QStringLiteral("Words.")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("secret")), qPrintable(text));
    // Checked again after the round trip to the page, which gives a script that started late the
    // time to change the title.
    QCOMPARE(m_browser->title(), firstTitle);
}

// The counterpart of the refusals: a preview that blocked every file would pass those tests but
// fail these rows.
void PreviewSafetyTest::picturesNamedByFileStillShow_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("by a name beside the page") << "dot.png";
    QTest::newRow("by a file: address") << "file://{book}dot.png";
    QTest::newRow("in a folder below the page's") << "pictures/dot.png";
}

void PreviewSafetyTest::picturesNamedByFileStillShow()
{
    QFETCH(QString, source);
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(pathOf("dot.png")));
    // QImage::save() does not create folders, so this one has to be there first.
    QDir().mkpath(pathOf("pictures"));
    QVERIFY(picture.save(pathOf("pictures/dot.png")));
    QVERIFY(showAndWait("picture.htm", page(QStringLiteral("<img src=\"%1\">").arg(placed(source)))));

    // naturalWidth is 0 for a picture that did not load, and 24 is the width of the one saved
    // above, so the file was both read and decoded.
    QCOMPARE(evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt(), 24);
}

void PreviewSafetyTest::onlyWebAndMailLinksReachTheDesktop_data()
{
    // 'toDesktop' and 'shownPage' pick one of three outcomes: the desktop gets the address, the
    // preview moves to a page or, with neither set, nothing happens.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<bool>("toDesktop");
    QTest::addColumn<QString>("shownPage"); // the page shown after the click; empty: the first one stays

    QTest::newRow("http goes to the desktop") << "http://127.0.0.1:9/page.html" << false << true << "";
    QTest::newRow("https goes to the desktop") << "https://example.org/book" << false << true << "";
    QTest::newRow("mailto goes to the desktop") << "mailto:reader@example.org" << false << true << "";
    QTest::newRow("a relative .htm page opens in the preview") << "next.htm" << false << false << "next.htm";
    // The expected page is given without "#part", because the test compares addresses with the
    // mark removed.
    QTest::newRow("a .html page at a mark opens in the preview") << "other.html#part" << false << false << "other.html";
    QTest::newRow("file: to a program is refused") << "file:///bin/sh" << false << false << "";
    QTest::newRow("a page outside the book's folders is refused") << "file://{outside}far.htm" << false << false << "";
    QTest::newRow("a relative text file is refused") << "notes.txt" << false << false << "";
    // If this or the data: address were followed, the title would become "ran", which
    // somethingHappens() notices.
    QTest::newRow("javascript: is refused") << "javascript:document.title='ran'" << false << false << "";
    QTest::newRow("data: is refused") << "data:text/html,<title>ran</title>" << false << false << "";
    QTest::newRow("another program's scheme is refused") << "ssh://127.0.0.1/" << false << false << "";
    // A target of "_blank" asks the browser for a new window instead of moving the page, so the
    // same rules are tried again on that route.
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
    // The address is escaped because it sits inside an attribute: the data: row contains '<' and
    // '>'. The link has the class 'whole', so the middle of the view lies on it.
    QVERIFY(showAndWait(
        "links.htm",
        page(QStringLiteral("<a class=\"whole\" href=\"%1\"%2>The link</a>").arg(placed(address).toHtmlEscaped(), target))));
    const QUrl first = m_browser->url();
    const QPoint middle(200, 150);
    QVERIFY(hoverUntilLink(middle));

    clickAt(middle);

    if (toDesktop) {
        QVERIFY(test::waitUntil([&] { return !m_desktop->opened.isEmpty(); }, loadTimeoutMs));
        // Comparing the whole list shows that the address arrived once and unchanged. These rows
        // have no placeholder, so the raw 'address' is what the page held.
        QCOMPARE(m_desktop->opened, QList<QUrl>{QUrl(address)});
        QCOMPARE(m_browser->url(), first);
    } else if (!shownPage.isEmpty()) {
        const QUrl shown = QUrl::fromLocalFile(pathOf(shownPage));
        // Without the fragment "other.html#part" equals "other.html", so one comparison serves
        // links with and without a mark.
        QVERIFY(test::waitUntil([&] { return m_browser->url().adjusted(QUrl::RemoveFragment) == shown; }, loadTimeoutMs));
        QVERIFY(m_desktop->opened.isEmpty());
    } else {
        // The checks below would pass trivially right after the click, so the time for a reaction
        // has to run out first.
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
    // The browser reports hovering for links but not for buttons, hence the corner link. The point
    // (5, 5) lies inside its 20 by 20 pixels, and the middle clicked next lies outside them, on
    // the button.
    QVERIFY(hoverUntilLink(QPoint(5, 5)));
    const QPoint middle(200, 150);
    clickAt(middle);

    // A form that was sent would move the view to next.htm with the word in its query, which
    // m_moves and the title would both show.
    QVERIFY(!somethingHappens());
    QCOMPARE(m_browser->url(), first);
    QCOMPARE(m_desktop->opened, QList<QUrl>{});
}

void PreviewSafetyTest::framesObjectsAndEmbedsShowNothing_data()
{
    // A row's 'hidden' words must not occur elsewhere in the page's visible text, or the search
    // would find them without any frame.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("hidden"); // words of the file the page tries to show

    QTest::newRow("a frame of a file outside") << "<iframe src=\"file://{outside}far.txt\"></iframe>"
                                               << "far words";
    QTest::newRow("a frame of a page outside") << "<iframe src=\"file://{outside}far.htm\"></iframe>"
                                               << "far words";
    QTest::newRow("a frame of a file beside the page") << "<iframe src=\"notes.txt\"></iframe>"
                                                       << "secret words";
    QTest::newRow("a frame of a page beside") << "<iframe src=\"next.htm\"></iframe>"
                                              << "The next page.";
    QTest::newRow("a frame of a data: page") << "<iframe src=\"data:text/html,<p>framed words</p>\"></iframe>"
                                             << "framed words";
    // The inner frame uses single quotes so that it fits inside the double-quoted srcdoc. The file
    // is thus asked for by a page within the page.
    QTest::newRow("a frame written into the page, framing a file")
        << "<iframe srcdoc=\"<iframe src='file://{outside}far.txt'></iframe>\"></iframe>"
        << "far words";
    QTest::newRow("an object of a file outside") << "<object data=\"file://{outside}far.txt\" type=\"text/plain\"></object>"
                                                 << "far words";
    QTest::newRow("an object of a page beside") << "<object data=\"next.htm\"></object>"
                                                << "The next page.";
    QTest::newRow("an embed of a file outside") << "<embed src=\"file://{outside}far.txt\" type=\"text/plain\">"
                                                << "far words";
    QTest::newRow("an embed of a page beside") << "<embed src=\"next.htm\" type=\"text/html\">"
                                               << "The next page.";
    QFile hostname(QStringLiteral("/etc/hostname"));
    // The row is added only where the file can be read and has a name in it; with an empty name
    // there would be nothing to search for.
    if (hostname.open(QIODevice::ReadOnly)) {
        if (const QString name = QString::fromUtf8(hostname.readAll()).trimmed(); !name.isEmpty())
            QTest::newRow("a frame of a system file") << "<iframe src=\"file:///etc/hostname\"></iframe>" << name;
    }
}

void PreviewSafetyTest::framesObjectsAndEmbedsShowNothing()
{
    QFETCH(QString, body);
    QFETCH(QString, hidden);
    QVERIFY(showAndWait("frames.htm", page(QStringLiteral("<p>Words.</p>") + placed(body))));

    QCOMPARE(timesShown(QStringLiteral("Words.")), 1); // the search sees the page
    // timesShown() searches the frames too, so 0 means that the words are shown nowhere in the
    // page.
    QCOMPARE(timesShown(hidden), 0);
}

void PreviewSafetyTest::filesOutsideTheBooksFoldersDoNotLoad_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("probe");    // a script that tells what the page took in
    QTest::addColumn<QString>("notTaken"); // what it gives when the file was not loaded

    const QString pictureWidth = QStringLiteral("String(document.images[0].naturalWidth)");
    QTest::newRow("a picture outside") << "<img src=\"file://{outside}far.png\">" << pictureWidth << "0";
    // The address climbs to the parent of the book's folder and names the other folder there, so
    // it points at far.png only while the two folders lie side by side.
    QTest::newRow("a picture outside, by ../") << "<img src=\"../{outsideName}/far.png\">" << pictureWidth << "0";
    // The name lies in the book's folder but the file behind it does not, so judging by the name
    // alone would let it in.
    QTest::newRow("a picture beside that links outside") << "<img src=\"linked.png\">" << pictureWidth << "0";
    // far.css would make the paragraph rgb(1, 2, 3); black is what it has without a style sheet.
    QTest::newRow("a style sheet outside") << "<link rel=\"stylesheet\" href=\"file://{outside}far.css\"><p>Styled</p>"
                                           << "getComputedStyle(document.querySelector('p')).color"
                                           << "rgb(0, 0, 0)";
}

void PreviewSafetyTest::filesOutsideTheBooksFoldersDoNotLoad()
{
    QFETCH(QString, body);
    QFETCH(QString, probe);
    QFETCH(QString, notTaken);
    // Made for every row, though one uses it. This form of the call throws if the link cannot be
    // made, so the row cannot pass just because linked.png is absent.
    std::filesystem::create_symlink(m_outside->path() + "far.png", m_dir->path() + "linked.png");
    const QString outsideName = QDir(QString::fromStdString(m_outside->path())).dirName();
    // placed() leaves "{outsideName}" alone, so it can be filled in afterwards with the folder's
    // bare name.
    QVERIFY(showAndWait("outside.htm", page(placed(body).replace(QStringLiteral("{outsideName}"), outsideName))));

    QCOMPARE(evaluate(probe).toString(), notTaken);
}

void PreviewSafetyTest::droppedFileIsNotShown()
{
    QVERIFY(showAndWait("first.htm", page(QStringLiteral("<p>Words.</p>"))));
    const QUrl first = m_browser->url();
    QMimeData files;
    // next.htm is a page that a click on a link does open, so what is refused here is the drop and
    // not the file.
    files.setUrls({QUrl::fromLocalFile(pathOf("next.htm"))});
    const QPoint middle(200, 150);
    QWidget* input = m_browser->focusProxy();
    // Enter, move and drop follow each other as in a real drag, and 'files' has to live through
    // all three, since the events just point to it.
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
    // The same page opens when a link to it is clicked; here nobody clicks, and that alone makes
    // the difference.
    QTest::newRow("to another local page") << "next.htm";
    QTest::newRow("to another program's scheme") << "ssh://127.0.0.1/";
}

void PreviewSafetyTest::refreshLeavesThePreviewWhereItIs()
{
    QFETCH(QString, address);
    // The 0 asks for the move as soon as the page is loaded, well within the time
    // somethingHappens() waits.
    const QString refresh = QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=%1\">").arg(address);
    QVERIFY(showAndWait("refresh.htm", page(QStringLiteral("<p>Words.</p>"), refresh)));
    const QUrl first = m_browser->url();

    QVERIFY(!somethingHappens());
    QCOMPARE(m_browser->url(), first);
    // The title also catches a refresh that ran before the spy was made: the address would then be
    // the new one from the start, but the title would be "Next page".
    QCOMPARE(m_browser->title(), firstTitle);
    QCOMPARE(m_desktop->opened, QList<QUrl>{});
}

// Gives the test a main() with an application object, which its widgets need. The include below is
// required because the Q_OBJECT classes are declared in a .cpp.
QTEST_MAIN(PreviewSafetyTest)
#include "PreviewSafetyTest.moc"
