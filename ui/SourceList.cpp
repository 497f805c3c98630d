/*
 * Shows and edits a vector of paths owned elsewhere, keeping line n of the list and entry n of the
 * vector the same file. A change reads the selection as flags by row while the old lines still
 * stand, rearranges the vector, and then builds the lines anew from it. Insertions, moves and
 * sorting do that through showAgain(), which puts selection and scroll position back; removal uses
 * plain reload(). A drag carries row numbers, which a drop on the same list turns into a move,
 * while local files and folders dropped from elsewhere are inserted.
 */
#include "ui/SourceList.h"

#include "builder/FolderSources.h"
#include "builder/StringTable.h"
#include "engine/NaturalOrder.h"
#include "engine/PathText.h"
#include "ui/QtBridge.h"
#include "ui/SourceLineDelegate.h"
#include "ui/WindowControls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace scrivlet {

namespace {

// Lines dragged within the list travel as their rows, with the list they come from.
const QString draggedRowsFormat = QStringLiteral("application/x-scrivlet-source-rows");
const QString uriListFormat = QStringLiteral("text/uri-list");

// Gives one flag per line, indexed by row. Callers take it before they rebuild the list, since a
// rebuild drops the selection.
std::vector<bool> selectedFlags(const QListWidget& list)
{
    std::vector<bool> flags(std::size_t(list.count()), false);
    for (const QModelIndex& index : list.selectionModel()->selectedIndexes())
        flags[std::size_t(index.row())] = true;
    return flags;
}

} // namespace

SourceList::SourceList(std::vector<std::string>& paths, QWidget* parent) : HoverListWidget(parent), m_paths(paths)
{
    setRestColor(windowTextColor);
    setHoverColor(windowHoverColor);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(false); // each line is as wide as its name and folder, which the sideways scrolling needs
    // A view does not own its delegate, so the list is made its parent to have it deleted.
    setItemDelegate(new SourceLineDelegate(windowListItemHeight, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
    reload();
}

// Makes a line that belongs to no list yet; the caller must add it to one. The full path goes
// under UserRole for pathAt(), and the folder into the tool tip, from which SourceLineDelegate
// draws it.
QListWidgetItem* SourceList::makeLine(const QString& path) const
{
    const std::string bytes = toBytes(path);
    auto* line = new QListWidgetItem(toQString(std::string(fileNamePart(bytes))));
    line->setData(Qt::UserRole, path);
    line->setToolTip(toQString(std::string(folderPart(bytes))));
    return line;
}

// Builds the lines from the vector alone, so selection and focus are lost; callers that want to
// keep them go through showAgain().
void SourceList::reload()
{
    clear();
    for (const std::string& path : m_paths)
        addItem(makeLine(toQString(path)));
}

// A row outside the list has no item and gives an empty text.
QString SourceList::pathAt(int row) const
{
    const QListWidgetItem* line = item(row);
    return line ? line->data(Qt::UserRole).toString() : QString();
}

void SourceList::insertPaths(const QStringList& paths, int row)
{
    if (paths.isEmpty())
        return;
    // Any row outside 0 to count() means the end, not just -1.
    if (row < 0 || row > count())
        row = count();
    std::vector<std::string> bytes;
    bytes.reserve(std::size_t(paths.size()));
    for (const QString& path : paths)
        bytes.push_back(toBytes(path));
    // Flags and focus are shifted to match the vector: with three paths inserted at row 1, a focus
    // on row 2 goes to row 5. A focus of -1 (none) stays -1, as 'row' is not negative here.
    std::vector<bool> selected = selectedFlags(*this);
    selected.insert(selected.begin() + row, bytes.size(), false);
    const int current = currentRow() >= row ? currentRow() + int(bytes.size()) : currentRow();
    m_paths.insert(m_paths.begin() + row, std::make_move_iterator(bytes.begin()), std::make_move_iterator(bytes.end()));
    showAgain(selected, current);
    // Comes after showAgain(), which puts the old scroll position back and would undo it.
    scrollToItem(item(row));
}

// Gathers everything into one list first, so the whole drop goes in with a single rebuild and in
// the order it was dropped. URLs that are not local files are passed over without a message.
void SourceList::addDropped(const QList<QUrl>& urls, int row)
{
    QStringList paths;
    QStringList unused;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (!QFileInfo(path).isDir()) {
            paths << path;
            continue;
        }
        const FolderSources found = pageSourcesIn(toBytes(path));
        if (found.error)
            unused << tr("%1: it cannot be read: %2").arg(path, toQString(found.error.message()));
        else if (found.paths.empty())
            unused << tr("%1: it holds no .txt or HTML file").arg(path);
        // Runs whatever the checks above found, so paths that come together with an error are
        // still added.
        for (const std::string& source : found.paths)
            paths << toQString(source);
    }
    insertPaths(paths, row);
    if (!unused.isEmpty())
        tellUnreadFolders(unused);
}

// Told once the drop is over: a modal box inside a drop would hold up the program the drag came from.
void SourceList::tellUnreadFolders(const QStringList& lines)
{
    const QString text = toQString(formatString(StringKey::FoldersGaveNoSource, toBytes(lines.join(QLatin1Char('\n')))));
    // The text is captured by value because 'lines' is gone when the queued call runs. With the
    // list as context, the call is dropped if the list is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            QMessageBox box(QMessageBox::Warning, tableText(StringKey::ProductName), text, QMessageBox::Ok, this);
            box.exec();
        },
        Qt::QueuedConnection);
}

