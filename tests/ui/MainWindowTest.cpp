// The main window's handlers: what each writes into the settings, and which ones refresh the preview.
#include "ui/MainWindow.h"
#include "DialogDriving.h"
#include "TempDir.h"
#include "WindowsUnderTest.h"
#include "controls/ClickLabel.h"
#include "controls/SpinEdit.h"
#include "controls/WrappingTabWidget.h"
#include "ui/FontDialog.h"
#include "ui/HtmlBlockDialog.h"
#include "ui/PictureDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/SourceList.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace scrivlet;

namespace {

// Closes the next modal window with 'accepted', after 'prepare' has filled it in.
template <class Dialog> void answerDialog(bool accepted, std::function<void(Dialog*)> prepare = {})
{
    // Arm this before the action that opens the dialog, since that action returns only after the
    // dialog has closed. Both arguments are captured by value because the lambda runs after this
    // function has returned.
    test::whenModalOpens([accepted, prepare](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        // In a lambda QVERIFY marks the test as failed but returns from the lambda only; the test
        // function itself goes on.
        QVERIFY(dialog);
        if (prepare)
            prepare(dialog);
        // The call goes through QDialog, where both functions are public whatever access the
        // derived class gives them; being virtual, an override still runs. The dialog ends without
        // a click on its own OK button.
        accepted ? static_cast<QDialog*>(dialog)->accept() : static_cast<QDialog*>(dialog)->reject();
    });
}

QStringList lines(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Reads pathAt() and not the text of the line, so that the comparison is made on full paths.
QStringList sourcePaths(const SourceList* list)
{
    QStringList paths;
    for (int row = 0; row < list->count(); ++row)
        paths << list->pathAt(row);
    return paths;
}

// The buttons under test act on the selected line, so the check makes sure that setting the
// current row has also selected it. The row must exist, because item() gives null for one out of
// range.
void selectLine(QListWidget* list, int row)
{
    list->setCurrentRow(row);
    QVERIFY(list->item(row)->isSelected());
}

} // namespace

// Each test works on a new set of windows from init(), so settings, lists and the contents of the
// dialogs start from their defaults every time. Tests may therefore run in any order or alone.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshStartShowsTheDefaults();
    void refreshRules_data();
    void refreshRules();
    void editBoxesHoldTheSettings();
    void sourceListAddsRemovesAndMoves();
    void removeUpAndDownWithoutSelectionChangeNothing();
    void pictureListStaysInStepWithTheSettings();
    void cancelledPictureModifyKeepsTheEntryButNotTheDialog();
    void htmlBlockTitleMustBeFreeWhateverIsSelected();
    void colourPickWritesCaptionAndSwatch();
    void fontPickKeepsFaceSizeAndColour();
    void optionBoxesAndNumberBoxWriteTheirFields();

private:
    // Filled by init() and emptied by cleanup(), so it is valid only while a test function runs.
    std::unique_ptr<test::WindowsUnderTest> m_windows;
};

