// Book projects in the window: New, Open, Save and Save As, the title's name and changes mark,
// the question before changes are lost, bad projects, and what is remembered between runs.
#include "DialogDriving.h"
#include "Pictures.h"
#include "RunProcess.h"
#include "TempDir.h"
#include "Waiting.h"
#include "WindowsUnderTest.h"
#include "controls/ClickLabel.h"
#include "controls/SpinEdit.h"
#include "project/ProjectFile.h"
#include "ui/ProjectController.h"
#include "ui/WindowMemory.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>

using namespace scrivlet;

namespace {

// Decodes UTF-8, as QString::fromStdString does, so that the letters outside ASCII in paths and
// settings compare equal to the QString literals and widget texts below.
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// A book in which every tab shows something other than its defaults.
BookSettings tripBook(const test::TempDir& dir)
{
    // The sources and the picture are really written below the test's folder, so opening the saved
    // book finds them and shows no message about files that are not there. The CR LF in the HTML
    // include and the letters outside ASCII have to survive the way into the project file and
    // back.
    BookSettings s;
    s.saveFolder = dir / "book/";
    s.leadName = "Reise";
    s.sourceFiles = {dir.write("src/tag eins.txt", "Tag eins\r\nWir fuhren los."), dir.write("src/two.htm", "<body>Zwei")};
    // 0x402010 is 4202512 in decimal, the number the colour swatch shows after "Color:". In the
    // same way the 0x0000FF of the title font becomes the 255 at the end of its swatch's text.
    s.backColor = 0x402010;
    s.titleFont = {"Liberation Serif", 6, 0x0000FF};
    s.indexTitle = "Unsere Reise — Sommer";
    s.pictureIncludes = {{dir.write("pics/map.gif", test::gifPicture(4, 3)), PicturePlacement::TopCenter, 40, 30}};
    s.htmlIncludes = {{"Fußzeile", "<hr>\r\n<p>Ende</p>", HtmlPlacement::Bottom}};
    s.noRealign = true;
    s.dropRepeatRuns = true;
    s.repeatLimit = 9;
    s.epub.author = "Zoë";
    return s;
}

} // namespace

class ProjectWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveNewAndOpenShowEverySettingInTheTabs();
    void titleNamesTheProjectAndMarksChanges();
    void closingWithChangesAsks_data();
    void closingWithChangesAsks();
    void badProjectsLeaveTheWindowAsItWas_data();
    void badProjectsLeaveTheWindowAsItWas();
    void missingFilesAreListedOnceAndSourcesMarked();
    void placeSplittersFoldersAndRecentProjectsAreRemembered();
    void aRecentProjectThatIsGoneIsForgotten();
    void windowAndMakerMakeTheSameBook();

private:
    // This and the next two helpers reach through m_windows, so they may be used only between
    // init() and cleanup().
    MainWindow& window() { return m_windows->mainWindow; }
    ProjectController& project() { return m_windows->mainWindow.projectController(); }
    // Joins without a separator, so it relies on the folder's path ending in one.
    std::string path(const char* name) { return m_windows->dir.path() + name; }

    // Built anew for each test function and each data row, because Qt Test calls init() and
    // cleanup() around every one of them; no test sees another's window or project.
    std::unique_ptr<test::WindowsUnderTest> m_windows;
};