void SourceList::removeSelected()
{
    const std::vector<bool> selected = selectedFlags(*this);
    const auto first = std::find(selected.begin(), selected.end(), true);
    if (first == selected.end())
        return;
    const int firstRow = int(first - selected.begin());
    std::vector<std::string> kept;
    kept.reserve(m_paths.size());
    for (std::size_t row = 0; row < m_paths.size(); ++row) {
        if (!selected[row])
            kept.push_back(std::move(m_paths[row]));
    }
    m_paths = std::move(kept);
    // Unlike showAgain(), this leaves the list's signals on while the lines are replaced.
    reload();
    // Keeps the place of the first removed line in view: removing rows 2 and 4 of five leaves
    // three lines and shows row min(2, 2) = 2.
    if (count() > 0)
        scrollToItem(item(std::min(firstRow, count() - 1)));
}

void SourceList::moveSelectedUp()
{
    moveSelected(-1);
}

void SourceList::moveSelectedDown()
{
    moveSelected(1);
}

// Moves each selected line one step, taking them from the end they move towards, so that a block
// of selected lines moves as one and a line already at the end stops the ones behind it.
void SourceList::moveSelected(int step)
{
    // The flags move along with the paths, so later steps see the new state. With B and C selected
    // in A B C, a step up gives B A C, then B C A; with A and B selected, A is at the top and B is
    // blocked by it, so nothing moves.
    std::vector<bool> selected = selectedFlags(*this);
    int current = currentRow();
    const int rows = count();
    for (int at = 0; at < rows; ++at) {
        const int row = step < 0 ? at : rows - 1 - at;
        const int other = row + step;
        if (!selected[std::size_t(row)] || other < 0 || other >= rows || selected[std::size_t(other)])
            continue;
        std::swap(m_paths[std::size_t(row)], m_paths[std::size_t(other)]);
        selected[std::size_t(row)] = false;
        selected[std::size_t(other)] = true;
        // The focus stays with its file, whether that is the line moved or the one it changed
        // places with.
        if (current == row || current == other)
            current = current == row ? other : row;
    }
    showAgain(selected, current);
}

