// Make from the main window, end to end, with its message boxes answered as a user would.
#include "DialogDriving.h"
#include "EpubReader.h"
#include "TempDir.h"
#include "WindowsUnderTest.h"
#include "ui/EpubOptionsGroup.h"
#include "ui/HtmlBlockDialog.h"
#include "ui/MainWindow.h"
#include "ui/PictureDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/QtPictureConverter.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace scrivlet;

namespace {

// Holds what a message box showed while it was open, because the box may be gone by the time the
// click on Make returns. answerBox fills it with a braced list, so the order of the fields here
// must match the order there.
struct SeenBox {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* owner = nullptr;
    QString caption;
    // Starts as true, so a check that Make was disabled fails when no box was captured.
    bool makeEnabled = true;
    bool progressVisible = false;
};

} // namespace

// Each test prepares the sources and the save folder, arms answerBox, and then clicks Make. The
// order matters because the click returns only after the boxes have been answered, and the checks
// below it rely on the make being over by then.
class MakeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void finishedMakeWritesTheBookAndSaysSo();
    void overwriteQuestionBelongsToTheProgressWindowAndInputCannotDisturbTheMake();
    void noToTheFolderQuestionStopsBeforeAnythingIsWritten();
    void problemsAreShownInPlaceOfSuccess();
    void missingSaveFolderIsAnError();
    void cancelShowsTheProblemsFoundBeforeIt();
    void folderTypedDuringTheMakeStaysInTheBox();
    void epubChoiceReachesTheSettingsAndTheMakeWritesIt();
    void qtReadersMakePngOfOtherPictures();

private:
    void addSources(const QStringList& names);
    // Answers the next message box with 'button', noting what it showed; 'during' runs inside it first.
    void answerBox(SeenBox& seen, QMessageBox::StandardButton button, std::function<void()> during = {});

    // Built by init and released by cleanup, so it is null outside a test. It holds the temporary
    // folder, the main window and the progress window of the running test.
    std::unique_ptr<test::WindowsUnderTest> m_windows;
};

