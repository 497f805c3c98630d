// The source list of the "Files" tab: every way of changing it keeps the settings' paths in step.
#include "ui/SourceList.h"
#include "DialogDriving.h"
#include "TempDir.h"
#include "ui/FilesTab.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace scrivlet;

namespace {

// The Files tab on its own, over settings of its own.
struct TabUnderTest {
    // The tab is handed these members, and the tests read `sources` back to see what the tab and
    // its list have written there. They stand before `tab` because members are built in the order
    // they are declared and destroyed in reverse, so the settings exist before the tab and outlast
    // it.
    std::string saveFolder;
    std::string leadName;
    std::vector<std::string> sources;
    bool previewOnSelect = true;
    BookOutputs outputs = BookOutputs::Pages;
    EpubChoices epub;
    FilesTab tab{{saveFolder, leadName, sources, previewOnSelect, outputs, epub}};

    SourceList& list() { return *tab.m_sourceList; }
};

// Asks for the full path of each line, since the text of a line holds the file name alone and
// could not tell /s/a.txt from /t/a.txt.
QStringList shownPaths(const SourceList& list)
{
    QStringList paths;
    for (int row = 0; row < list.count(); ++row)
        paths << list.pathAt(row);
    return paths;
}

// Turns the UTF-8 paths of the settings into the same type that shownPaths returns, so that one
// expected list can be compared with both.
QStringList settingsPaths(const std::vector<std::string>& sources)
{
    QStringList paths;
    for (const std::string& path : sources)
        paths << QString::fromStdString(path);
    return paths;
}

// Walks the rows from the top, so the result is ascending whatever order the lines were selected
// in; `selectedAfter` in a case must be written the same way.
QList<int> selectedRows(const SourceList& list)
{
    QList<int> rows;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->isSelected())
            rows << row;
    }
    return rows;
}

// Replaces the whole selection. Every row must exist in the list, as `item` returns null for one
// that does not.
void selectRows(SourceList& list, const QList<int>& rows)
{
    list.clearSelection();
    for (const int row : rows)
        list.item(row)->setSelected(true);
    // Making a line current normally changes the selection with it; NoUpdate keeps rows {1, 3}
    // both selected while row 1 becomes current.
    if (!rows.isEmpty())
        list.setCurrentItem(list.item(rows.first()), QItemSelectionModel::NoUpdate);
}

// A point over line 'row', in its upper half, so that what is dropped goes before it; below the
// last line for -1.
QPoint pointBefore(const SourceList& list, int row)
{
    // Two pixels above the bottom edge, which is under the last line only while the lines leave
    // the viewport partly empty, so use -1 with short lists.
    if (row < 0)
        return {5, list.viewport()->height() - 2};
    return list.visualItemRect(list.item(row)).topLeft() + QPoint(5, 2);
}

// Drags 'data' over the list from elsewhere and drops it at 'at', as a drag and drop does.
void dropOn(SourceList& list, QMimeData* data, QPoint at)
{
    // Item views take drag events on their viewport, and these are sent there in the order of a
    // real drag. QApplication passes the move and the drop on to the widget that accepted the
    // enter, so leaving the enter out would keep the drop from arriving. sendEvent returns after
    // the event is handled, so `data` need only live until this function ends, and it stays the
    // caller's.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &enter);
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &drop);
}

// Drags the selected lines and drops them before line 'row' (-1: after the last).
void dragSelectedTo(SourceList& list, int row)
{
    // The model hands over a new object that the caller must delete. `row` counts lines as they
    // stand before the drag: with {0, 2} dragged to 3 in abcd, a and c land before d and the list
    // reads b, a, c, d.
    const std::unique_ptr<QMimeData> dragged(list.model()->mimeData(list.selectionModel()->selectedIndexes()));
    dropOn(list, dragged.get(), pointBefore(list, row));
}

void dropUrls(SourceList& list, const QList<QUrl>& urls, int row)
{
    QMimeData dropped;
    dropped.setUrls(urls);
    dropOn(list, &dropped, pointBefore(list, row));
}

// One row of the table that listActions runs. `selected` counts rows of `start`, while
// `selectedAfter` counts rows of the list once `act` is done; `expected` is checked against both
// the list and the settings.
struct ListCase {
    const char* name;
    QStringList start;
    QList<int> selected;
    std::function<void(TabUnderTest&)> act;
    QStringList expected;
    QList<int> selectedAfter;
};

const QStringList abcd = {"/s/a.txt", "/s/b.txt", "/s/c.txt", "/s/d.txt"};

// The key goes to the list itself, which listActions has given the focus beforehand.
void press(TabUnderTest& t, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&t.list(), key, modifiers);
}