// Moves the lines at 'rows' (ascending) together to stand before line 'before' as it was.
void SourceList::moveRows(const QList<int>& rows, int before)
{
    // Taking out moved lines above 'before' shifts the target up by their number. For rows 0 and 3
    // of A B C D E before row 2, one lies above, so the target is 1 in B C E and the result is B A
    // D C E.
    const int movedAbove = int(std::count_if(rows.begin(), rows.end(), [before](int row) { return row < before; }));
    const int target = before - movedAbove;
    std::vector<std::string> moved;
    std::vector<std::string> others;
    for (int row = 0, next = 0; row < count(); ++row) {
        // Walks 'rows' alongside the list, which works only because they are ascending; a row out
        // of order would be left among the others.
        const bool isMoved = next < rows.size() && rows[next] == row;
        (isMoved ? moved : others).push_back(std::move(m_paths[std::size_t(row)]));
        next += isMoved ? 1 : 0;
    }
    others.insert(others.begin() + target, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
    m_paths = std::move(others);
    std::vector<bool> selected(m_paths.size(), false);
    std::fill_n(selected.begin() + target, rows.size(), true);
    showAgain(selected, target);
}

void SourceList::sortByName()
{
    // Sorts row numbers instead of the paths, so that the selection flags can be carried over by
    // the same order afterwards. With "a10" selected before "a2", the order is 1, 0 and the flags
    // become false, true.
    std::vector<std::size_t> order(m_paths.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const std::string_view nameA = fileNamePart(m_paths[a]);
        const std::string_view nameB = fileNamePart(m_paths[b]);
        // Names that are equal in natural order, neither less than the other, are told apart by
        // folder. If the folders tie too, as for a file listed twice, the stable sort keeps the
        // lines as they stood.
        if (naturalLess(nameA, nameB) || naturalLess(nameB, nameA))
            return naturalLess(nameA, nameB);
        return naturalLess(folderPart(m_paths[a]), folderPart(m_paths[b]));
    });
    const std::vector<bool> wasSelected = selectedFlags(*this);
    std::vector<bool> selected(order.size(), false);
    std::vector<std::string> sorted;
    sorted.reserve(m_paths.size());
    for (const std::size_t from : order) {
        selected[sorted.size()] = wasSelected[from];
        sorted.push_back(std::move(m_paths[from]));
    }
    m_paths = std::move(sorted);
    showAgain(selected, -1);
}

// Shows the paths anew in one go, which a long list needs: moving its lines one by one costs a new
// layout each. The lines flagged in 'selected' are selected, 'current' (-1 for none) has the focus,
// and the list stays scrolled where it was.
void SourceList::showAgain(const std::vector<bool>& selected, int current)
{
    const int scrolled = verticalScrollBar()->value();
    const QSignalBlocker quiet(this); // the lines shown stay the same files
    reload();
    QItemSelection lines;
    for (int row = 0; row < count(); ++row) {
        if (!selected[std::size_t(row)])
            continue;
        // Neighbouring selected rows are joined into one range: flags 1 1 0 1 give the ranges 0 to
        // 1 and 3 to 3.
        int last = row;
        while (last + 1 < count() && selected[std::size_t(last + 1)])
            ++last;
        lines.select(model()->index(row, 0), model()->index(last, 0));
        row = last;
    }
    selectionModel()->select(lines, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the focus alone; the selection just made stays as it is.
    if (current >= 0)
        selectionModel()->setCurrentIndex(model()->index(current, 0), QItemSelectionModel::NoUpdate);
    // The layout must be done before the scroll value is set, since the bar limits the value to
    // its current range, which does not yet cover the new lines.
    doItemsLayout();
    verticalScrollBar()->setValue(scrolled);
}

void SourceList::keyPressEvent(QKeyEvent* event)
{
    // Control must be the sole modifier, so Ctrl+Shift+Up still goes to the list's own handling.
    const bool control = event->modifiers() == Qt::ControlModifier;
    if (event->matches(QKeySequence::Delete))
        removeSelected();
    else if (control && event->key() == Qt::Key_Up)
        moveSelectedUp();
    else if (control && event->key() == Qt::Key_Down)
        moveSelectedDown();
    else
        return passKeyOn(event);
    event->accept();
}

// Lets the list handle a key as it always does, and tells when that put the focus on another line:
// by then the selection has followed, whichever way the key extends it.
void SourceList::passKeyOn(QKeyEvent* event)
{
    // Keys that remove or move lines do not come through here, so they send no lineReachedByKey()
    // although their lines are built anew.
    const QListWidgetItem* before = currentItem();
    HoverListWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != before)
        emit lineReachedByKey();
}

void SourceList::contextMenuEvent(QContextMenuEvent* event)
{
    const bool anySelected = !selectedItems().isEmpty();
    QMenu menu(this);
    menu.addAction(tr("remove"), QKeySequence::Delete, this, &SourceList::removeSelected)->setEnabled(anySelected);
    menu.addAction(tr("Up"), QKeySequence(Qt::CTRL | Qt::Key_Up), this, &SourceList::moveSelectedUp)->setEnabled(anySelected);
    menu.addAction(tr("Down"), QKeySequence(Qt::CTRL | Qt::Key_Down), this, &SourceList::moveSelectedDown)
        ->setEnabled(anySelected);
    menu.addSeparator();
    menu.addAction(tr("Sort by name"), this, &SourceList::sortByName)->setEnabled(count() > 1);
    menu.exec(event->globalPos());
}

