// The messages of a make as the window shows them: each names its file and its reason; the closing
// message names the index page and opens the book; the save folder is found from the home folder;
// the names of the files a make writes show their problem as they are typed.
#include "MakeDriving.h"
#include "builder/StringTable.h"
#include "ui/NameProblemLine.h"
#include "ui/SaveFolderPath.h"

#include <QDesktopServices>
#include <QLayout>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <memory>

#include <unistd.h>

using namespace scrivlet;
using test::qText;

namespace {

// The situations everyMessageNamesItsFileAndReason() puts the window in, one to a row of its
// table. prepare() sets each up, and for NoSaveFolder and SourceInTheSaveFolder the row's folder
// column makes the difference instead.
enum class Case {
    NoSaveFolder,
    NoSources,
    LeadNameLeavesTheFolder,
    IndexFileNameInAFolder,
    EmptyIndexFileName,
    TemporaryFolderUnusable,
    SourceInTheSaveFolder,
    IndexMadeBySomeoneElse,
    SomeFilesFailed,
    NoPageMade,
};

} // namespace

// Lets addColumn() and QFETCH() carry a Case through the test table. The macro has to stand at
// global scope, so it comes after the unnamed namespace is closed, and before the first use of the
// type in a column.
Q_DECLARE_METATYPE(Case)

class MakeMessagesTest : public QObject {
    Q_OBJECT

public slots:
    // Stands in for the desktop's browser.
    void openInBrowser(const QUrl& url) { m_opened << url; }

private slots:
    // Qt Test runs this once before the first test, while init() and cleanup() run around each
    // data row, so no row sees the windows or files of another.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a function with the one of the same name ending in _data: that one fills the
    // table, then the test runs once for each row. Renaming one without the other breaks the pair.
    void everyMessageNamesItsFileAndReason_data();
    void everyMessageNamesItsFileAndReason();
    void longListKeepsTheBoxOnTheScreen();
    void closingMessageOpensTheBook_data();
    void closingMessageOpensTheBook();
    void bookThatNoBrowserTakesIsSaidSo();
    void saveFolderPathRules_data();
    void saveFolderPathRules();
    void saveFolderIsFoundFromTheHomeFolder_data();
    void saveFolderIsFoundFromTheHomeFolder();
    void outputNamesShowTheirProblemAsTyped_data();
    void outputNamesShowTheirProblemAsTyped();

private:
    // Writes the sources and brings the window to the state of 'which'; the save folder and the
    // click on Make are left to the caller.
    void prepare(Case which);

    // Made anew by init() and dropped by cleanup(), so it is set throughout a test.
    std::unique_ptr<test::WindowsUnderTest> m_windows;
    // The addresses openInBrowser() was given since the last init(), in order.
    QList<QUrl> m_opened;
};

