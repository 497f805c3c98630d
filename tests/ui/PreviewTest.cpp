// The preview: the sample page written through the book's own conversion, and source files shown on a click.
#include "DialogDriving.h"
#include "TempDir.h"
#include "Waiting.h"
#include "WindowsUnderTest.h"
#include "builder/StringTable.h"
#include "engine/PageRenderer.h"
#include "engine/TextNormaliser.h"
#include "ui/AppFiles.h"
#include "ui/HtmlBlockDialog.h"
#include "ui/MainWindow.h"
#include "ui/PictureDialog.h"
#include "ui/PreviewBrowser.h"
#include "ui/ProgressWindow.h"
#include "ui/SourceList.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>
#include <unistd.h>

using namespace scrivlet;

namespace {

// The limit for waiting on the browser. It is reached only when something fails, so it can be long
// without slowing a passing test.
constexpr int loadTimeoutMs = 20000;

// Gives the text the browser shows now.
QString shownText(PreviewBrowser* browser)
{
    QString text;
    // A flag of its own, because a page without text answers with an empty string and 'text' would
    // look the same as before the answer.
    bool done = false;
    browser->page()->toPlainText([&](const QString& result) {
        text = result;
        done = true;
    });
    if (!test::waitUntil([&] { return done; }, loadTimeoutMs))
        return QStringLiteral("<the browser gave no text>");
    return text;
}

// What the sample becomes with 'settings', computed straight from the engine.
std::string expectedSamplePage(const BookSettings& settings)
{
    // The sample's bytes go through the same two engine steps as a source, preparing and
    // rendering, with no window involved. A difference from the written page therefore points to
    // what the window did with the settings or the file.
    QFile sample(appFilePath(QStringLiteral("Preview.txt")));
    if (!sample.open(QIODevice::ReadOnly))
        return "<no sample>";
    const PreparedSource prepared = prepareSourceBytes(settings, sample.readAll().toStdString(), "Preview.txt");
    return renderPage(settings, prepared.result.title, prepared.text, prepared.result.kind);
}

// The page that a make with 'settings' writes for the source at 'path', computed straight from the engine.
std::string expectedSourcePage(const BookSettings& settings, const std::string& path)
{
    // Unlike the sample, the source is read by the engine itself from its path.
    const PreparedSource prepared = prepareSource(settings, path);
    return renderPage(settings, prepared.result.title, prepared.text, prepared.result.kind);
}

} // namespace

// The tests work the main window through its own boxes, lists and buttons, then compare the page
// it wrote with one computed from the engine under the same settings. The page file, the view's
// address and the status line are checked right after an action in several tests, so the window
// must set them before it returns. What the browser displays comes later and has to be waited for,
// through previewShown or by asking again.
class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refreshWritesTheSamplePageAndShowsIt();
    void optionsChangeTheSampleAsTheyChangeABook_data();
    void optionsChangeTheSampleAsTheyChangeABook();
    void rewrittenPageIsShownFresh();
    void clickedSourceIsShownUntilTheNextRefresh();
    void clickWithViewClearedChangesNothing();
    void sourceReachedWithTheKeyboardIsShownAsAClickedOne_data();
    void sourceReachedWithTheKeyboardIsShownAsAClickedOne();
    void sourceShownAsItsPageFollowsTheOptions();
    void sourceThatMakesNoPageIsExplainedAsItsPage();
    void missingSampleIsExplainedAndTheProgramGoesOn();
    void samplePageShowsTheBooksPictures();

private:
    // The folder carries the user's id: for user 1000 the sample page is
    // "scrivlet-1000/TempHtml.htm" below the test's own folder.
    std::string temporaryFile(const char* name) const
    {
        return m_windows->dir.path() + "scrivlet-" + std::to_string(::getuid()) + "/" + name;
    }
    // 'count' is the total since the spy was made, not the number still to come, so a second wait
    // on the same spy asks for 2.
    bool waitForShown(QSignalSpy& shown, int count = 1)
    {
        return test::waitUntil([&] { return shown.count() >= count; }, loadTimeoutMs);
    }
    void addSource(const std::string& name, const std::string& bytes);

    // Made anew for each test, so options ticked and sources added in one do not carry over to the
    // next.
    std::unique_ptr<test::WindowsUnderTest> m_windows;
};