QStringList SourceList::mimeTypes() const
{
    // The base view checks a drag against these formats before it shows where a drop would go, so
    // files from outside need the second one.
    return {draggedRowsFormat, uriListFormat};
}

QMimeData* SourceList::mimeData(const QList<QListWidgetItem*>& items) const
{
    // The data is text: process number, address of this list, then the rows, such as "4711 94023 1
    // 3". It holds no paths, so another list cannot take the lines.
    QStringList words{QString::number(QApplication::applicationPid()), QString::number(quintptr(this))};
    QList<int> rows;
    for (const QListWidgetItem* line : items)
        rows << row(line);
    // The selection may come in any order, but draggedRows() refuses rows that do not ascend.
    std::sort(rows.begin(), rows.end());
    for (const int row : rows)
        words << QString::number(row);
    auto* dragged = new QMimeData;
    dragged->setData(draggedRowsFormat, words.join(QLatin1Char(' ')).toLatin1());
    return dragged;
}

// Gives the rows of lines dragged from this very list, ascending; none for anything else.
QList<int> SourceList::draggedRows(const QMimeData* dropped) const
{
    const QStringList words = QString::fromLatin1(dropped->data(draggedRowsFormat)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Rows mean something only in the list they came from. The process number is checked as well,
    // since another process may have a list at the same address. Data without this format gives no
    // words and ends here too.
    if (words.size() < 3 || words[0] != QString::number(QApplication::applicationPid())
        || words[1] != QString::number(quintptr(this)))
        return {};
    QList<int> rows;
    for (qsizetype at = 2; at < words.size(); ++at) {
        bool number = false;
        const int row = words[at].toInt(&number);
        // One bad, repeated or descending row refuses the whole drag, so moveRows() gets rows that
        // exist and ascend.
        if (!number || row < 0 || row >= count() || (!rows.isEmpty() && row <= rows.last()))
            return {};
        rows << row;
    }
    return rows;
}

bool SourceList::accepts(const QMimeData* dropped) const
{
    if (!draggedRows(dropped).isEmpty())
        return true;
    const QList<QUrl> urls = dropped->urls();
    // One local file among the URLs is enough; addDropped() skips the rest.
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// The lines are moved by the drop itself, so the drag never removes them as a plain move would.
void SourceList::startDrag(Qt::DropActions)
{
    const QList<QListWidgetItem*> lines = selectedItems();
    if (lines.isEmpty())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeData(lines));
    // Returns only when the drag is over. A drop on this list has rebuilt its lines by then, so
    // 'lines' must not be used afterwards.
    drag->exec(Qt::MoveAction);
}

void SourceList::dragEnterEvent(QDragEnterEvent* event)
{
    if (!accepts(event->mimeData()))
        return event->ignore();
    HoverListWidget::dragEnterEvent(event);
    // Set after the base call, which may decide otherwise about the event.
    event->acceptProposedAction();
}

void SourceList::dragMoveEvent(QDragMoveEvent* event)
{
    if (!accepts(event->mimeData()))
        return event->ignore();
    HoverListWidget::dragMoveEvent(event); // draws where the lines would go, and scrolls near the edges
    event->acceptProposedAction();
}

int SourceList::dropRow(const QPoint& at) const
{
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return count();
    // The upper half of a line means before it, the lower half after it; a point on no line means
    // the end.
    return at.y() < visualRect(index).center().y() ? index.row() : index.row() + 1;
}

void SourceList::dropEvent(QDropEvent* event)
{
    // The base dropEvent() is not called, so its tidying is done here: scrolling stops, the drag
    // state ends and the drop mark is painted over. It comes first so that a refused drop is
    // tidied up too.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (!accepts(event->mimeData()))
        return event->ignore();
    // The row is counted with the dragged lines still in place, which is how moveRows() expects
    // it.
    const int row = dropRow(event->position().toPoint());
    if (const QList<int> rows = draggedRows(event->mimeData()); !rows.isEmpty())
        moveRows(rows, row);
    else
        addDropped(event->mimeData()->urls(), row);
    event->acceptProposedAction();
}

} // namespace scrivlet