void MakeMessagesTest::initTestCase()
{
    // With native dialogs the desktop would draw the file dialog outside Qt, where the test could
    // not find and drive it as a widget.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void MakeMessagesTest::init()
{
    m_windows = std::make_unique<test::WindowsUnderTest>();
    m_opened.clear();
    // From here QDesktopServices::openUrl() hands file: addresses to openInBrowser() instead of a
    // browser. The handler is called by its name, so it must be a slot, and a public one, because
    // Qt Test runs private slots as tests.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openInBrowser");
}

void MakeMessagesTest::cleanup()
{
    // The handler is registered for the whole process, so it is taken back after each row.
    // bookThatNoBrowserTakesIsSaidSo() has already done so by then, and a second removal changes
    // nothing.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_windows.reset();
}

// Both source files are written in every case, but what is picked differs: nothing for NoSources,
// nobody.htm alone for NoPageMade, one.txt otherwise. The switch then adds what else the case
// needs.
void MakeMessagesTest::prepare(Case which)
{
    test::TempDir& dir = m_windows->dir;
    MainWindow& window = m_windows->mainWindow;
    dir.write("src/one.txt", "One");
    // Four bytes without a body tag: short enough for the "six bytes or fewer" reason, so a make
    // skips this source.
    dir.write("src/nobody.htm", "<p>x");
    if (which != Case::NoSources)
        test::addSources(*m_windows, {which == Case::NoPageMade ? "nobody.htm" : "one.txt"});
    switch (which) {
    case Case::LeadNameLeavesTheFolder:
        // Seen from the save folder book, this lead name would put the first page at
        // book/../x0.HTM, which is x0.HTM in the test's folder; the test looks for it there.
        window.filesTab().m_leadNameEdit->setText(QStringLiteral("../x"));
        break;
    case Case::IndexFileNameInAFolder:
        window.stylesTab().m_indexFileNameEdit->setText(QStringLiteral("sub/index.htm"));
        break;
    case Case::EmptyIndexFileName:
        window.stylesTab().m_indexFileNameEdit->clear();
        break;
    case Case::TemporaryFolderUnusable: // the program's folder in the temporary folder is a file
        // Whatever stands at this path goes first, since a file cannot be written where a folder
        // is. remove_all() does not mind if there is nothing.
        std::filesystem::remove_all(dir / ("scrivlet-" + std::to_string(::getuid())));
        dir.write("scrivlet-" + std::to_string(::getuid()), "");
        break;
    case Case::IndexMadeBySomeoneElse:
        dir.write("book/index.htm", "<html><body>My own page</body></html>");
        break;
    case Case::SomeFilesFailed:
        // Joins the one.txt picked above, so one source succeeds and one fails, and the make still
        // ends with a book.
        test::addSources(*m_windows, {"nobody.htm"});
        // Set up before the click below, because the click does not return while the modal dialog
        // is open. The picture named here is not written anywhere, so reading it must fail.
        test::whenModalOpens([&dir](QWidget* modal) {
            auto* dialog = qobject_cast<PictureDialog*>(modal);
            QVERIFY(dialog);
            dialog->m_pathEdit->setText(qText(dir / "pictures/gone.png"));
            dialog->accept();
        });
        window.includesTab().m_pictureGroup->m_addButton->click();
        break;
    // The remaining cases are already complete: the sources picked above or the folder typed by
    // the caller set them apart.
    default:
        break;
    }
}

// Each row expects exactly one message. The icon tells how bad the outcome is: Critical when no
// book was made, Warning when one was made with gaps, Question when the user has to decide.
void MakeMessagesTest::everyMessageNamesItsFileAndReason_data()
{
    QTest::addColumn<Case>("which");
    QTest::addColumn<QString>("folder");    // below the test's folder; the empty text for none
    QTest::addColumn<QStringList>("texts"); // the messages shown, in order; %1 is the test's folder
    QTest::addColumn<int>("icon");          // the last message's
    QTest::newRow("no save folder") << Case::NoSaveFolder << QString()
                                    << QStringList{"you have not specify a location to save files."}
                                    << int(QMessageBox::Critical);
    QTest::newRow("no source") << Case::NoSources << "book" << QStringList{"There have no file(s) selected to make yet."}
                               << int(QMessageBox::Critical);
    QTest::newRow("lead name leading out of the folder")
        << Case::LeadNameLeavesTheFolder << "book"
        << QStringList{"The eBook was not made: the lead name \"../x\" cannot be used: it holds \"/\", which would put files "
                       "outside the save folder."}
        << int(QMessageBox::Critical);
    QTest::newRow("index file name in a folder")
        << Case::IndexFileNameInAFolder << "book"
        << QStringList{"The eBook was not made: the index file name \"sub/index.htm\" cannot be used: it holds \"/\", which "
                       "would put files outside the save folder."}
        << int(QMessageBox::Critical);
    QTest::newRow("empty index file name")
        << Case::EmptyIndexFileName << "book"
        << QStringList{"The eBook was not made: the index file name \"\" cannot be used: an empty name stands for the save "
                       "folder itself."}
        << int(QMessageBox::Critical);
    // The %1 is left in the text for the test to fill in, while the user number is put in here,
    // matching the path prepare() spoils.
    QTest::newRow("temporary folder unusable")
        << Case::TemporaryFolderUnusable << "book"
        << QStringList{QStringLiteral("The eBook was not made: the temporary folder cannot be used.\n%1scrivlet-")
                       + QString::number(::getuid()) + QStringLiteral(": it is not a folder")}
        << int(QMessageBox::Critical);
    // The folder is typed without a slash at its end, but the message is expected to show it with
    // one.
    QTest::newRow("a source in the save folder")
        << Case::SourceInTheSaveFolder << "src"
        << QStringList{"The location you selected:\n %1src/ \n is already Contained file(s) you selected.\nThis may "
                       "overwrite original file(s)!\nDo you want to continue?"}
        << int(QMessageBox::Question);
    QTest::newRow("an index page made by someone else")
        << Case::IndexMadeBySomeoneElse << "book"
        << QStringList{"The file %1book/index.htm is not an index page that Scrivlet made.\nReplace it with this eBook's "
                       "index page?"}
        << int(QMessageBox::Question);
    // The failures are expected with the picture ahead of the source, and the index page is still
    // named, as one.txt did become a page.
    QTest::newRow("a source and a picture failed")
        << Case::SomeFilesFailed << "book"
        << QStringList{"The eBook was made, but not everything went into it:\n%1pictures/gone.png: cannot read the picture: No "
                       "such file or directory\n%1src/nobody.htm: skipped: six bytes or fewer and no <body> tag, so it is not "
                       "read as HTML (a name "
                       "ending in .txt makes it plain text)\nIts index page is %1book/index.htm"}
        << int(QMessageBox::Warning);
    QTest::newRow("no page made")
        << Case::NoPageMade << "book"
        << QStringList{"No page was made:\n%1src/nobody.htm: skipped: six bytes or fewer and no <body> tag, so it is not "
                       "read as HTML (a name ending in .txt makes it plain text)"}
        << int(QMessageBox::Critical);
}

// Runs one row: prepare() sets the scene, the log answers the boxes while the make runs, and the
// texts, icon, caption and owner are compared afterwards.
void MakeMessagesTest::everyMessageNamesItsFileAndReason()
{
    QFETCH(Case, which);
    QFETCH(QString, folder);
    QFETCH(QStringList, texts);
    QFETCH(int, icon);
    prepare(which);
    // Ends in a slash: the folder names are appended to it directly, and the expected texts have
    // none after %1.
    const QString path = qText(m_windows->dir.path());

    // The log must exist before Make is clicked, since the boxes open and are answered inside that
    // click.
    test::MessageBoxLog boxes({{QMessageBox::No}}); // No to a question; the closing message has no No
    test::makeInto(*m_windows, folder.isEmpty() ? QString() : path + folder);

    for (QString& text : texts)
        text = text.arg(path);
    // Comparing the whole list also catches a box too many. It stands before the constLast() calls
    // because a failed QCOMPARE leaves the function, so they are not reached with an empty log.
    QCOMPARE(boxes.texts(), texts);
    QCOMPARE(int(boxes.boxes().constLast().icon), icon);
    QCOMPARE(boxes.boxes().constLast().caption, QStringLiteral("Scrivlet"));
    QCOMPARE(boxes.boxes().constLast().owner, &m_windows->mainWindow);
    // The answer was No, so the other page must still be there byte for byte.
    if (which == Case::IndexMadeBySomeoneElse)
        QCOMPARE(test::readBytes(m_windows->dir / "book/index.htm"), std::string("<html><body>My own page</body></html>"));
    if (which == Case::LeadNameLeavesTheFolder || which == Case::IndexFileNameInAFolder)
        QVERIFY2(!test::exists(m_windows->dir / "book") && !test::exists(m_windows->dir / "x0.HTM"), "nothing written");
}

// Makes a book of thirty sources that all fail, and checks that the box shows a shortened list
// while its details hold the full one.
void MakeMessagesTest::longListKeepsTheBoxOnTheScreen()
{
    QStringList names;
    for (int number = 0; number < 30; ++number) {
        // Padded to two digits, so 3 gives nobody03.htm and the order of the names is also the
        // order of picking.
        names << QStringLiteral("nobody%1.htm").arg(number, 2, 10, QLatin1Char('0'));
        m_windows->dir.write("src/" + names.constLast().toStdString(), "<p>x");
    }
    test::addSources(*m_windows, names);

    test::MessageBoxLog boxes;
    test::makeInto(*m_windows, qText(m_windows->dir / "book"));

    QCOMPARE(boxes.boxes().size(), 1);
    const test::ShownBox& box = boxes.boxes().constFirst();
    const QStringList all = box.detailedText.split(QLatin1Char('\n'));
    // One heading and thirty skipped sources.
    QCOMPARE(all.size(), 31);
    QCOMPARE(all.constFirst(), QStringLiteral("No page was made:"));
    QVERIFY(
        all.constLast().startsWith(qText(m_windows->dir / "src/nobody29.htm: skipped: six bytes or fewer and no <body> tag")));
    // The first 20 lines, a line standing for the 10 left out, and the last one: 20 + 10 + 1 makes
    // up the 31 of the details.
    const QStringList shown = all.first(20) + QStringList{"... 10 more lines are listed under Show Details.", all.constLast()};
    QCOMPARE(box.text.split(QLatin1Char('\n')), shown);
}

void MakeMessagesTest::closingMessageOpensTheBook_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("opened");
    QTest::newRow("Open the book") << "Open the book" << true;
    // An empty text names no button, which leaves the box to be closed with OK.
    QTest::newRow("OK") << "" << false;
}