void ProjectWindowTest::initTestCase()
{
    // A native dialog is not a Qt widget, so the helpers that wait for a dialog and answer it
    // could not find one. The attribute has to be set before the first dialog is made, hence here,
    // where it runs once ahead of the tests.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Each test's windows remember what they do in a settings folder of their own (WindowsUnderTest).
void ProjectWindowTest::init()
{
    m_windows = std::make_unique<test::WindowsUnderTest>();
}

void ProjectWindowTest::cleanup()
{
    // Qt Test calls this after a failed check too, so a test that returns early does not leave its
    // windows open for the next one.
    m_windows.reset();
}

void ProjectWindowTest::saveNewAndOpenShowEverySettingInTheTabs()
{
    const BookSettings book = tripBook(m_windows->dir);
    window().showSettings(book);
    QVERIFY(project().saveProjectAs(qs(path("trip.scrivlet"))));
    QVERIFY(!project().hasChanges());

    project().newProject(); // nothing to ask: the book was just saved
    // The tabs must be back at the defaults here. Otherwise the checks after openProject() could
    // pass on values left over from showSettings(), without the file having been read.
    QVERIFY(window().settings() == BookSettings());
    QCOMPARE(window().filesTab().m_sourceList->count(), 0);
    QCOMPARE(window().windowTitle(), QStringLiteral("Scrivlet"));

    QVERIFY(project().openProject(qs(path("trip.scrivlet"))));
    QVERIFY(window().settings() == book);
    QCOMPARE(window().filesTab().m_saveFolderEdit->text(), qs(book.saveFolder));
    QCOMPARE(window().filesTab().m_leadNameEdit->text(), QStringLiteral("Reise"));
    QCOMPARE(window().filesTab().m_sourceList->count(), 2);
    QCOMPARE(window().filesTab().m_sourceList->pathAt(0), qs(book.sourceFiles[0]));
    QCOMPARE(window().stylesTab().m_backColorSwatch->text(), QStringLiteral("Color:%1").arg(0x402010));
    QCOMPARE(window().stylesTab().m_titleFontSwatch->text(), QStringLiteral("Liberation Serif,6,255"));
    QCOMPARE(window().stylesTab().m_indexTitleEdit->text(), QStringLiteral("Unsere Reise — Sommer"));
    // The include lists show short names: the file name without its folder for a picture, the
    // include's own name for a piece of HTML.
    QCOMPARE(window().includesTab().m_pictureGroup->m_list->item(0)->text(), QStringLiteral("map.gif"));
    QCOMPARE(window().includesTab().m_htmlGroup->m_list->item(0)->text(), QStringLiteral("Fußzeile"));
    QVERIFY(window().cleanupTab().m_noRealignBox->isChecked());
    // tripBook() leaves this option off while its neighbours are on, so a mix-up between the boxes
    // shows.
    QVERIFY(!window().cleanupTab().m_cutTitleBox->isChecked());
    QVERIFY(window().cleanupTab().m_dropRepeatsBox->isChecked());
    QCOMPARE(window().cleanupTab().m_repeatLimitEdit->value(), 9);
    QVERIFY(!project().hasChanges());

    // The controls write what they show: a click on an option stores all four again, unchanged.
    window().cleanupTab().m_cutTitleBox->click();
    // The second click brings the option from on back to off, as in the book; the other three
    // options must come through both writes.
    window().cleanupTab().m_cutTitleBox->click();
    QVERIFY(window().settings() == book);
}

void ProjectWindowTest::titleNamesTheProjectAndMarksChanges()
{
    // Shortcuts reach the active window only.
    const auto activate = [this] {
        // A QVERIFY inside a lambda returns from the lambda alone: a failure is recorded, but the
        // test function goes on.
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    };
    window().show();
    activate();
    QCOMPARE(window().windowTitle(), QStringLiteral("Scrivlet"));

    // The default lead name is MyEBook, so this makes MyEBookX. After typing, the title is waited
    // for; after a save or an open it is compared at once.
    QTest::keyClicks(window().filesTab().m_leadNameEdit, "X");
    QVERIFY(test::waitUntil([&] { return window().windowTitle() == QStringLiteral("*Untitled — Scrivlet"); }, 5000));

    // Ctrl+Shift+S asks for a name; the saved project names the title without the mark.
    test::whenFileDialogOpens({qs(path("first.scrivlet"))});
    // The file name for the dialog had to be arranged before this call. The dialog opens while the
    // key is being handled, and the save must be finished when the call returns, since the title
    // is compared right after it.
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window().windowTitle(), QStringLiteral("first.scrivlet — Scrivlet"));
    QCOMPARE(qs(openProjectFile(path("first.scrivlet")).settings.leadName), QStringLiteral("MyEBookX"));

    // Takes the X off again: MyEBook in the window against MyEBookX in the file, so the mark comes
    // back.
    QTest::keyClick(window().filesTab().m_leadNameEdit, Qt::Key_Backspace);
    QVERIFY(test::waitUntil([&] { return window().windowTitle() == QStringLiteral("*first.scrivlet — Scrivlet"); }, 5000));
    // Typing it back as it was saved is no change.
    QTest::keyClicks(window().filesTab().m_leadNameEdit, "X");
    QVERIFY(test::waitUntil([&] { return window().windowTitle() == QStringLiteral("first.scrivlet — Scrivlet"); }, 5000));

    // The mark is not waited for this time, so Ctrl+S has to write the Y whether or not the title
    // has caught up.
    QTest::keyClicks(window().filesTab().m_leadNameEdit, "Y");
    activate(); // the offscreen platform gives no window the focus back after a dialog
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier); // Save, to the same file, asks nothing
    QCOMPARE(window().windowTitle(), QStringLiteral("first.scrivlet — Scrivlet"));
    QCOMPARE(qs(openProjectFile(path("first.scrivlet")).settings.leadName), QStringLiteral("MyEBookXY"));

    // Ctrl+N starts a new book with the defaults; Ctrl+O opens the project again.
    activate();
    QTest::keyClick(&window(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(qs(window().settings().leadName), QStringLiteral("MyEBook"));
    QCOMPARE(window().windowTitle(), QStringLiteral("Scrivlet"));
    test::whenFileDialogOpens({qs(path("first.scrivlet"))});
    QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);
    // The name with the Y proves that the second save reached the file; after the first one it
    // held MyEBookX.
    QCOMPARE(qs(window().settings().leadName), QStringLiteral("MyEBookXY"));
    QCOMPARE(window().windowTitle(), QStringLiteral("first.scrivlet — Scrivlet"));
}