// Built once, on the first call, and then shared, so an index stored by listActions_data means the
// same case when listActions looks it up.
const std::vector<ListCase>& listCases()
{
    // Selected lines are expected to stay selected where they end up. Up with {1, 3} passes b over
    // a and d over c, giving b, a, d, c and rows {0, 2}. With {0, 1} the first line has nowhere to
    // go, so the second must not jump over it. In the sort case /s/Chapter2.txt comes before
    // /b/chapter2.txt, so a difference in case counts before the folder; the folder decides only
    // between the two names spelled alike, and chapter10 goes from row 0 to row 3.
    static const std::vector<ListCase> cases = {
        {"remove: every selected line goes",
         abcd,
         {1, 3},
         [](TabUnderTest& t) { t.tab.m_removeSourceButton->click(); },
         {"/s/a.txt", "/s/c.txt"},
         {}},
        {"remove: the Delete key",
         abcd,
         {0},
         [](TabUnderTest& t) { press(t, Qt::Key_Delete); },
         {"/s/b.txt", "/s/c.txt", "/s/d.txt"},
         {}},
        {"remove: nothing selected changes nothing",
         abcd,
         {},
         [](TabUnderTest& t) { t.tab.m_removeSourceButton->click(); },
         abcd,
         {}},
        {"Up: a block of lines moves as one",
         abcd,
         {2, 3},
         [](TabUnderTest& t) { t.tab.m_moveUpButton->click(); },
         {"/s/a.txt", "/s/c.txt", "/s/d.txt", "/s/b.txt"},
         {1, 2}},
        {"Up: lines apart each move",
         abcd,
         {1, 3},
         [](TabUnderTest& t) { t.tab.m_moveUpButton->click(); },
         {"/s/b.txt", "/s/a.txt", "/s/d.txt", "/s/c.txt"},
         {0, 2}},
        {"Up: the first line stays, and the line under it too",
         abcd,
         {0, 1},
         [](TabUnderTest& t) { t.tab.m_moveUpButton->click(); },
         abcd,
         {0, 1}},
        {"Up: the first line stays, a line further down still moves",
         abcd,
         {0, 3},
         [](TabUnderTest& t) { t.tab.m_moveUpButton->click(); },
         {"/s/a.txt", "/s/b.txt", "/s/d.txt", "/s/c.txt"},
         {0, 2}},
        {"Up: nothing selected changes nothing", abcd, {}, [](TabUnderTest& t) { t.tab.m_moveUpButton->click(); }, abcd, {}},
        {"Down: a block of lines moves as one",
         abcd,
         {0, 1},
         [](TabUnderTest& t) { t.tab.m_moveDownButton->click(); },
         {"/s/c.txt", "/s/a.txt", "/s/b.txt", "/s/d.txt"},
         {1, 2}},
        {"Down: the last line stays", abcd, {3}, [](TabUnderTest& t) { t.tab.m_moveDownButton->click(); }, abcd, {3}},
        {"Ctrl+Up moves up",
         abcd,
         {2},
         [](TabUnderTest& t) { press(t, Qt::Key_Up, Qt::ControlModifier); },
         {"/s/a.txt", "/s/c.txt", "/s/b.txt", "/s/d.txt"},
         {1}},
        {"Ctrl+Down moves down",
         abcd,
         {0, 2},
         [](TabUnderTest& t) { press(t, Qt::Key_Down, Qt::ControlModifier); },
         {"/s/b.txt", "/s/a.txt", "/s/d.txt", "/s/c.txt"},
         {1, 3}},
        {"Sort by name: natural order, then the folder, selection kept",
         {"/s/chapter10.txt", "/t/chapter2.txt", "/s/Chapter2.txt", "/a/intro.htm", "/b/chapter2.txt"},
         {0},
         [](TabUnderTest& t) { t.tab.m_sortButton->click(); },
         {"/s/Chapter2.txt", "/b/chapter2.txt", "/t/chapter2.txt", "/s/chapter10.txt", "/a/intro.htm"},
         {3}},
        {"drag: lines dropped after the last line",
         abcd,
         {0, 1},
         [](TabUnderTest& t) { dragSelectedTo(t.list(), -1); },
         {"/s/c.txt", "/s/d.txt", "/s/a.txt", "/s/b.txt"},
         {2, 3}},
        {"drag: a line dropped before the first",
         abcd,
         {3},
         [](TabUnderTest& t) { dragSelectedTo(t.list(), 0); },
         {"/s/d.txt", "/s/a.txt", "/s/b.txt", "/s/c.txt"},
         {0}},
        {"drag: lines apart dropped together",
         abcd,
         {0, 2},
         [](TabUnderTest& t) { dragSelectedTo(t.list(), 3); },
         {"/s/b.txt", "/s/a.txt", "/s/c.txt", "/s/d.txt"},
         {1, 2}},
        {"drag: lines dropped onto themselves stay",
         abcd,
         {1, 2},
         [](TabUnderTest& t) { dragSelectedTo(t.list(), 2); },
         abcd,
         {1, 2}},
        {"drop: files from elsewhere go where dropped, one already listed added again",
         {"/s/a.txt", "/s/b.txt"},
         {},
         [](TabUnderTest& t) {
             // Row 1 is /s/b.txt, so both files go between it and /s/a.txt in the order given, and
             // the second /s/a.txt is kept beside the first.
             dropUrls(t.list(), {QUrl::fromLocalFile("/x/new.txt"), QUrl::fromLocalFile("/s/a.txt")}, 1);
         },
         {"/s/a.txt", "/x/new.txt", "/s/a.txt", "/s/b.txt"},
         {}},
        {"drop: a web address is not a file",
         {"/s/a.txt"},
         {},
         [](TabUnderTest& t) { dropUrls(t.list(), {QUrl("https://example.org/a.txt")}, -1); },
         {"/s/a.txt"},
         {}},
        {"drop: text that names no file is refused",
         {"/s/a.txt"},
         {},
         [](TabUnderTest& t) {
             // setText supplies plain text without any URL, so even text that looks like a path
             // adds no line.
             QMimeData text;
             text.setText(QStringLiteral("/s/b.txt"));
             dropOn(t.list(), &text, pointBefore(t.list(), -1));
         },
         {"/s/a.txt"},
         {}},
    };
    return cases;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests, apart from
// `init` and `cleanup`, which it calls around each test and each data row, and `listActions_data`,
// which it pairs with `listActions` by name.
class SourceListTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listActions_data();
    void listActions();
    void linesShowTheNameWithTheFolderBesideIt();
    void droppedFolderAddsItsPagesInNaturalOrder();
    void droppedFolderOfTenThousandFiles();
    void droppedFolderWithoutSourcesIsNamedInAMessage();
    void linesDraggedFromAnotherListAreNotMovedHere();

private:
    // Made anew by `init`, so no test sees the lines or settings of another.
    std::unique_ptr<TabUnderTest> m_files;
};