void MakeMessagesTest::closingMessageOpensTheBook()
{
    QFETCH(QString, pressed);
    QFETCH(bool, opened);
    m_windows->dir.write("src/one.txt", "One");
    test::addSources(*m_windows, {"one.txt"});

    test::MessageBoxLog boxes({{QMessageBox::Ok, pressed}});
    test::makeInto(*m_windows, qText(m_windows->dir / "book"));

    const std::string index = m_windows->dir / "book/index.htm";
    QCOMPARE(boxes.texts(), QStringList{qText("Finish made eBook.\nIts index page is " + index)});
    QVERIFY(boxes.boxes().constFirst().buttonTexts.contains(QStringLiteral("Open the book")));
    // The full list is compared, so the page must be opened exactly once, or not at all after OK.
    QCOMPARE(m_opened, opened ? QList<QUrl>{QUrl::fromLocalFile(qText(index))} : QList<QUrl>{});
}

void MakeMessagesTest::bookThatNoBrowserTakesIsSaidSo()
{
    // The test platform has no browser to hand the page to.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_windows->dir.write("src/one.txt", "One");
    test::addSources(*m_windows, {"one.txt"});

    // The first answer presses the button by its text, as it is not a standard one; the second
    // closes the warning that follows.
    test::MessageBoxLog boxes({{QMessageBox::NoButton, QStringLiteral("Open the book")}, {QMessageBox::Ok}});
    test::makeInto(*m_windows, qText(m_windows->dir / "book"));

    const std::string index = m_windows->dir / "book/index.htm";
    // value(1) gives an empty text if there was no second box, so a missing message fails the
    // comparison instead of reading past the end.
    QCOMPARE(boxes.texts().value(1), qText("The index page " + index + " could not be opened: no browser took it."));
    QCOMPARE(boxes.boxes().constLast().icon, QMessageBox::Warning);
    QCOMPARE(boxes.boxes().constLast().owner, &m_windows->mainWindow);
}