void ProjectWindowTest::closingWithChangesAsks_data()
{
    // The button travels as an int and is cast back where it is clicked. The last column is the
    // lead name in the file afterwards; the window itself keeps "Changed" in all three rows.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<std::string>("leadNameInFile");
    QTest::newRow("Cancel keeps the window and the changes") << int(QMessageBox::Cancel) << false << std::string("Saved");
    QTest::newRow("Discard closes and leaves the file") << int(QMessageBox::Discard) << true << std::string("Saved");
    QTest::newRow("Save saves, then closes") << int(QMessageBox::Save) << true << std::string("Changed");
}

void ProjectWindowTest::closingWithChangesAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(std::string, leadNameInFile);
    BookSettings book;
    book.leadName = "Saved";
    window().showSettings(book);
    QVERIFY(project().saveProjectAs(qs(path("book.scrivlet"))));
    window().show();
    window().filesTab().m_leadNameEdit->setText(QStringLiteral("Changed"));

    QString question;
    QMessageBox::StandardButtons buttons;
    // Set up before the click on Exit, because that click does not return until the question is
    // answered. The handler runs in the meantime and fills the captured locals, which are compared
    // afterwards.
    test::whenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        question = box->text();
        buttons = box->standardButtons();
        box->button(static_cast<QMessageBox::StandardButton>(answer))->click();
    });
    window().m_exitButton->click();

    QCOMPARE(question, QStringLiteral("book.scrivlet has changes that are not saved.\nSave them?"));
    QCOMPARE(buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(window().isVisible(), !closes);
    // Discard closes the window but does not put the saved settings back into it, so this holds
    // for all three answers.
    QCOMPARE(qs(window().settings().leadName), QStringLiteral("Changed"));
    QCOMPARE(qs(openProjectFile(path("book.scrivlet")).settings.leadName), qs(leadNameInFile));

    // Without changes, closing asks nothing.
    window().show();
    // Two of the three rows have closed the window, so it is shown again to have something to
    // close. Saving goes to the path the project already has and takes the changes away, after
    // Discard and Cancel too.
    project().saveProject();
    test::MessageBoxLog boxes;
    QVERIFY(window().close());
    QVERIFY(boxes.boxes().isEmpty());
}

void ProjectWindowTest::badProjectsLeaveTheWindowAsItWas_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("syntax error: line and column")
        << QByteArray("format = 1\n[book]\nlead_name = \"open\n") << QStringLiteral("bad.scrivlet, line 3, column 18: ");
    QTest::newRow("newer format version") << QByteArray("format = 7\n")
                                          << QStringLiteral("saved by a newer version of Scrivlet (format 7)");
    // Well-formed text, but without a format entry: it must be refused for that and not as a
    // syntax error.
    QTest::newRow("not a project") << QByteArray("title = 'x'\n") << QStringLiteral("it is not a Scrivlet project");
    QTest::newRow("nested too deep for the reader")
        << "format = 1\n[" + QByteArray("a.").repeated(49999) + "a]\n"
        << QStringLiteral("bad.scrivlet, line 2, column 130: tables, dotted keys and arrays are nested more than 64 levels deep");
}

