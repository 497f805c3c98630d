// The preview: the sample page written through the book's own conversion, and source files shown on a click.
#include "AppFiles.h"
#include "DialogDriving.h"
#include "Waiting.h"
#include "PageRenderer.h"
#include "PreviewBrowser.h"
#include "ProgressWindow.h"
#include "StringTable.h"
#include "TForm1.h"
#include "TForm2.h"
#include "TForm3.h"
#include "TempDir.h"
#include "WindowsUnderTest.h"
#include "TextNormaliser.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>

#include <memory>
#include <unistd.h>

using namespace scrivlet;

namespace {

constexpr int loadTimeoutMs = 20000;

// Gives the text the browser shows now.
QString shownText(PreviewBrowser* browser)
{
    QString text;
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
    QFile sample(appFilePath(QStringLiteral("Preview.txt")));
    if (!sample.open(QIODevice::ReadOnly))
        return "<no sample>";
    const PreparedSource prepared = prepareSourceBytes(settings, sample.readAll().toStdString(), "Preview.txt");
    const NormalisedText& normalised = prepared.normalised;
    return renderPage(settings, titleAsHtml(normalised.title, normalised.kind), normalised.text, normalised.kind);
}

} // namespace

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
    void missingSampleIsExplainedAndTheProgramGoesOn();
    void samplePageShowsTheBooksPictures();

private:
    std::string temporaryFile(const char* name) const
    {
        return m_windows->dir.path() + "scrivlet-" + std::to_string(::getuid()) + "/" + name;
    }
    bool waitForShown(QSignalSpy& shown, int count = 1) { return test::waitUntil([&] { return shown.count() >= count; }, loadTimeoutMs); }
    void addSource(const std::string& name, const std::string& bytes);

    std::unique_ptr<test::WindowsUnderTest> m_windows;
};

void PreviewTest::initTestCase()
{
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
    test::whenFileDialogOpens({QString::fromStdString(m_windows->dir.path() + name)});
    m_windows->form.SpeedButton1->click();
}

void PreviewTest::refreshWritesTheSamplePageAndShowsIt()
{
    QSignalSpy shown(&m_windows->form, &TForm1::previewShown);
    m_windows->form.refreshPreview();

    QCOMPARE(test::readBytes(temporaryFile("TempHtml.htm")), expectedSamplePage(m_windows->form.settings()));
    QVERIFY(test::exists(temporaryFile("TempText.Tmp")));
    QVERIFY(waitForShown(shown));
    QCOMPARE(m_windows->form.PreviewPane->url(), QUrl::fromLocalFile(QString::fromStdString(temporaryFile("TempHtml.htm"))));
    QCOMPARE(m_windows->form.StaticText4->text(), QString::fromLatin1(loadString(SupportLine).data()));
    QVERIFY(!shownText(m_windows->form.PreviewPane).isEmpty());
}

void PreviewTest::optionsChangeTheSampleAsTheyChangeABook_data()
{
    QTest::addColumn<int>("box");
    QTest::newRow("Do not realignment.") << 1;
    QTest::newRow("Delete from text after get Title.") << 2;
    QTest::newRow("ignore character.if it more than:") << 3;
}

void PreviewTest::optionsChangeTheSampleAsTheyChangeABook()
{
    QFETCH(int, box);
    QCheckBox* boxes[] = {m_windows->form.CheckBox1, m_windows->form.CheckBox2, m_windows->form.CheckBox3};
    const std::string before = expectedSamplePage(m_windows->form.settings());
    boxes[box - 1]->click();

    const std::string after = test::readBytes(temporaryFile("TempHtml.htm"));
    QCOMPARE(after, expectedSamplePage(m_windows->form.settings()));
    QVERIFY2(after != before, "the sample text should show what the option does");
}