// Checks saveFolderPath() alone, with the home folder handed in, so these rows need neither a make
// nor the real HOME.
void MakeMessagesTest::saveFolderPathRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("used");
    QTest::newRow("nothing stays nothing") << ""
                                           << "/home/ann"
                                           << "";
    QTest::newRow("~ alone") << "~"
                             << "/home/ann"
                             << "/home/ann";
    // A slash typed at the end is kept.
    QTest::newRow("~/ alone") << "~/"
                              << "/home/ann"
                              << "/home/ann/";
    QTest::newRow("below ~/") << "~/trip/book"
                              << "/home/ann"
                              << "/home/ann/trip/book";
    // This home ends in a slash itself, which must not be doubled where the two parts meet.
    QTest::newRow("relative, in the home folder") << "trip/book"
                                                  << "/home/ann/"
                                                  << "/home/ann/trip/book";
    // Unlike in a shell, ~trip does not mean the home folder of a user called trip.
    QTest::newRow("a name beginning with ~ is a name") << "~trip"
                                                       << "/home/ann"
                                                       << "/home/ann/~trip";
    QTest::newRow("absolute, as typed") << "/srv/~/book"
                                        << "/home/ann"
                                        << "/srv/~/book";
    // Joining with a slash regardless would give //book here.
    QTest::newRow("home at the root") << "~/book"
                                      << "/"
                                      << "/book";
}

void MakeMessagesTest::saveFolderPathRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, home);
    QFETCH(QString, used);
    QCOMPARE(qText(saveFolderPath(typed.toStdString(), home.toStdString())), used);
}

void MakeMessagesTest::saveFolderIsFoundFromTheHomeFolder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder"); // below the home folder
    QTest::newRow("~/trip/book") << "~/trip/book"
                                 << "trip/book/";
    QTest::newRow("relative") << "trip"
                              << "trip/";
    QTest::newRow("~") << "~"
                       << "";
}

