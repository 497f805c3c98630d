#pragma once

#include "controls/HoverListWidget.h"

#include <QUrl>

#include <string>
#include <vector>

namespace scrivlet {

/**
 * The list of a book's source files. Each line shows a file's name, then its folder, which is also
 * its tool tip; the full paths stay in the settings' list, which every change here keeps in step,
 * line for line. Several lines may be selected at once for remove and the moves; Delete removes,
 * Ctrl+Up and Ctrl+Down move; lines are reordered by dragging them, and dropped files and folders
 * are added where they are dropped.
 */
class SourceList : public HoverListWidget {
    Q_OBJECT
public:
    /** Shows 'paths', which must outlive the list, and edits them from now on. */
    explicit SourceList(std::vector<std::string>& paths, QWidget* parent = nullptr);

    /** Shows the paths anew, for when they were replaced from outside; nothing is selected. */
    void reload();

    /** Gives the full path of line 'row'. */
    QString pathAt(int row) const;

    /** Inserts 'paths' before line 'row', or at the end when 'row' is -1, and selects them. */
    void insertPaths(const QStringList& paths, int row = -1);

    /**
     * Adds what was dropped before line 'row' (-1: at the end): each file as it is, however often it
     * is in the list already, and each folder as the files in it that make pages (pageSourcesIn()).
     * A folder that gives nothing is named in one message afterwards, with the reason.
     */
    void addDropped(const QList<QUrl>& urls, int row = -1);

public slots:
    /** Removes every selected line; afterwards nothing is selected. */
    void removeSelected();
    /** Moves each selected line up by one, unless the top or a selected line blocks it. */
    void moveSelectedUp();
    /** Moves each selected line down by one, unless the bottom or a selected line blocks it. */
    void moveSelectedDown();
    /** Puts the lines in natural order of their file names (chapter2 before chapter10), then of their folders. */
    void sortByName();

signals:
    /** A key moved the focus to another line, and the selection has followed it. */
    void lineReachedByKey();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QListWidgetItem* makeLine(const QString& path) const;
    void passKeyOn(QKeyEvent* event);
    void moveSelected(int step);
    void moveRows(const QList<int>& rows, int before);
    void showAgain(const std::vector<bool>& selected, int current);
    QList<int> draggedRows(const QMimeData* data) const;
    bool accepts(const QMimeData* data) const;
    int dropRow(const QPoint& at) const;
    void tellUnreadFolders(const QStringList& lines);

    std::vector<std::string>& m_paths;
};

} // namespace scrivlet