void MakeTest::initTestCase()
{
    // The tests drive file dialogs as Qt widgets inside this process, which a dialog of the
    // platform would not allow. The attribute is set before a window exists.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void MakeTest::init()
{
    m_windows = std::make_unique<test::WindowsUnderTest>();
}

void MakeTest::cleanup()
{
    // Qt Test calls cleanup after a failed test as well, so the windows and the folder of one test
    // do not reach into the next.
    m_windows.reset();
}

// Adds the files through the button and its file dialog, as a user would. The names are relative
// to src/ in the test's folder, and the files must have been written before.
void MakeTest::addSources(const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << QString::fromStdString(m_windows->dir.path() + "src/") + name;
    // Armed before the click, because the click opens a modal dialog and does not return until
    // that dialog is closed.
    test::whenFileDialogOpens(paths);
    m_windows->mainWindow.filesTab().m_addSourcesButton->click();
}

void MakeTest::answerBox(SeenBox& seen, QMessageBox::StandardButton button, std::function<void()> during)
{
    // The lambda runs after answerBox has returned. The button and 'during' are therefore copied,
    // while 'seen' is held by reference and must outlive the box.
    test::whenModalOpens([this, &seen, button, during](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // QVERIFY returns from this lambda alone: a modal of another kind is recorded as a failure
        // and is not read as a message box.
        QVERIFY(box);
        // Noted before 'during' and the click, since both can change the windows and the click
        // ends the box.
        seen = {box->text(),
                box->icon(),
                box->standardButtons(),
                box->parentWidget(),
                box->windowTitle(),
                m_windows->mainWindow.m_makeButton->isEnabled(),
                m_windows->progress.isVisible()};
        // The box is still open here, so the make stands still while this runs. A further
        // answerBox called from 'during' is meant for the box that follows this one.
        if (during)
            during();
        // QMessageBox::button gives null for a button the box lacks, so callers must name one that
        // the box offers.
        box->button(button)->click();
    });
}

void MakeTest::finishedMakeWritesTheBookAndSaysSo()
{
    m_windows->dir.write("src/one.txt", "One\r\ntext");
    m_windows->dir.write("src/two.htm", "<body>Two");
    addSources({"one.txt", "two.htm"});
    // Given without a closing slash. The make works with "book/", and the checks below expect that
    // form both in the box and in the settings.
    m_windows->mainWindow.filesTab().m_saveFolderEdit->setText(QString::fromStdString(m_windows->dir.path() + "book"));

    SeenBox seen;
    answerBox(seen, QMessageBox::Ok);
    m_windows->mainWindow.m_makeButton->click();

    QCOMPARE(seen.text,
             QString::fromStdString("Finish made eBook.\nIts index page is " + m_windows->dir.path() + "book/index.htm"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.caption, QStringLiteral("Scrivlet"));
    QCOMPARE(seen.owner, &m_windows->mainWindow);
    QVERIFY2(!seen.makeEnabled, "Make must be disabled while a make runs");
    QVERIFY2(!seen.progressVisible, "the progress window closes before the closing message");
    QVERIFY(m_windows->mainWindow.m_makeButton->isEnabled());
    QCOMPARE(m_windows->mainWindow.filesTab().m_saveFolderEdit->text(), QString::fromStdString(m_windows->dir.path() + "book/"));
    QCOMPARE(m_windows->mainWindow.settings().saveFolder, m_windows->dir.path() + "book/");
    // Pages are named by lead name and number, counted from 0: two sources give MyEBook0.HTM and
    // MyEBook1.HTM, with the index page beside them.
    for (const char* name : {"book/MyEBook0.HTM", "book/MyEBook1.HTM", "book/index.htm"})
        QVERIFY2(test::exists(m_windows->dir.path() + name), name);
    // The index names the second page "Two", spelled as in the body of two.htm, which has no title
    // element.
    QVERIFY(test::readBytes(m_windows->dir.path() + "book/index.htm").find(">Two</Font>") != std::string::npos);
}

void MakeTest::overwriteQuestionBelongsToTheProgressWindowAndInputCannotDisturbTheMake()
{
    m_windows->dir.write("src/one.txt", "One");
    // Page 0 will take this name, so the make has to stop and ask. That pause is where the test
    // puts its input.
    m_windows->dir.write("book/MyEBook0.HTM", "old");
    addSources({"one.txt"});
    m_windows->mainWindow.filesTab().m_saveFolderEdit->setText(QString::fromStdString(m_windows->dir.path() + "book"));

    SeenBox question;
    SeenBox closing;
    // Created after the sources and the folder are set, so refreshes caused by that preparation
    // are not counted.
    QSignalSpy refreshed(&m_windows->mainWindow, &MainWindow::previewRefreshed);
    // Stays at -1 if the question never came, which differs from a question during which no
    // refresh happened.
    int refreshesDuringTheMake = -1;
    answerBox(question, QMessageBox::Yes, [this, &closing, &refreshed, &refreshesDuringTheMake] {
        // Input while the make waits for an answer: a new lead name, and an option that makes a
        // sample page, with a title of its own, in the middle of the make.
        m_windows->mainWindow.filesTab().m_leadNameEdit->setText(QStringLiteral("Changed"));
        m_windows->mainWindow.cleanupTab().m_cutTitleBox->click();
        refreshesDuringTheMake = int(refreshed.count());
        // Armed from inside the first box, because an answerBox armed earlier would take the
        // overwrite question as its own.
        answerBox(closing, QMessageBox::Ok);
    });
    m_windows->mainWindow.m_makeButton->click();

    QCOMPARE(refreshesDuringTheMake, 1); // the preview follows at once: the titles are not shared
    QCOMPARE(refreshed.count(), 1);
    // The title in the index is still the source's own, although a sample page with another title
    // was made halfway through.
    QVERIFY(test::readBytes(m_windows->dir.path() + "book/index.htm").find(">One</Font>") != std::string::npos);

    QCOMPARE(question.text,
             QString::fromStdString("File " + m_windows->dir.path() + "book/MyEBook0.HTM already exist,overwrite it?"));
    QCOMPARE(question.owner, &m_windows->progress);
    QCOMPARE(question.buttons,
             QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel);
    // NoIcon is also the starting value in SeenBox, so it is the text and the owner that prove the
    // box was seen.
    QCOMPARE(question.icon, QMessageBox::NoIcon);
    QVERIFY(question.progressVisible);
    QCOMPARE(closing.text,
             QString::fromStdString("Finish made eBook.\nIts index page is " + m_windows->dir.path() + "book/index.htm"));
    QVERIFY(test::readBytes(m_windows->dir.path() + "book/MyEBook0.HTM") != "old");
    // The lead name typed during the make does not rename its pages: the page is MyEBook0.HTM, not
    // Changed0.HTM. The settings do take the new name, as the next check shows.
    QVERIFY(!test::exists(m_windows->dir.path() + "book/Changed0.HTM"));
    QCOMPARE(m_windows->mainWindow.settings().leadName, std::string("Changed"));
}

void MakeTest::noToTheFolderQuestionStopsBeforeAnythingIsWritten()
{
    m_windows->dir.write("src/one.txt", "One");
    addSources({"one.txt"});
    // The save folder is the one that holds the source. This brings up a question of its own,
    // which the existing book folder in the overwrite test does not.
    m_windows->mainWindow.filesTab().m_saveFolderEdit->setText(QString::fromStdString(m_windows->dir.path() + "src"));

    SeenBox question;
    answerBox(question, QMessageBox::No);
    m_windows->mainWindow.m_makeButton->click();

    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.owner, &m_windows->mainWindow);
    QVERIFY(
        question.text.startsWith(QString::fromStdString("The location you selected:\n " + m_windows->dir.path() + "src/ \n")));
    // The question comes before the progress window opens, which is why the main window owns it.
    QVERIFY(!question.progressVisible);
    QVERIFY(!test::exists(m_windows->dir.path() + "src/index.htm"));
    // The closing slash is added to the box even though the answer was No.
    QCOMPARE(m_windows->mainWindow.filesTab().m_saveFolderEdit->text(), QString::fromStdString(m_windows->dir.path() + "src/"));
}

void MakeTest::problemsAreShownInPlaceOfSuccess()
{
    m_windows->dir.write("src/fine.txt", "Fine");
    // Without a body tag this source is skipped. It is added first to show that a skipped source
    // uses up no page number: fine.txt still becomes page 0.
    m_windows->dir.write("src/nobody.htm", "<p>x");
    addSources({"nobody.htm", "fine.txt"});
    m_windows->mainWindow.filesTab().m_saveFolderEdit->setText(QString::fromStdString(m_windows->dir.path() + "book"));

    SeenBox report;
    answerBox(report, QMessageBox::Ok);
    m_windows->mainWindow.m_makeButton->click();

    // A make that ran to its end with problems reports them as a warning. A cancelled make with
    // the same problem uses the information icon.
    QCOMPARE(report.icon, QMessageBox::Warning);
    QCOMPARE(report.owner, &m_windows->mainWindow);
    QVERIFY2(report.text.contains(QString::fromStdString(m_windows->dir.path() + "src/nobody.htm: skipped")),
             qPrintable(report.text));
    QVERIFY(test::exists(m_windows->dir.path() + "book/MyEBook0.HTM"));
}

void MakeTest::missingSaveFolderIsAnError()
{
    // Neither sources nor a folder are set here, and the missing folder is what gets reported.
    SeenBox error;
    answerBox(error, QMessageBox::Ok);
    m_windows->mainWindow.m_makeButton->click();
    QCOMPARE(error.text, QStringLiteral("you have not specify a location to save files."));
    QCOMPARE(error.icon, QMessageBox::Critical);
    // An early stop must give the button back too, or no second attempt could be made.
    QVERIFY(m_windows->mainWindow.m_makeButton->isEnabled());
}

void MakeTest::cancelShowsTheProblemsFoundBeforeIt()
{
    // The first source is skipped, the second becomes page 0, and page 1 already exists.
    m_windows->dir.write("src/nobody.htm", "<p>x");
    m_windows->dir.write("src/fine.txt", "Fine");
    m_windows->dir.write("src/last.txt", "Last");
    m_windows->dir.write("book/MyEBook1.HTM", "old");
    addSources({"nobody.htm", "fine.txt", "last.txt"});
    m_windows->mainWindow.filesTab().m_saveFolderEdit->setText(QString::fromStdString(m_windows->dir.path() + "book"));

    SeenBox question;
    SeenBox report;
    // Cancel ends the make, but one more box follows with the problems found so far, so its answer
    // is armed while the question is open.
    answerBox(question, QMessageBox::Cancel, [this, &report] { answerBox(report, QMessageBox::Ok); });
    m_windows->mainWindow.m_makeButton->click();

    QVERIFY(question.text.endsWith(QStringLiteral("MyEBook1.HTM already exist,overwrite it?")));
    QCOMPARE(report.icon, QMessageBox::Information);
    QCOMPARE(report.owner, &m_windows->mainWindow);
    QVERIFY2(report.text.startsWith(QStringLiteral("The make was cancelled.")), qPrintable(report.text));
    QCOMPARE(report.caption, QStringLiteral("Scrivlet"));
    QVERIFY2(report.text.contains(QString::fromStdString(m_windows->dir.path() + "src/nobody.htm: skipped")),
             qPrintable(report.text));
    QVERIFY(!report.progressVisible);
    // Cancel leaves the page it was asked about as it was.
    QCOMPARE(test::readBytes(m_windows->dir.path() + "book/MyEBook1.HTM"), std::string("old"));
    QVERIFY(m_windows->mainWindow.m_makeButton->isEnabled());
}

void MakeTest::folderTypedDuringTheMakeStaysInTheBox()
{
    m_windows->dir.write("src/one.txt", "One");
    m_windows->dir.write("book/MyEBook0.HTM", "old");
    addSources({"one.txt"});
    HoverLineEdit* folderBox = m_windows->mainWindow.filesTab().m_saveFolderEdit;
    folderBox->setText(QString::fromStdString(m_windows->dir.path() + "book"));
    const QString typed = QString::fromStdString(m_windows->dir.path() + "elsewhere");

    SeenBox question;
    SeenBox closing;
    answerBox(question, QMessageBox::Yes, [this, folderBox, typed, &closing] {
        // Typed while the make waits, so the make has already taken "book" as its folder.
        folderBox->setText(typed);
        answerBox(closing, QMessageBox::Ok);
    });
    m_windows->mainWindow.m_makeButton->click();

    QCOMPARE(closing.text,
             QString::fromStdString("Finish made eBook.\nIts index page is " + m_windows->dir.path() + "book/index.htm"));
    QVERIFY(test::exists(m_windows->dir.path() + "book/index.htm"));
    QVERIFY(!test::exists(m_windows->dir.path() + "elsewhere"));
    // The text stays exactly as typed, without the slash that a make adds to the folder it starts
    // with.
    QCOMPARE(folderBox->text(), typed);
    QCOMPARE(m_windows->mainWindow.settings().saveFolder, typed.toStdString());
}

// The macro needs no more than the class declaration, so the test slots defined below it run as
// well.
QTEST_MAIN(MakeTest)
void MakeTest::epubChoiceReachesTheSettingsAndTheMakeWritesIt()
{
    const std::string dir = m_windows->dir.path();
    // The "<" must be escaped inside the EPUB's chapter and read back as plain text, which the
    // last checks look for.
    m_windows->dir.write("src/one.txt", "One\r\nx < y");
    addSources({"one.txt"});
    m_windows->mainWindow.filesTab().m_saveFolderEdit->setText(QString::fromStdString(dir + "book"));
    EpubOptionsGroup& epub = *m_windows->mainWindow.filesTab().m_epubOptions;
    QVERIFY2(!epub.m_authorEdit->isEnabled(), "the EPUB's fields wait until an EPUB is chosen");

    // Found by its text, so the order of the list may change. This has to come before the typing,
    // because a disabled field takes no keys.
    epub.m_outputsBox->setCurrentIndex(epub.m_outputsBox->findText(QStringLiteral("EPUB")));
    QTest::keyClicks(epub.m_authorEdit, QStringLiteral("Ana Lima"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const std::string cover = dir + "cover.bmp"; // a type the EPUB holds only once the window's readers made it PNG
    QVERIFY(picture.save(QString::fromStdString(cover), "BMP"));
    epub.m_coverEdit->setText(QString::fromStdString(cover));

    const BookSettings& settings = m_windows->mainWindow.settings();
    QCOMPARE(settings.outputs, BookOutputs::Epub);
    QVERIFY(epub.m_authorEdit->isEnabled());
    QCOMPARE(settings.epub.author, std::string("Ana Lima"));
    QCOMPARE(settings.epub.coverPath, cover);
    // No file path was given, so the make chooses one: the book's name with .epub, inside the save
    // folder.
    QCOMPARE(settings.epub.filePath, std::string());

    SeenBox seen;
    answerBox(seen, QMessageBox::Ok);
    m_windows->mainWindow.m_makeButton->click();

    const std::string path = dir + "book/My First Ebook.epub";
    QCOMPARE(seen.text, QString::fromStdString("Finish made eBook.\nIts EPUB is " + path));
    const test::EpubContents book = test::readEpub(path);
    QCOMPARE(book.error, std::string());
    // The BMP cover is stored under a .png name, and its first bytes must be the PNG signature to
    // show it was converted and not merely renamed.
    QVERIFY(book.bytes("OEBPS/images/picture1.png").starts_with("\x89PNG"));
    QVERIFY(book.bytes("OEBPS/content.opf").find("<dc:creator>Ana Lima</dc:creator>") != std::string::npos);
    QCOMPARE(test::chapterTexts(book).size(), std::size_t(1));
    QVERIFY(test::chapterTexts(book)[0].find("x < y") != std::string::npos);
    QVERIFY2(!test::exists(dir + "book/index.htm"), "an EPUB alone writes no page");
}

void MakeTest::qtReadersMakePngOfOtherPictures()
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    for (const char* format : {"BMP", "ICO", "WEBP", "TIFF"}) {
        // Qt lists its formats in lower case, hence toLower. QSKIP leaves the whole test function,
        // so the formats after a missing one are not tried either.
        if (!QImageWriter::supportedImageFormats().contains(QByteArray(format).toLower()))
            QSKIP(qPrintable(QStringLiteral("no Qt picture plugin for %1 (scripts/setup installs them)").arg(format)));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, format, 100)); // at quality 100 the WebP writer keeps every pixel
        // The view points into 'bytes' and copies nothing, so 'bytes' must stay alive and
        // unchanged during the call.
        const std::optional<std::string> png = pngFromQtImage(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        QVERIFY2(png, format);
        const QImage back = QImage::fromData(QByteArray::fromStdString(*png), "PNG");
        // The picture is 3 by 2, so swapped sides would be noticed. Pixel (2, 1) is its last one,
        // at the bottom right, which a picture cut short would not have.
        QCOMPARE(back.size(), picture.size());
        QCOMPARE(back.pixelColor(2, 1), QColor(Qt::blue));
    }
    // Data that no reader recognises gives an empty result.
    QVERIFY(!pngFromQtImage("not a picture at all"));
}

#include "MakeTest.moc"