// Makes a book with HOME pointing into the test's folder, so that paths typed with ~ or as
// relative ones lead there and not into the home of whoever runs the test.
void MakeMessagesTest::saveFolderIsFoundFromTheHomeFolder()
{
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    const QByteArray home = qgetenv("HOME");
    const std::string ownHome = m_windows->dir / "home";
    std::filesystem::create_directory(ownHome);
    qputenv("HOME", QByteArray::fromStdString(ownHome));
    m_windows->dir.write("src/one.txt", "One");
    test::addSources(*m_windows, {"one.txt"});

    test::MessageBoxLog boxes({{QMessageBox::Ok}});
    test::makeInto(*m_windows, typed);
    // Put back before the first check: a failed check leaves the function at once, and later tests
    // would run with a HOME that cleanup() may have deleted.
    qputenv("HOME", home);

    // For the row "relative", typing trip must end up as home/trip/ below the test's folder, with
    // the slash at its end.
    const QString used = qText(ownHome + "/") + folder;
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Finish made eBook.\nIts index page is ") + used + "index.htm"});
    QVERIFY(test::exists(used.toStdString() + "MyEBook0.HTM"));
    // After the make the field shows the full folder that was used, not what was typed.
    QCOMPARE(m_windows->mainWindow.filesTab().m_saveFolderEdit->text(), used);
    // A relative path, so this looks in the folder the test runs in: taking ~ literally would have
    // left a folder of that name there.
    QVERIFY(!test::exists("~"));
}

// The two fields share the rules on slashes and dots but differ on the empty name: a lead name may
// be empty, as the page's number and ending still follow, while an index file name may not.
void MakeMessagesTest::outputNamesShowTheirProblemAsTyped_data()
{
    QTest::addColumn<bool>("indexName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem"); // empty: the name serves
    const QString leaves
        = QStringLiteral("This name cannot be used: it holds \"/\", which would put files outside the save folder.");
    const QString dots = QStringLiteral("This name cannot be used: \".\" and \"..\" stand for folders, not files.");
    QTest::newRow("lead name with a folder") << false << "../book" << leaves;
    QTest::newRow("lead name ..") << false << ".." << dots;
    QTest::newRow("lead name .") << false << "." << dots;
    QTest::newRow("empty lead name serves") << false << ""
                                            << "";
    // Dots are refused only when they are the whole name.
    QTest::newRow("lead name with dots serves") << false << "..book"
                                                << "";
    QTest::newRow("index name under the root") << true << "/index.htm" << leaves;
    QTest::newRow("empty index name") << true << ""
                                      << QStringLiteral(
                                             "This name cannot be used: an empty name stands for the save folder itself.");
    QTest::newRow("index name serves") << true << "start.html"
                                       << "";
}

void MakeMessagesTest::outputNamesShowTheirProblemAsTyped()
{
    QFETCH(bool, indexName);
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    MainWindow& window = m_windows->mainWindow;
    // The two tabs are of different classes, and the conditional operator needs a common type,
    // hence the cast of one side to the base class.
    QWidget* tab = indexName ? static_cast<QWidget*>(&window.stylesTab()) : &window.filesTab();
    QLineEdit* field
        = indexName ? static_cast<QLineEdit*>(window.stylesTab().m_indexFileNameEdit) : window.filesTab().m_leadNameEdit;
    NameProblemLine* line = indexName ? window.stylesTab().m_indexFileNameProblem : window.filesTab().m_leadNameProblem;
    // Read before anything is typed, as the later checks tell a marked field by its difference
    // from this colour.
    const QColor usable = field->palette().color(QPalette::Base);
    // isVisibleTo() asks whether the line would show within its tab, so the answer does not depend
    // on the tab being on the screen.
    QVERIFY(!line->isVisibleTo(tab)); // the names the window starts with serve

    // Clearing and typing key by key takes the field through every state in between: "..book"
    // passes through "." and "..", both refused, and must end without a problem. For an empty
    // 'typed' the Delete key does all the work.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, typed);

    // A line that has just appeared gets its place only when the layout runs. Doing that now,
    // without waiting for the event loop, makes the geometry compared below current.
    tab->layout()->activate();
    QCOMPARE(line->isVisibleTo(tab), !problem.isEmpty());
    QCOMPARE(line->text(), problem);
    QCOMPARE(field->toolTip(), problem);
    // Holds both ways: the colour must change for a problem and must stay for a name that serves.
    QCOMPARE(field->palette().color(QPalette::Base) == usable, problem.isEmpty());
    QVERIFY(line->geometry().top() >= field->geometry().bottom() || problem.isEmpty()); // under the field

    // Mended, the name shows as one that serves again.
    field->setText(QStringLiteral("fine"));
    // setText() emits textChanged but not textEdited, so this also requires the window to follow a
    // name set by code, not just one typed.
    QVERIFY(!line->isVisibleTo(tab));
    QCOMPARE(field->palette().color(QPalette::Base), usable);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(MakeMessagesTest)
#include "MakeMessagesTest.moc"
