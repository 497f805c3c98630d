#pragma once

#include <QStringList>

class QFileDialog;
class QWidget;

namespace scrivlet {

/**
 * What the program remembers from one run to the next, in the user's QSettings: the main window's
 * size and place, its splitters, the last folder of each file dialog and the recent projects. The
 * book itself is not remembered: a new book starts from the defaults.
 */
class WindowMemory {
public:
    /** Starts 'dialog' in the folder that the dialog called 'name' was last left in, and remembers the folder of what it accepts.
     */
    static void keepFolder(QFileDialog& dialog, const QString& name);

    /** Gives the folder that the dialog called 'name' was last left in, or 'fallback' when there is none. */
    static QString lastFolder(const QString& name, const QString& fallback = {});
    static void setLastFolder(const QString& name, const QString& folder);

    /** The project files opened or saved last, the latest first. */
    static QStringList recentProjects();
    /** Puts 'path' at the top of the recent projects, keeping the list short. */
    static void addRecentProject(const QString& path);
    static void forgetRecentProject(const QString& path);

    /** Gives 'window' and its splitters the size, place and shares they had at the last close; false when nothing was kept. */
    static bool restoreWindow(QWidget* window);
    /** Keeps the size, place and splitters of 'window' for the next run. */
    static void saveWindow(const QWidget* window);
};

} // namespace scrivlet