void MainWindowTest::initTestCase()
{
    // Qt's own colour and file dialogs are ordinary widgets, which the helpers can find as modal
    // windows, cast and fill in. Native ones are not.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Qt Test calls this before every test function and before every row of a data-driven one, so each
// refresh case also gets a fresh window.
void MainWindowTest::init()
{
    m_windows = std::make_unique<test::WindowsUnderTest>();
}

void MainWindowTest::cleanup()
{
    // Runs after a failed test too, so the windows and their temporary folder are gone before the
    // next set is made.
    m_windows.reset();
}

void MainWindowTest::freshStartShowsTheDefaults()
{
    MainWindow& window = m_windows->mainWindow;
    QCOMPARE(window.filesTab().m_saveFolderEdit->text(), QString());
    QCOMPARE(window.filesTab().m_leadNameEdit->text(), QStringLiteral("MyEBook"));
    QCOMPARE(window.stylesTab().m_indexFileNameEdit->text(), QStringLiteral("index.htm"));
    // The two spaces after "My" belong to the default title.
    QCOMPARE(window.stylesTab().m_indexTitleEdit->text(), QStringLiteral("My  First Ebook"));
    QVERIFY(window.filesTab().m_viewCheckBox->isChecked());
    QVERIFY(!window.cleanupTab().m_noRealignBox->isChecked() && !window.cleanupTab().m_cutTitleBox->isChecked()
            && !window.cleanupTab().m_dropRepeatsBox->isChecked());
    QCOMPARE(window.cleanupTab().m_repeatLimitEdit->value(), 6);
    // The caption has no number as long as no colour has been picked;
    // colourPickWritesCaptionAndSwatch() shows the form it takes afterwards.
    QCOMPARE(window.stylesTab().m_backColorSwatch->text(), QStringLiteral("Color"));
    QCOMPARE(window.stylesTab().m_backColorSwatch->palette().color(QPalette::Window), QColor(0, 128, 0));
    // The caption is face, size and colour number. 16777215 is 0xFFFFFF, so the swatch behind it
    // is white.
    QCOMPARE(window.stylesTab().m_textFontSwatch->text(), QStringLiteral("System,3,16777215"));
    QCOMPARE(window.stylesTab().m_textFontSwatch->palette().color(QPalette::Window), QColor(255, 255, 255));
    // Red is the lowest byte of a colour number. 65535 is 0x00FFFF, which gives red 255, green 255
    // and blue 0, the yellow expected in the next check.
    QCOMPARE(window.stylesTab().m_titleFontSwatch->text(), QStringLiteral("System,5,65535"));
    QCOMPARE(window.stylesTab().m_titleFontSwatch->palette().color(QPalette::Window), QColor(255, 255, 0));
    QCOMPARE(window.includesTab().m_pictureGroup->m_addButton->text(), QStringLiteral("   Add"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Scrivlet"));
    QCOMPARE(window.m_tabs->currentIndex(), 0);
    QCOMPARE(window.size(), QSize(558, 426));
}

namespace {

// What the user does, and how many times that refreshes the preview.
struct RefreshCase {
    // Serves as the name of the data row, so it is what a failure report shows.
    const char* name;
    // Takes the window as an argument because the table outlives the window of each single row.
    std::function<void(MainWindow&)> act;
    // Compared exactly, so an action that refreshes twice fails just like one that does not
    // refresh.
    int refreshes;
};

// The table is built on the first call and then shared by refreshRules_data() and refreshRules(),
// so an index means the same case in both.
const std::vector<RefreshCase>& refreshCases()
{
    static const std::vector<RefreshCase> cases = {
        {"typing in the save folder box",
         [](MainWindow& window) { QTest::keyClicks(window.filesTab().m_saveFolderEdit, "/tmp/book"); }, 0},
        {"typing in the lead name box", [](MainWindow& window) { QTest::keyClicks(window.filesTab().m_leadNameEdit, "X"); }, 0},
        {"typing in the index boxes",
         [](MainWindow& window) {
             // Both index boxes are typed into within one case; the expected 0 covers the two
             // together.
             QTest::keyClicks(window.stylesTab().m_indexFileNameEdit, "x");
             QTest::keyClicks(window.stylesTab().m_indexTitleEdit, "y");
         },
         0},
        {"ticking View", [](MainWindow& window) { window.filesTab().m_viewCheckBox->click(); }, 0},
        {"ticking an option box", [](MainWindow& window) { window.cleanupTab().m_cutTitleBox->click(); }, 1},
        {"a change of the number box", [](MainWindow& window) { window.cleanupTab().m_repeatLimitEdit->stepBy(1); }, 1},
        {"Refresh", [](MainWindow& window) { window.m_refreshButton->click(); }, 1},
        {"cancelled colour dialog",
         [](MainWindow& window) {
             // The answer has to be armed first, because pickBackColor() does not return until the
             // dialog is closed.
             answerDialog<QColorDialog>(false);
             window.stylesTab().pickBackColor();
         },
         0},
        {"accepted colour dialog",
         [](MainWindow& window) {
             // The colour is accepted unchanged and one refresh is still expected: it follows from
             // OK, not from a new value.
             answerDialog<QColorDialog>(true);
             window.stylesTab().pickBackColor();
         },
         1},
        {"cancelled font dialog",
         [](MainWindow& window) {
             answerDialog<FontDialog>(false);
             window.stylesTab().pickTextFont();
         },
         0},
        {"cancelled picture dialog",
         [](MainWindow& window) {
             answerDialog<PictureDialog>(false);
             window.includesTab().m_pictureGroup->m_addButton->click();
         },
         0},
        {"picture Delete without a selection",
         [](MainWindow& window) { window.includesTab().m_pictureGroup->m_deleteButton->click(); }, 0},
        {"html modify without a selection", [](MainWindow& window) { window.includesTab().m_htmlGroup->m_modifyButton->click(); },
         0},
    };
    return cases;
}

} // namespace

void MainWindowTest::refreshRules_data()
{
    // Only the index travels as test data. A column type must be known to Qt's meta-type system,
    // and a case holding a std::function is not.
    QTest::addColumn<int>("index");
    for (int index = 0; index < int(refreshCases().size()); ++index)
        QTest::newRow(refreshCases()[std::size_t(index)].name) << index;
}

void MainWindowTest::refreshRules()
{
    QFETCH(int, index);
    const RefreshCase& action = refreshCases()[std::size_t(index)];
    // The spy is attached after init() has built the window, so refreshes made during construction
    // are not counted.
    QSignalSpy refreshed(&m_windows->mainWindow, &MainWindow::previewRefreshed);
    action.act(m_windows->mainWindow);
    QCOMPARE(refreshed.count(), action.refreshes);
}

void MainWindowTest::editBoxesHoldTheSettings()
{
    MainWindow& window = m_windows->mainWindow;
    // Neither this box nor the others need a button or a loss of focus: the settings are read
    // right after the edits and must already hold the new texts.
    QTest::keyClicks(window.filesTab().m_saveFolderEdit, "/tmp/out");
    // An emptied lead name stays empty in the settings; the default "MyEBook" does not come back.
    window.filesTab().m_leadNameEdit->setText(QString());
    window.stylesTab().m_indexFileNameEdit->setText(QStringLiteral("contents.html"));
    // Markup in the title is stored as typed, without escaping.
    window.stylesTab().m_indexTitleEdit->setText(QStringLiteral("A <b>bold</b> book"));
    QCOMPARE(window.settings().saveFolder, std::string("/tmp/out"));
    QCOMPARE(window.settings().leadName, std::string());
    QCOMPARE(window.settings().indexFileName, std::string("contents.html"));
    QCOMPARE(window.settings().indexTitle, std::string("A <b>bold</b> book"));
}

void MainWindowTest::sourceListAddsRemovesAndMoves()
{
    MainWindow& window = m_windows->mainWindow;
    // File names are appended directly below, so the folder's path has to end with a separator.
    const QString folder = QString::fromStdString(m_windows->dir.path());
    for (const char* name : {"a.txt", "b.htm", "c.txt"})
        m_windows->dir.write(name, "x");
    test::whenFileDialogOpens({folder + "a.txt", folder + "b.htm"});
    window.filesTab().m_addSourcesButton->click();
    // "a.txt" is picked a second time on purpose. Duplicates are kept and new files go to the end,
    // which gives four lines from three files.
    test::whenFileDialogOpens({folder + "a.txt", folder + "c.txt"});
    window.filesTab().m_addSourcesButton->click();
    const QStringList added = {folder + "a.txt", folder + "b.htm", folder + "a.txt", folder + "c.txt"};
    QCOMPARE(sourcePaths(window.filesTab().m_sourceList), added);
    QCOMPARE(window.settings().sourceFiles.size(), std::size_t(4));

    selectLine(window.filesTab().m_sourceList, 1);
    window.filesTab().m_removeSourceButton->click(); // remove b.htm
    QCOMPARE(sourcePaths(window.filesTab().m_sourceList), (QStringList{folder + "a.txt", folder + "a.txt", folder + "c.txt"}));
    // After a removal no line is selected, so a second click on the button would remove nothing
    // more.
    QVERIFY(window.filesTab().m_sourceList->selectedItems().isEmpty());

    // Traced from a, a, c: moving row 2 up gives a, c, a with the moved line current at row 1,
    // then moving row 0 down gives c, a, a.
    selectLine(window.filesTab().m_sourceList, 2);
    window.filesTab().m_moveUpButton->click(); // c.txt up
    QCOMPARE(window.filesTab().m_sourceList->currentRow(), 1);
    selectLine(window.filesTab().m_sourceList, 0);
    window.filesTab().m_moveDownButton->click(); // first a.txt down
    const QStringList expected = {folder + "c.txt", folder + "a.txt", folder + "a.txt"};
    QCOMPARE(sourcePaths(window.filesTab().m_sourceList), expected);
    // The settings are compared in full and in order, since a move that changed only the visible
    // list would pass the check above.
    QStringList inSettings;
    for (const std::string& path : window.settings().sourceFiles)
        inSettings << QString::fromStdString(path);
    QCOMPARE(inSettings, expected);
}

void MainWindowTest::removeUpAndDownWithoutSelectionChangeNothing()
{
    MainWindow& window = m_windows->mainWindow;
    const QString folder = QString::fromStdString(m_windows->dir.path());
    m_windows->dir.write("a.txt", "x");
    m_windows->dir.write("b.txt", "x");
    test::whenFileDialogOpens({folder + "a.txt", folder + "b.txt"});
    window.filesTab().m_addSourcesButton->click();
    const QStringList before = sourcePaths(window.filesTab().m_sourceList);

    // clearSelection() does not change the current row, so the three buttons have to go by the
    // selection and not by currentRow().
    window.filesTab().m_sourceList->clearSelection();
    for (QToolButton* button :
         {window.filesTab().m_removeSourceButton, window.filesTab().m_moveUpButton, window.filesTab().m_moveDownButton})
        button->click();
    selectLine(window.filesTab().m_sourceList, 0);
    window.filesTab().m_moveUpButton->click(); // the first line cannot go up
    selectLine(window.filesTab().m_sourceList, 1);
    window.filesTab().m_moveDownButton->click(); // the last line cannot go down

    // Five clicks have been made by now, and neither order nor number of the lines may have
    // changed.
    QCOMPARE(sourcePaths(window.filesTab().m_sourceList), before);
    QCOMPARE(window.settings().sourceFiles.size(), std::size_t(2));
}

void MainWindowTest::pictureListStaysInStepWithTheSettings()
{
    MainWindow& window = m_windows->mainWindow;
    QSignalSpy refreshed(&window, &MainWindow::previewRefreshed);
    // Two of the paths end in the same file name. The list shows only that name, so the text of a
    // line cannot identify its entry; the row has to match the index in the settings.
    for (const char* path : {"/p/one.jpg", "/q/two.gif", "/r/one.jpg"}) {
        answerDialog<PictureDialog>(true,
                                    [path](PictureDialog* dialog) { dialog->m_pathEdit->setText(QString::fromLatin1(path)); });
        window.includesTab().m_pictureGroup->m_addButton->click();
    }
    QCOMPARE(lines(window.includesTab().m_pictureGroup->m_list), (QStringList{"one.jpg", "two.gif", "one.jpg"}));
    // One refresh for each accepted Add.
    QCOMPARE(refreshed.count(), 3);

    selectLine(window.includesTab().m_pictureGroup->m_list, 1);
    window.includesTab().m_pictureGroup->m_deleteButton->click();
    QCOMPARE(lines(window.includesTab().m_pictureGroup->m_list), (QStringList{"one.jpg", "one.jpg"}));
    QCOMPARE(window.settings().pictureIncludes.size(), std::size_t(2));
    // With entry 1 deleted, the former third entry moves down to index 1. The remaining captions
    // are equal, so only the path tells that the right one was removed.
    QCOMPARE(window.settings().pictureIncludes[1].path, std::string("/r/one.jpg"));

    selectLine(window.includesTab().m_pictureGroup->m_list, 1);
    // Modify must open with the entry that is at row 1 now. A row still tied to the index from
    // before the deletion would offer a different path or none.
    answerDialog<PictureDialog>(true, [](PictureDialog* dialog) {
        QCOMPARE(dialog->m_pathEdit->text(), QStringLiteral("/r/one.jpg")); // the former third entry
        dialog->m_pathEdit->setText(QStringLiteral("/s/three.png"));
        // Row 5 of the placement box corresponds to BottomCenter, as checked below.
        dialog->m_placementBox->setCurrentIndex(5);
        // A negative width is taken over unchanged; neither the box nor the settings raise it to
        // zero.
        dialog->m_widthEdit->setValue(-5);
    });
    window.includesTab().m_pictureGroup->m_modifyButton->click();
    QCOMPARE(lines(window.includesTab().m_pictureGroup->m_list), (QStringList{"one.jpg", "three.png"}));
    // Modifying replaces the line's text but keeps it selected, so the same entry can be modified
    // again at once.
    QVERIFY(window.includesTab().m_pictureGroup->m_list->item(1)->isSelected());
    const PictureInclude& changed = window.settings().pictureIncludes[1];
    QCOMPARE(changed.path, std::string("/s/three.png"));
    QCOMPARE(changed.placement, PicturePlacement::BottomCenter);
    QCOMPARE(changed.width, -5);
    // Three for adding, one for the deletion and one for the modification.
    QCOMPARE(refreshed.count(), 5);
}

void MainWindowTest::cancelledPictureModifyKeepsTheEntryButNotTheDialog()
{
    MainWindow& window = m_windows->mainWindow;
    answerDialog<PictureDialog>(true, [](PictureDialog* dialog) { dialog->m_pathEdit->setText(QStringLiteral("/p/a.jpg")); });
    window.includesTab().m_pictureGroup->m_addButton->click();
    selectLine(window.includesTab().m_pictureGroup->m_list, 0);
    // The path is changed in the dialog before it is cancelled, so that there is an edit which
    // could wrongly reach the settings.
    answerDialog<PictureDialog>(false,
                                [](PictureDialog* dialog) { dialog->m_pathEdit->setText(QStringLiteral("/p/changed.jpg")); });
    window.includesTab().m_pictureGroup->m_modifyButton->click();
    QCOMPARE(window.settings().pictureIncludes[0].path, std::string("/p/a.jpg"));
    QCOMPARE(lines(window.includesTab().m_pictureGroup->m_list), QStringList{"a.jpg"});

    // The dialog keeps its fields from one opening to the next, even after a cancel, so Add now
    // offers the rejected path. This opening is cancelled too and adds no entry.
    answerDialog<PictureDialog>(
        false, [](PictureDialog* dialog) { QCOMPARE(dialog->m_pathEdit->text(), QStringLiteral("/p/changed.jpg")); });
    window.includesTab().m_pictureGroup->m_addButton->click();
}

void MainWindowTest::htmlBlockTitleMustBeFreeWhateverIsSelected()
{
    MainWindow& window = m_windows->mainWindow;
    for (const char* title : {"Header", "Footer"}) {
        // The title is captured as a pointer, which stays valid because it points to a string
        // literal.
        answerDialog<HtmlBlockDialog>(true, [title](HtmlBlockDialog* dialog) {
            dialog->m_titleEdit->setText(QString::fromLatin1(title));
            dialog->m_bodyEdit->setPlainText(QStringLiteral("<p>\nblock"));
        });
        window.includesTab().m_htmlGroup->m_addButton->click();
    }
    QCOMPARE(window.settings().htmlIncludes[0].body, std::string("<p>\r\nblock"));

    // "Header" is selected while a block called "Footer" is to be added. For Add no row may be
    // left out of the title check, whatever the selection is.
    selectLine(window.includesTab().m_htmlGroup->m_list, 0);
    bool refused = false;
    // Two waits are nested. The outer one receives the dialog and arms the inner one for the
    // message box before it clicks OK, because that click returns only after the box has been
    // closed.
    test::whenModalOpens([&refused](QWidget* modal) {
        auto* dialog = qobject_cast<HtmlBlockDialog*>(modal);
        QVERIFY(dialog);
        dialog->m_titleEdit->setText(QStringLiteral("Footer"));
        test::whenModalOpens(
            [&refused, dialog](QWidget* box) {
                auto* message = qobject_cast<QMessageBox*>(box);
                QVERIFY(message);
                refused = message->text() == QStringLiteral("The Title you specified has already Exist.\nPlease rename title.");
                message->accept();
                // The dialog is still handling its OK click at this point, so the reject is put
                // off to a later turn of the event loop. Without it the refused dialog would stay
                // open and the click on Add below would never return.
                QTimer::singleShot(0, dialog, &QDialog::reject);
            },
            dialog);
        dialog->m_okButton->click();
    });
    window.includesTab().m_htmlGroup->m_addButton->click();
    // Stays false when no message box came up or when its text differs.
    QVERIFY(refused);
    QCOMPARE(lines(window.includesTab().m_htmlGroup->m_list), (QStringList{"Header", "Footer"}));

    // Modifying a block may keep its own title.
    selectLine(window.includesTab().m_htmlGroup->m_list, 1);
    // The title "Footer" is left as it is, and only the placement changes. The entry being
    // modified must not count as a clash with itself.
    answerDialog<HtmlBlockDialog>(true, [](HtmlBlockDialog* dialog) { dialog->m_placementBox->setCurrentIndex(1); });
    window.includesTab().m_htmlGroup->m_modifyButton->click();
    QCOMPARE(window.settings().htmlIncludes[1].placement, HtmlPlacement::Bottom);
    QCOMPARE(window.settings().htmlIncludes[1].title, std::string("Footer"));
}

void MainWindowTest::colourPickWritesCaptionAndSwatch()
{
    MainWindow& window = m_windows->mainWindow;
    // A colour is chosen before the cancel, so the unchanged caption shows that the choice was
    // dropped and not merely that none was made.
    answerDialog<QColorDialog>(false, [](QColorDialog* dialog) { dialog->setCurrentColor(Qt::blue); });
    window.stylesTab().pickBackColor();
    QCOMPARE(window.stylesTab().m_backColorSwatch->text(), QStringLiteral("Color"));

    answerDialog<QColorDialog>(true, [](QColorDialog* dialog) {
        // The dialog must open with the colour from the settings, here the default green.
        QCOMPARE(dialog->currentColor(), QColor(0, 128, 0));
        dialog->setCurrentColor(QColor(0, 0, 255));
    });
    window.stylesTab().pickBackColor();
    // Blue is the highest byte of a colour number, so (0, 0, 255) is stored as 0xFF0000. The
    // caption shows the same number in decimal, 16711680.
    QCOMPARE(window.settings().backColor, ColorValue(0xFF0000));
    QCOMPARE(window.stylesTab().m_backColorSwatch->text(), QStringLiteral("Color:16711680"));
    QCOMPARE(window.stylesTab().m_backColorSwatch->palette().color(QPalette::Window), QColor(0, 0, 255));
}

void MainWindowTest::fontPickKeepsFaceSizeAndColour()
{
    MainWindow& window = m_windows->mainWindow;
    answerDialog<FontDialog>(true, [](FontDialog* dialog) {
        // The dialog starts from the title font, whose size is 5; the text font has 3, so offering
        // the wrong one of the two would fail here.
        QCOMPARE(dialog->fontChoice().faceName, std::string("System"));
        QCOMPARE(dialog->fontChoice().size, 5);
        // The last value is the colour. 0x0000FF has only the lowest byte set, which is red, so
        // the caption ends in 255 and the swatch becomes (255, 0, 0).
        dialog->setFontChoice({"Liberation Serif", 7, 0x0000FF});
    });
    window.stylesTab().pickTitleFont();
    QCOMPARE(window.settings().titleFont.faceName, std::string("Liberation Serif"));
    QCOMPARE(window.settings().titleFont.size, 7);
    QCOMPARE(window.settings().titleFont.color, ColorValue(0x0000FF));
    QCOMPARE(window.stylesTab().m_titleFontSwatch->text(), QStringLiteral("Liberation Serif,7,255"));
    QCOMPARE(window.stylesTab().m_titleFontSwatch->palette().color(QPalette::Window), QColor(255, 0, 0));
    // The text font is read as well, to show that picking the title font leaves it alone.
    QCOMPARE(window.settings().textFont.faceName, std::string("System"));
}

void MainWindowTest::optionBoxesAndNumberBoxWriteTheirFields()
{
    MainWindow& window = m_windows->mainWindow;
    // Two of the three boxes are clicked and the middle one is not, so a box that wrote into its
    // neighbour's field would be noticed.
    window.cleanupTab().m_noRealignBox->click();
    window.cleanupTab().m_dropRepeatsBox->click();
    // Values below zero are allowed and stored as they are.
    window.cleanupTab().m_repeatLimitEdit->setValue(-2);
    QVERIFY(window.settings().noRealign);
    QVERIFY(!window.settings().cutTitleFromText);
    QVERIFY(window.settings().dropRepeatRuns);
    QCOMPARE(window.settings().repeatLimit, -2);
    // setValue() takes numbers only, so the text goes straight into the inner line edit. Text that
    // is not a number makes the limit 0; the previous -2 does not remain.
    window.cleanupTab().m_repeatLimitEdit->findChild<QLineEdit*>()->setText(QStringLiteral("many"));
    QCOMPARE(window.settings().repeatLimit, 0);
}

// Supplies main() and runs the slots, with init() and cleanup() around each. The moc output has to
// follow in this file because the class is declared here.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