void PreviewTest::initTestCase()
{
    // A native file dialog is not made of Qt widgets, so the tests could not find it or fill it
    // in.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void PreviewTest::init()
{
    m_windows = std::make_unique<test::WindowsUnderTest>();
}

void PreviewTest::cleanup()
{
    m_windows.reset();
}

void PreviewTest::addSource(const std::string& name, const std::string& bytes)
{
    m_windows->dir.write(name, bytes);
    // The answer is arranged before the click, because the dialog opens during the click and would
    // otherwise wait for a user.
    test::whenFileDialogOpens({QString::fromStdString(m_windows->dir.path() + name)});
    m_windows->mainWindow.filesTab().m_addSourcesButton->click();
}

void PreviewTest::refreshWritesTheSamplePageAndShowsIt()
{
    // The spy has to be there before the refresh, or an early signal would be lost and the wait
    // below would run out.
    QSignalSpy shown(&m_windows->mainWindow, &MainWindow::previewShown);
    m_windows->mainWindow.refreshPreview();

    // Compared without waiting: the page must be on disk by the time refreshPreview() returns.
    QCOMPARE(test::readBytes(temporaryFile("TempHtml.htm")), expectedSamplePage(m_windows->mainWindow.settings()));
    QVERIFY(test::exists(temporaryFile("TempText.Tmp")));
    QVERIFY(waitForShown(shown));
    QCOMPARE(m_windows->mainWindow.m_preview->url(), QUrl::fromLocalFile(QString::fromStdString(temporaryFile("TempHtml.htm"))));
    // The status line tells what is on show: this fixed line stands for the sample, while a source
    // shows its path.
    QCOMPARE(m_windows->mainWindow.m_statusLabel->text(), QString::fromLatin1(loadString(StringKey::SupportLine).data()));
    QVERIFY(!shownText(m_windows->mainWindow.m_preview).isEmpty());
}

void PreviewTest::optionsChangeTheSampleAsTheyChangeABook_data()
{
    // Counts from 1, so the test takes boxes[box - 1]; row 3 is m_dropRepeatsBox.
    QTest::addColumn<int>("box");
    QTest::newRow("Do not realignment.") << 1;
    QTest::newRow("Delete from text after get Title.") << 2;
    QTest::newRow("ignore character.if it more than:") << 3;
}

void PreviewTest::optionsChangeTheSampleAsTheyChangeABook()
{
    QFETCH(int, box);
    QCheckBox* boxes[] = {m_windows->mainWindow.cleanupTab().m_noRealignBox, m_windows->mainWindow.cleanupTab().m_cutTitleBox,
                          m_windows->mainWindow.cleanupTab().m_dropRepeatsBox};
    // Computed before the click, while the settings still hold the old value.
    const std::string before = expectedSamplePage(m_windows->mainWindow.settings());
    // The click alone has to update the settings and rewrite the page; no refresh is asked for.
    boxes[box - 1]->click();

    const std::string after = test::readBytes(temporaryFile("TempHtml.htm"));
    QCOMPARE(after, expectedSamplePage(m_windows->mainWindow.settings()));
    // Were the sample to hold nothing the option acts on, the comparison above would pass even
    // with the option ignored.
    QVERIFY2(after != before, "the sample text should show what the option does");
}

// Both pages are written to the same address, so a browser that reused what it had loaded would go
// on showing the old text.
void PreviewTest::rewrittenPageIsShownFresh()
{
    QSignalSpy shown(&m_windows->mainWindow, &MainWindow::previewShown);
    m_windows->mainWindow.refreshPreview();
    // The first text has to be read after its page is shown and before the click overwrites the
    // file.
    QVERIFY(waitForShown(shown, 1));
    const QString first = shownText(m_windows->mainWindow.m_preview);

    m_windows->mainWindow.cleanupTab().m_cutTitleBox->click(); // the title line leaves the text
    QVERIFY(waitForShown(shown, 2));
    const QString second = shownText(m_windows->mainWindow.m_preview);
    QVERIFY2(first != second, "the browser showed the page it had before");
    // Taking out the title line can only shorten the text, so the second page must be the smaller
    // one.
    QCOMPARE(second.size() < first.size(), true);
}

void PreviewTest::clickedSourceIsShownUntilTheNextRefresh()
{
    addSource("story.txt", "A story\r\nwith words");
    const QString path = QString::fromStdString(m_windows->dir.path() + "story.txt");
    QSignalSpy shown(&m_windows->mainWindow, &MainWindow::previewShown);

    m_windows->mainWindow.filesTab().m_sourceList->setCurrentRow(0);
    // Setting the row from code shows nothing by itself, so the slot for a click is called
    // directly.
    m_windows->mainWindow.filesTab().showSelectedSource();
    QVERIFY(waitForShown(shown));
    // The view is on the source file itself here, not on a page made from it.
    QCOMPARE(m_windows->mainWindow.m_preview->url(), QUrl::fromLocalFile(path));
    QCOMPARE(m_windows->mainWindow.m_statusLabel->text(), path);
    QVERIFY(shownText(m_windows->mainWindow.m_preview).contains(QStringLiteral("with words")));

    // Any change of an option refreshes the preview, and with "as page" not ticked that brings the
    // sample back in place of the source.
    m_windows->mainWindow.cleanupTab().m_noRealignBox->click();
    QCOMPARE(m_windows->mainWindow.m_preview->url(), QUrl::fromLocalFile(QString::fromStdString(temporaryFile("TempHtml.htm"))));
    QCOMPARE(m_windows->mainWindow.m_statusLabel->text(), QString::fromLatin1(loadString(StringKey::SupportLine).data()));
}

void PreviewTest::clickWithViewClearedChangesNothing()
{
    addSource("story.txt", "A story");
    m_windows->mainWindow.refreshPreview();
    const QUrl before = m_windows->mainWindow.m_preview->url();
    m_windows->mainWindow.filesTab().m_viewCheckBox->click();
    // Makes sure that the click cleared the box; if View had been off at the start, the click
    // would have turned it on.
    QVERIFY(!m_windows->mainWindow.settings().previewOnSelect);

    m_windows->mainWindow.filesTab().m_sourceList->setCurrentRow(0);
    m_windows->mainWindow.filesTab().showSelectedSource();

    // Showing a source changes the address at once, so an unchanged address right after the call
    // means that nothing was shown.
    QCOMPARE(m_windows->mainWindow.m_preview->url(), before);
    QCOMPARE(m_windows->mainWindow.m_statusLabel->text(), QString::fromLatin1(loadString(StringKey::SupportLine).data()));
}

void PreviewTest::sourceReachedWithTheKeyboardIsShownAsAClickedOne_data()
{
    QTest::addColumn<bool>("view");
    // Holds the key and its modifiers in one number, as toCombined() packs them; the test takes
    // them apart again.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shown");
    QTest::newRow("nominal: Down with View ticked") << true << int(Qt::Key_Down) << true;
    // There are two sources, so End lands on the second one just as Down does, and both rows can
    // expect the same file.
    QTest::newRow("nominal: End with View ticked") << true << int(Qt::Key_End) << true;
    QTest::newRow("View cleared: Down shows nothing") << false << int(Qt::Key_Down) << false;
    QTest::newRow("a key that moves nothing shows nothing") << true << int(Qt::Key_Shift) << false;
    QTest::newRow("Shift+Down selects a second line and shows it")
        << true << (Qt::Key_Down | Qt::ShiftModifier).toCombined() << true;
}

void PreviewTest::sourceReachedWithTheKeyboardIsShownAsAClickedOne()
{
    QFETCH(bool, view);
    QFETCH(int, key);
    QFETCH(bool, shown);
    addSource("first.txt", "First");
    addSource("second.txt", "Second\r\nstory");
    FilesTab& files = m_windows->mainWindow.filesTab();
    if (!view)
        files.m_viewCheckBox->click();
    files.m_sourceList->setCurrentRow(0); // set by the program: not shown
    // Puts the sample on show first, which gives the rows that expect no change a known address to
    // compare with.
    m_windows->mainWindow.refreshPreview();
    const QUrl sample = m_windows->mainWindow.m_preview->url();

    // For Shift+Down the first part gives Key_Down and the second gives the Shift modifier; for a
    // plain key the second part is empty.
    QTest::keyClick(files.m_sourceList, Qt::Key(key & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));

    const QString second = QString::fromStdString(m_windows->dir.path() + "second.txt");
    if (!shown) {
        QCOMPARE(m_windows->mainWindow.m_preview->url(), sample);
        QCOMPARE(m_windows->mainWindow.m_statusLabel->text(), QString::fromLatin1(loadString(StringKey::SupportLine).data()));
        return;
    }
    QCOMPARE(files.m_sourceList->currentRow(), 1);
    QCOMPARE(m_windows->mainWindow.m_preview->url(), QUrl::fromLocalFile(second));
    QCOMPARE(m_windows->mainWindow.m_statusLabel->text(), second);
    // The address changes at once but the text follows later, so the text is asked for repeatedly
    // until the source's words appear.
    QVERIFY(test::waitUntil([&] { return shownText(m_windows->mainWindow.m_preview).contains(QStringLiteral("story")); },
                            loadTimeoutMs));
}

void PreviewTest::sourceShownAsItsPageFollowsTheOptions()
{
    // The second sentence is broken over two lines, which gives the realigning option something to
    // change.
    addSource("chapter.txt", "Chapter one\r\nA line that was\r\nhard-wrapped here.\r\n");
    const std::string path = m_windows->dir.path() + "chapter.txt";
    MainWindow& window = m_windows->mainWindow;
    FilesTab& files = window.filesTab();
    QSignalSpy shown(&window, &MainWindow::previewShown);
    // Chosen before the box is ticked, since ticking it shows the page of whatever source is
    // selected.
    files.m_sourceList->setCurrentRow(0);

    files.m_asPageCheckBox->click(); // shows the selected source's page at once
    // Kept in memory because the next click overwrites the same file.
    const std::string realigned = test::readBytes(temporaryFile("TempHtml.htm"));
    QCOMPARE(realigned, expectedSourcePage(window.settings(), path));
    QCOMPARE(window.m_statusLabel->text(), QStringLiteral("As page: ") + QString::fromStdString(path));
    QVERIFY(waitForShown(shown));
    QVERIFY(shownText(window.m_preview).contains(QStringLiteral("Chapter one")));

    window.cleanupTab().m_noRealignBox->click(); // the page follows the option
    const std::string asWritten = test::readBytes(temporaryFile("TempHtml.htm"));
    QCOMPARE(asWritten, expectedSourcePage(window.settings(), path));
    QVERIFY2(asWritten != realigned, "the option should change the source's page");
    QCOMPARE(window.m_statusLabel->text(), QStringLiteral("As page: ") + QString::fromStdString(path));

    files.m_asPageCheckBox->click(); // cleared: the sample comes back
    // The sample is written to the file that held the source's page, so its bytes show which of
    // the two is there now.
    QCOMPARE(test::readBytes(temporaryFile("TempHtml.htm")), expectedSamplePage(window.settings()));
    QCOMPARE(window.m_statusLabel->text(), QString::fromLatin1(loadString(StringKey::SupportLine).data()));
}

void PreviewTest::sourceThatMakesNoPageIsExplainedAsItsPage()
{
    // A source with a tag but no body, which the engine cannot make a page from.
    addSource("notes.htm", "<b>");
    MainWindow& window = m_windows->mainWindow;
    QSignalSpy shown(&window, &MainWindow::previewShown);
    window.filesTab().m_asPageCheckBox->click();
    window.filesTab().m_sourceList->setCurrentRow(0);
    window.filesTab().showSelectedSource();

    QVERIFY(waitForShown(shown));
    const QString text = shownText(window.m_preview);
    // Both the file's name and the reason must be in the preview, so the user learns which source
    // failed and why.
    QVERIFY2(text.contains(QStringLiteral("notes.htm")) && text.contains(QStringLiteral("no <body> tag")), qPrintable(text));
}

void PreviewTest::missingSampleIsExplainedAndTheProgramGoesOn()
{
    const QString sample = appFilePath(QStringLiteral("Preview.txt"));
    const QString aside = sample + QStringLiteral(".aside");
    // The sample belongs to the program and is shared by the tests, so it is moved aside and must
    // be put back.
    QVERIFY(QFile::rename(sample, aside));
    QSignalSpy shown(&m_windows->mainWindow, &MainWindow::previewShown);

    m_windows->mainWindow.refreshPreview();
    // The result is kept and checked later. A failed QVERIFY leaves the function at once, and the
    // sample would then stay renamed for the tests that follow.
    const bool wasShown = waitForShown(shown);
    const QString text = shownText(m_windows->mainWindow.m_preview);
    QVERIFY(QFile::rename(aside, sample));

    QVERIFY(wasShown);
    QVERIFY2(text.contains(QStringLiteral("Preview.txt")) && text.contains(QStringLiteral("cannot be read")), qPrintable(text));
    // The sample is back by now, so this click goes through an ordinary refresh after the failed
    // one.
    m_windows->mainWindow.cleanupTab().m_noRealignBox->click(); // and the window still works
    QVERIFY(test::exists(temporaryFile("TempHtml.htm")));
}

void PreviewTest::samplePageShowsTheBooksPictures()
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = QString::fromStdString(m_windows->dir.path() + "pictures/dot.png");
    // Creates the "pictures" folder, since saving the picture would not.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(picture.save(path));
    QSignalSpy shown(&m_windows->mainWindow, &MainWindow::previewShown);

    // Set up before the click for the same reason as in addSource(): the dialog opens during the
    // click. QVERIFY in here leaves just the lambda, not the test.
    test::whenModalOpens([path](QWidget* modal) {
        auto* dialog = qobject_cast<PictureDialog*>(modal);
        QVERIFY(dialog);
        dialog->m_pathEdit->setText(path);
        dialog->accept();
    });
    // Adding the picture must refresh the sample by itself, as the test does not ask for it.
    m_windows->mainWindow.includesTab().m_pictureGroup->m_addButton->click();
    QVERIFY(waitForShown(shown));

    // -1 means no answer yet, 0 that the page has no picture or could not load it, and 24 that the
    // saved picture is on show.
    int width = -1;
    // Run in the application's world, apart from the page's own scripts. The test of images.length
    // avoids an error when the sample holds no picture.
    m_windows->mainWindow.m_preview->page()->runJavaScript(
        QStringLiteral("document.images.length ? document.images[0].naturalWidth : 0"), QWebEngineScript::ApplicationWorld,
        [&width](const QVariant& result) { width = result.toInt(); });
    QVERIFY(test::waitUntil([&] { return width >= 0; }, loadTimeoutMs));
    QCOMPARE(width, 24);
}

// Supplies main() with an application object for the windows. The include after it is needed
// because PreviewTest, a Q_OBJECT class, is declared in a .cpp.
QTEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
