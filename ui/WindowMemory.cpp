/*
 * Keeps folders, recent projects and window layout in QSettings between runs. Each function opens
 * its own QSettings on the application's default store, so the organization and application names
 * must be set before the first call. Nothing is cached here: reads go back to the store.
 */
#include "ui/WindowMemory.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QSplitter>
#include <QWidget>

namespace scrivlet {

namespace {

constexpr int recentLimit = 8;
const QString recentKey = QStringLiteral("recentProjects");

QString folderKey(const QString& name)
{
    return QStringLiteral("folders/") + name;
}

// A splitter is known by its object name, or else by its place among the window's splitters.
QString splitterKey(const QSplitter* splitter, int index)
{
    return QStringLiteral("window/splitter/")
        + (splitter->objectName().isEmpty() ? QString::number(index) : splitter->objectName());
}

} // namespace

// Call before the dialog is run: it sets the starting folder and then waits for the user's choice.
void WindowMemory::keepFolder(QFileDialog& dialog, const QString& name)
{
    const QString folder = lastFolder(name);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // With the dialog as context the connection ends with it. 'name' is captured by copy because
    // the caller's string may be gone by then.
    QObject::connect(&dialog, &QFileDialog::filesSelected, &dialog, [name](const QStringList& files) {
        if (!files.isEmpty())
            setLastFolder(name, QFileInfo(files.constFirst()).absolutePath());
    });
}

QString WindowMemory::lastFolder(const QString& name, const QString& fallback)
{
    const QString folder = QSettings().value(folderKey(name)).toString();
    // A remembered folder that has since been deleted, or is now a file, also gives 'fallback'.
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? fallback : folder;
}

void WindowMemory::setLastFolder(const QString& name, const QString& folder)
{
    QSettings().setValue(folderKey(name), folder);
}

QStringList WindowMemory::recentProjects()
{
    return QSettings().value(recentKey).toStringList();
}

void WindowMemory::addRecentProject(const QString& path)
{
    QStringList recent = recentProjects();
    // Removing the path first keeps it from appearing twice: adding B to A, B, C gives B, A, C.
    // The comparison is exact, so two spellings of one path count as two projects.
    recent.removeAll(path);
    recent.prepend(path);
    // With eight entries stored, a new path makes nine and the oldest drops off.
    QSettings().setValue(recentKey, recent.mid(0, recentLimit));
}

void WindowMemory::forgetRecentProject(const QString& path)
{
    QStringList recent = recentProjects();
    recent.removeAll(path);
    QSettings().setValue(recentKey, recent);
}

// Call after the window's splitters exist, as only those found now are restored. Returns false
// when no usable geometry is stored, as on a first run.
bool WindowMemory::restoreWindow(QWidget* window)
{
    QSettings settings;
    const QList<QSplitter*> splitters = window->findChildren<QSplitter*>();
    for (int i = 0; i < splitters.size(); ++i)
        splitters[i]->restoreState(settings.value(splitterKey(splitters[i], i)).toByteArray());
    return window->restoreGeometry(settings.value(QStringLiteral("window/geometry")).toByteArray());
}

void WindowMemory::saveWindow(const QWidget* window)
{
    QSettings settings;
    settings.setValue(QStringLiteral("window/geometry"), window->saveGeometry());
    const QList<QSplitter*> splitters = window->findChildren<QSplitter*>();
    // An unnamed splitter is stored under its position, so a change in the order of splitters
    // would give it another one's state.
    for (int i = 0; i < splitters.size(); ++i)
        settings.setValue(splitterKey(splitters[i], i), splitters[i]->saveState());
}

} // namespace scrivlet