void ProjectWindowTest::badProjectsLeaveTheWindowAsItWas()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const BookSettings book = tripBook(m_windows->dir);
    window().showSettings(book);
    m_windows->dir.write("bad.scrivlet", text.toStdString());

    test::MessageBoxLog boxes;
    QVERIFY(!project().openProject(qs(path("bad.scrivlet"))));
    // The book in the window has unsaved changes, yet the one box is the warning about the file. A
    // project that cannot be read must not first raise the question about losing them.
    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY2(boxes.boxes()[0].text.contains(message), qPrintable(boxes.boxes()[0].text));
    QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Warning);
    QVERIFY(window().settings() == book);
    QCOMPARE(window().filesTab().m_sourceList->count(), 2);
    // Neither the name of the bad file nor a cleared mark may show: the book was never saved and
    // still counts as changed.
    QCOMPARE(window().windowTitle(), QStringLiteral("*Untitled — Scrivlet"));
}

void ProjectWindowTest::missingFilesAreListedOnceAndSourcesMarked()
{
    // The book's folder moved away from the pictures and the cover that lay beside it.
    BookSettings book;
    // The file that exists is listed twice, in rows 0 and 2, to show that duplicates and their
    // order are kept.
    book.sourceFiles = {path("book/here.txt"), path("book/gone.txt"), path("book/here.txt"), path("book/also gone.htm")};
    book.pictureIncludes = {{path("pics/map.gif"), PicturePlacement::TopCenter, 4, 3},
                            {path("book/beside.gif"), PicturePlacement::BottomLeft, 4, 3}};
    book.epub.coverPath = path("pics/cover.gif");
    m_windows->dir.write("book/here.txt", "Here");
    m_windows->dir.write("book/beside.gif", test::gifPicture(4, 3));
    m_windows->dir.write("pics/map.gif", test::gifPicture(4, 3));
    m_windows->dir.write("pics/cover.gif", test::gifPicture(4, 3));
    QVERIFY(saveProjectFile(book, path("book/book.scrivlet")).empty());
    // The move goes one folder deeper, and that matters. Files inside the book's folder are found
    // again beside the project, while those in pics are now looked for in far/pics, where nothing
    // lies. Moved to a sibling folder, the book would still find them. The folder must exist
    // first, as rename() does not create it.
    std::filesystem::create_directory(path("far"));
    std::filesystem::rename(path("book"), path("far/moved"));

    test::MessageBoxLog boxes;
    QVERIFY(project().openProject(qs(path("far/moved/book.scrivlet"))));
    QCOMPARE(boxes.boxes().size(), 1);
    // With several arguments in one arg() call the markers are replaced in a single pass, so a
    // percent sign in a path cannot be taken for one. The picture beside the project moved along
    // with it and is not in the text.
    QCOMPARE(boxes.boxes()[0].text,
             QStringLiteral("These sources are not there; they are marked in the list:\n  %1\n  %2\n\n"
                            "These pictures are not there:\n  %3\n  %4 (the EPUB's cover)")
                 .arg(qs(path("far/moved/gone.txt")), qs(path("far/moved/also gone.htm")), qs(path("far/pics/map.gif")),
                      qs(path("far/pics/cover.gif"))));
    const QListWidget* list = window().filesTab().m_sourceList;
    for (int row = 0; row < list->count(); ++row) {
        const bool missing = row == 1 || row == 3;
        QCOMPARE(!list->item(row)->icon().isNull(), missing);
        QCOMPARE(list->item(row)->toolTip().contains(QStringLiteral("not there")), missing);
    }
}