void PreviewTest::rewrittenPageIsShownFresh()
{
    QSignalSpy shown(&m_windows->form, &TForm1::previewShown);
    m_windows->form.refreshPreview();
    QVERIFY(waitForShown(shown, 1));
    const QString first = shownText(m_windows->form.PreviewPane);

    m_windows->form.CheckBox2->click(); // the title line leaves the text
    QVERIFY(waitForShown(shown, 2));
    const QString second = shownText(m_windows->form.PreviewPane);
    QVERIFY2(first != second, "the browser showed the page it had before");
    QCOMPARE(second.size() < first.size(), true);
}

void PreviewTest::clickedSourceIsShownUntilTheNextRefresh()
{
    addSource("story.txt", "A story\r\nwith words");
    const QString path = QString::fromStdString(m_windows->dir.path() + "story.txt");
    QSignalSpy shown(&m_windows->form, &TForm1::previewShown);

    m_windows->form.ListBox1->setCurrentRow(0);
    m_windows->form.ListBox1Click();
    QVERIFY(waitForShown(shown));
    QCOMPARE(m_windows->form.PreviewPane->url(), QUrl::fromLocalFile(path));
    QCOMPARE(m_windows->form.StaticText4->text(), path);
    QVERIFY(shownText(m_windows->form.PreviewPane).contains(QStringLiteral("with words")));

    m_windows->form.CheckBox1->click();
    QCOMPARE(m_windows->form.PreviewPane->url(), QUrl::fromLocalFile(QString::fromStdString(temporaryFile("TempHtml.htm"))));
    QCOMPARE(m_windows->form.StaticText4->text(), QString::fromLatin1(loadString(SupportLine).data()));
}

void PreviewTest::clickWithViewClearedChangesNothing()
{
    addSource("story.txt", "A story");
    m_windows->form.refreshPreview();
    const QUrl before = m_windows->form.PreviewPane->url();
    m_windows->form.CheckBox4->click();
    QVERIFY(!m_windows->form.settings().previewOnSelect);

    m_windows->form.ListBox1->setCurrentRow(0);
    m_windows->form.ListBox1Click();

    QCOMPARE(m_windows->form.PreviewPane->url(), before);
    QCOMPARE(m_windows->form.StaticText4->text(), QString::fromLatin1(loadString(SupportLine).data()));
}

void PreviewTest::missingSampleIsExplainedAndTheProgramGoesOn()
{
    const QString sample = appFilePath(QStringLiteral("Preview.txt"));
    const QString aside = sample + QStringLiteral(".aside");
    QVERIFY(QFile::rename(sample, aside));
    QSignalSpy shown(&m_windows->form, &TForm1::previewShown);

    m_windows->form.refreshPreview();
    const bool wasShown = waitForShown(shown);
    const QString text = shownText(m_windows->form.PreviewPane);
    QVERIFY(QFile::rename(aside, sample));

    QVERIFY(wasShown);
    QVERIFY2(text.contains(QStringLiteral("Preview.txt")) && text.contains(QStringLiteral("cannot be read")), qPrintable(text));
    m_windows->form.CheckBox1->click(); // and the window still works
    QVERIFY(test::exists(temporaryFile("TempHtml.htm")));
}

void PreviewTest::samplePageShowsTheBooksPictures()
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = QString::fromStdString(m_windows->dir.path() + "pictures/dot.png");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(picture.save(path));
    QSignalSpy shown(&m_windows->form, &TForm1::previewShown);

    test::whenModalOpens([path](QWidget* modal) {
        auto* dialog = qobject_cast<TForm2*>(modal);
        QVERIFY(dialog);
        dialog->Edit1->setText(path);
        dialog->accept();
    });
    m_windows->form.SpeedButton4->click();
    QVERIFY(waitForShown(shown));

    int width = -1;
    m_windows->form.PreviewPane->page()->runJavaScript(QStringLiteral("document.images.length ? document.images[0].naturalWidth : 0"),
                                               [&width](const QVariant& result) { width = result.toInt(); });
    QVERIFY(test::waitUntil([&] { return width >= 0; }, loadTimeoutMs));
    QCOMPARE(width, 24);
}

QTEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