void SourceListTest::init()
{
    // The tab is shown at a fixed size so that the list is laid out: pointBefore takes its drop
    // points from the line rectangles and the viewport height.
    m_files = std::make_unique<TabUnderTest>();
    m_files->tab.resize(300, 400);
    m_files->tab.show();
}

void SourceListTest::cleanup()
{
    // Runs after a failed test too, where a QCOMPARE has returned early.
    m_files.reset();
}

void SourceListTest::listActions_data()
{
    // The column carries an index, not the case itself, because an int needs no metatype
    // declaration for QFETCH.
    QTest::addColumn<int>("index");
    for (int index = 0; index < int(listCases().size()); ++index)
        QTest::newRow(listCases()[std::size_t(index)].name) << index;
}

void SourceListTest::listActions()
{
    QFETCH(int, index);
    const ListCase& action = listCases()[std::size_t(index)];
    SourceList& list = m_files->list();
    list.insertPaths(action.start);
    selectRows(list, action.selected);
    list.setFocus();
    // Lets pending layout and focus events be handled before the action relies on them.
    QCoreApplication::processEvents();

    action.act(*m_files);

    QCOMPARE(shownPaths(list), action.expected);
    QCOMPARE(settingsPaths(m_files->sources), action.expected);
    QCOMPARE(selectedRows(list), action.selectedAfter);
    // A failed comparison above leaves the function, so here the list has as many lines as
    // `expected` and the index is in range.
    for (int row = 0; row < list.count(); ++row)
        QCOMPARE(list.item(row)->text(), QFileInfo(action.expected[row]).fileName());
}

void SourceListTest::linesShowTheNameWithTheFolderBesideIt()
{
    SourceList& list = m_files->list();
    const QString folder = QStringLiteral("/tmp/usertest/home/trip/day/a/long/way/down/to/where/the/files/are/");
    list.insertPaths({"/tmp/a.txt", folder + "day1.txt"}); // the first line is short, the next one is not
    QCOMPARE(list.item(0)->text(), QStringLiteral("a.txt"));
    QCOMPARE(list.item(1)->text(), QStringLiteral("day1.txt"));
    QCOMPARE(list.item(1)->toolTip(), folder);

    // The scroll range follows a later layout, hence the checks that retry until it has changed.
    // The second fixed width replaces the first and leaves room for the whole folder.
    list.setFixedWidth(160);
    QTRY_VERIFY2(list.horizontalScrollBar()->maximum() > 0, "a narrow list scrolls sideways to the folder");
    list.setFixedWidth(1200);
    QTRY_COMPARE(list.horizontalScrollBar()->maximum(), 0);
}