void ProjectWindowTest::placeSplittersFoldersAndRecentProjectsAreRemembered()
{
    window().resize(700, 500);
    window().show();
    QVERIFY(project().saveProjectAs(qs(path("one.scrivlet"))));
    QVERIFY(project().saveProjectAs(qs(path("two.scrivlet"))));
    QVERIFY(project().openProject(qs(path("one.scrivlet"))));
    // After the two saves the order is two, one. Opening the first project moves it to the top
    // instead of listing it a second time.
    QCOMPARE(WindowMemory::recentProjects(), QStringList({qs(path("one.scrivlet")), qs(path("two.scrivlet"))}));
    QSplitter* splitter = window().includesTab().m_splitter;
    splitter->setSizes({60, 200});
    // QSplitter fits the wanted sizes to the room it has, so the real ones are read back for the
    // comparison.
    const QList<int> sizes = splitter->sizes();

    // A file dialog starts where its kind was last left.
    m_windows->dir.write("chapters/one.txt", "One");
    test::whenFileDialogOpens({qs(path("chapters/one.txt"))});
    window().filesTab().m_addSourcesButton->click();
    QCOMPARE(WindowMemory::lastFolder(QStringLiteral("sources")), qs(path("chapters")));
    // Adding a source changed the book. The defaults are what one.scrivlet holds, so going back to
    // them leaves nothing to ask about when the new book is started and the window closed.
    window().showSettings(BookSettings());
    project().newProject();
    QVERIFY(window().close());

    // The next run: the same place, size and splitter, and the recent list, but a new book.
    MainWindow next(false);
    QVERIFY(WindowMemory::restoreWindow(&next));
    next.show();
    QCOMPARE(next.size(), QSize(700, 500));
    QCOMPARE(next.includesTab().m_splitter->sizes(), sizes);
    QVERIFY(next.settings() == BookSettings());
    // Emitted by hand, as QMenu does when it opens, so that the list is filled without showing the
    // menu.
    emit next.projectController().m_recentMenu->aboutToShow();
    const QList<QAction*> recent = next.projectController().m_recentMenu->actions();
    QCOMPARE(recent.size(), 2);
    QCOMPARE(recent[0]->text(), qs(path("one.scrivlet")));
    QString startFolder;
    test::whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        startFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    next.filesTab().m_addSourcesButton->click();
    QCOMPARE(startFolder, qs(path("chapters")));
}

void ProjectWindowTest::aRecentProjectThatIsGoneIsForgotten()
{
    QVERIFY(project().saveProjectAs(qs(path("kept.scrivlet"))));
    QVERIFY(project().saveProjectAs(qs(path("gone.scrivlet"))));
    std::filesystem::remove(path("gone.scrivlet"));
    emit project().m_recentMenu->aboutToShow();
    // value(0) gives a null pointer for an empty menu, which the next line reports as a failure;
    // at(0) would not allow that.
    QAction* gone = project().m_recentMenu->actions().value(0);
    QVERIFY(gone);
    QCOMPARE(gone->text(), qs(path("gone.scrivlet")));

    test::MessageBoxLog boxes;
    gone->trigger();
    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY2(boxes.boxes()[0].text.contains(qs(path("gone.scrivlet"))), qPrintable(boxes.boxes()[0].text));
    QCOMPARE(WindowMemory::recentProjects(), QStringList{qs(path("kept.scrivlet"))});
    QCOMPARE(project().projectPath(), qs(path("gone.scrivlet"))); // the window keeps what it had
}

void ProjectWindowTest::windowAndMakerMakeTheSameBook()
{
    window().showSettings(tripBook(m_windows->dir));
    QVERIFY(project().saveProjectAs(qs(path("trip.scrivlet"))));
    test::MessageBoxLog boxes; // the closing message
    window().makeBook();
    QCOMPARE(boxes.boxes().size(), 1);
    QVERIFY2(boxes.boxes()[0].text.startsWith(QStringLiteral("Finish made eBook.")), qPrintable(boxes.boxes()[0].text));

    std::filesystem::create_directory(path("tmp"));
    // The -o folder takes the place of the project's save folder. Without it the second book would
    // land in book/ too, and the files would be compared with themselves.
    const test::ProcessResult made = test::runProcess(
        SCRIVLET_MAKE_PATH, {"-q", "--project", path("trip.scrivlet"), "-o", path("cli")}, m_windows->dir.path(), path("tmp"));
    QCOMPARE(made.exitStatus, 0);
    for (const char* file : {"index.htm", "Reise0.HTM", "Reise1.HTM", "map.gif"}) {
        // Asked first, so that a file which was not made is reported as such and not through a
        // comparison of contents.
        QVERIFY2(test::exists(path("book/") + file), file);
        QVERIFY2(test::readBytes(path("book/") + file) == test::readBytes(path("cli/") + file), file);
    }
}

QTEST_MAIN(ProjectWindowTest)
#include "ProjectWindowTest.moc"
