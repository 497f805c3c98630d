#pragma once

#include "engine/BookSettings.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QToolButton;

namespace scrivlet {

class MainWindow;
struct ProjectLoad;

/**
 * The book project of the main window: New, Open, Save, Save As and the recent projects, in a
 * small "Project" menu and on their usual shortcuts; the project's name and an unsaved-changes
 * mark in the window's title; and the question whether to keep changes before they would be lost.
 * A change is any difference between the window's settings and those last opened or saved.
 */
class ProjectController : public QObject {
    Q_OBJECT
public:
    explicit ProjectController(MainWindow& window);

    /** The tool button that opens the project menu, for the window's tool bar. */
    QToolButton* menuButton() const { return m_menuButton; }

    /** The project file shown, or the empty text for a book never saved. */
    const QString& projectPath() const { return m_projectPath; }

    /** Gives true when the settings differ from those last opened or saved. */
    bool hasChanges() const;

    /**
     * Asks, when there are changes, whether to save them, discard them or cancel; gives true
     * when the window may go on (saved or discarded), false when the user cancelled or the save failed.
     */
    bool mayDiscardChanges();

    /** Opens the project at 'path' in the window; on failure tells the user why and keeps what the window had. */
    bool openProject(const QString& path);

    /** Saves to 'path' and makes it the window's project; on failure tells the user why. */
    bool saveProjectAs(const QString& path);

    QAction* m_newAction;
    QAction* m_openAction;
    QAction* m_saveAction;
    QAction* m_saveAsAction;
    QMenu* m_recentMenu;

public slots:
    void newProject();
    void pickAndOpenProject();
    bool saveProject();
    bool pickAndSaveProject();
    /** Shows the project's name and, when there are changes, the mark "*" in the window's title. */
    void showTitle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRecentMenu();
    void setProject(const QString& path, const BookSettings& saved);
    void reportOpenedProblems(const ProjectLoad& load);

    MainWindow& m_window;
    QToolButton* m_menuButton;
    QString m_projectPath;
    BookSettings m_savedSettings;
    bool m_titleCheckPending = false;
};

} // namespace scrivlet