void SourceListTest::droppedFolderAddsItsPagesInNaturalOrder()
{
    test::TempDir dir;
    // The names are out of order on purpose. The picture and the page in the subfolder must both
    // be left out.
    for (const char* name : {"chapter10.txt", "chapter2.txt", "chapter1.htm", "cover.jpg", "old/chapter3.txt"})
        dir.write(name, "x");
    // `path()` ends in a slash, which is cut off here; the test with ten thousand files drops its
    // folder with the slash, so both spellings are covered.
    const std::string folder = dir.path().substr(0, dir.path().size() - 1);
    SourceList& list = m_files->list();
    list.insertPaths({"/s/first.txt", "/s/last.txt"});

    // The pages take the place of their folder among the dropped items: dropped at row 1, they
    // come after first.txt, followed by extra.txt and then last.txt.
    dropUrls(list, {QUrl::fromLocalFile(QString::fromStdString(folder)), QUrl::fromLocalFile("/s/extra.txt")}, 1);

    const QString in = QString::fromStdString(dir.path());
    const QStringList expected
        = {"/s/first.txt", in + "chapter1.htm", in + "chapter2.txt", in + "chapter10.txt", "/s/extra.txt", "/s/last.txt"};
    QCOMPARE(shownPaths(list), expected);
    QCOMPARE(settingsPaths(m_files->sources), expected);
}

void SourceListTest::droppedFolderOfTenThousandFiles()
{
    test::TempDir dir;
    constexpr int files = 10000;
    // Written from the highest number down, so that the order of creation cannot pass for a sorted
    // one.
    for (int number = files; number >= 1; --number)
        dir.write("part" + std::to_string(number) + ".txt", "x");
    SourceList& list = m_files->list();

    dropUrls(list, {QUrl::fromLocalFile(QString::fromStdString(dir.path()))}, -1);

    QCOMPARE(list.count(), files);
    const QString in = QString::fromStdString(dir.path());
    QCOMPARE(list.pathAt(0), in + "part1.txt");
    // Sorting by plain characters would put part10.txt right after part1.txt, at row 1, and end
    // with part9999.txt.
    QCOMPARE(list.pathAt(9), in + "part10.txt");
    QCOMPARE(list.pathAt(files - 1), in + "part10000.txt");
    QCOMPARE(list.item(files - 1)->text(), QStringLiteral("part10000.txt"));
    QCOMPARE(settingsPaths(m_files->sources), shownPaths(list));
}

void SourceListTest::droppedFolderWithoutSourcesIsNamedInAMessage()
{
    test::TempDir dir;
    dir.write("cover.jpg", "x");
    SourceList& list = m_files->list();
    list.insertPaths({"/s/a.txt"});
    // Set up before the drop so that a box the drop brings up is recorded.
    test::MessageBoxLog boxes;

    dropUrls(list, {QUrl::fromLocalFile(QString::fromStdString(dir.path()))}, -1);

    // Waits for the box, which need not be there yet when the drop returns.
    QTRY_COMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Scrivlet"));
    QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Warning);
    QVERIFY2(boxes.boxes()[0].text.contains(QString::fromStdString(dir.path()) + ": it holds no .txt or HTML file"),
             qPrintable(boxes.boxes()[0].text));
    // The refused folder leaves no line behind, neither in the list nor in the settings.
    QCOMPARE(shownPaths(list), QStringList{"/s/a.txt"});
    QCOMPARE(m_files->sources.size(), std::size_t(1));
}

void SourceListTest::linesDraggedFromAnotherListAreNotMovedHere()
{
    // A second tab with its own list and settings. Its drag data comes from the same kind of model
    // as a drag within the list under test, so the list has to tell foreign lines from its own.
    TabUnderTest other;
    other.list().insertPaths({"/o/x.txt", "/o/y.txt"});
    other.list().selectAll();
    const std::unique_ptr<QMimeData> dragged(other.list().model()->mimeData(other.list().selectionModel()->selectedIndexes()));
    SourceList& list = m_files->list();
    list.insertPaths(abcd);

    dropOn(list, dragged.get(), pointBefore(list, 0));

    QCOMPARE(shownPaths(list), abcd);
    // The source keeps its lines as well; a drop treated as a move could have removed them there.
    QCOMPARE(shownPaths(other.list()), (QStringList{"/o/x.txt", "/o/y.txt"}));
}

// Supplies a main that creates the application object the widgets need. The .moc file is included
// because a Q_OBJECT class defined in a .cpp needs its generated code in the same translation
// unit.
QTEST_MAIN(SourceListTest)
#include "SourceListTest.moc"
