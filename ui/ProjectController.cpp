/*
 * Keeps track of which book project is open and whether it has unsaved changes, and runs the New,
 * Open, Save and Save As commands for it. The settings being edited live in the main window; here
 * only the project's path and a copy of the settings as last loaded or saved are kept, and
 * comparing the two tells whether anything changed. Commands that replace the book first go
 * through mayDiscardChanges, and every successful load, save or reset ends in setProject, which
 * renews path and copy together and then the title. An application-wide event filter brings the
 * title up to date after user input.
 */
#include "ui/ProjectController.h"

#include "controls/HoverListWidget.h"
#include "project/ProjectFile.h"
#include "ui/FilesTab.h"
#include "ui/MainWindow.h"
#include "ui/QtBridge.h"
#include "ui/WindowMemory.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QToolButton>

#include <unordered_set>

namespace scrivlet {

namespace {

// A message about a project never lists more missing files than this; the rest are counted.
constexpr qsizetype missingShown = 20;
QString projectFilter()
{
    return QObject::tr("Scrivlet projects (*.scrivlet)");
}
// The open and the save dialog both pass this name to WindowMemory, so they share one entry there.
const QString projectDialogName = QStringLiteral("projects");

// The keys are named rather than taken from the desktop's standard keys: not every desktop binds one to Save As.
QAction* newAction(QObject* parent, const QString& text, const QKeySequence& key)
{
    auto* action = new QAction(text, parent);
    action->setShortcut(key);
    return action;
}

QStringList toQStrings(const std::vector<std::string>& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list += toQString(line);
    return list;
}

// Puts each line on a new row of its own, so the result can follow directly after a sentence; an
// empty list gives an empty text. With 23 lines and a limit of 20, the first 20 are shown, then "…
// and 3 more".
QString listedLines(const QStringList& lines, qsizetype limit)
{
    QString text;
    for (qsizetype i = 0; i < lines.size() && i < limit; ++i)
        text += QStringLiteral("\n  ") + lines[i];
    if (lines.size() > limit)
        text += QObject::tr("\n  … and %1 more").arg(lines.size() - limit);
    return text;
}

} // namespace

ProjectController::ProjectController(MainWindow& window) : QObject(&window), m_window(window)
{
    m_newAction = newAction(this, tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    m_openAction = newAction(this, tr("&Open…"), QKeySequence(Qt::CTRL | Qt::Key_O));
    m_saveAction = newAction(this, tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_saveAsAction = newAction(this, tr("Save &As…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    auto* menu = new QMenu(&window);
    menu->addAction(m_newAction);
    menu->addAction(m_openAction);
    m_recentMenu = menu->addMenu(tr("Open &Recent"));
    menu->addAction(m_saveAction);
    menu->addAction(m_saveAsAction);
    // On the window as well, so that the shortcuts work while the menu is closed.
    window.addActions({m_newAction, m_openAction, m_saveAction, m_saveAsAction});

    m_menuButton = new QToolButton;
    m_menuButton->setText(tr("Project"));
    m_menuButton->setToolTip(tr("New, open and save book projects"));
    m_menuButton->setIcon(m_menuButton->style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_menuButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_menuButton->setAutoRaise(true);
    // The button has no action of its own, so a press opens the menu at once.
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setMenu(menu);

    connect(m_newAction, &QAction::triggered, this, &ProjectController::newProject);
    connect(m_openAction, &QAction::triggered, this, &ProjectController::pickAndOpenProject);
    connect(m_saveAction, &QAction::triggered, this, &ProjectController::saveProject);
    connect(m_saveAsAction, &QAction::triggered, this, &ProjectController::pickAndSaveProject);
    // Filled each time it is about to open, so it shows the list as it is at that moment.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &ProjectController::fillRecentMenu);
    // The tabs write the settings directly; after each input the title is brought up to date.
    qApp->installEventFilter(this);
}

// Compares values rather than keeping a "modified" flag, so an edit that is taken back by hand
// counts as no change again.
bool ProjectController::hasChanges() const
{
    return !(m_window.settings() == m_savedSettings);
}

void ProjectController::showTitle()
{
    // Cleared first, so that the next input can queue a new check.
    m_titleCheckPending = false;
    const QString product = tableText(StringKey::ProductName);
    const bool changed = hasChanges();
    if (m_projectPath.isEmpty() && !changed) {
        m_window.setWindowTitle(product);
        return;
    }
    const QString name = m_projectPath.isEmpty() ? tr("Untitled") : QFileInfo(m_projectPath).fileName();
    m_window.setWindowTitle((changed ? QStringLiteral("*") : QString()) + name + QStringLiteral(" — ") + product);
}

// Sees the events of the whole application, so it does no more than queue a check, and the flag
// keeps a burst of input down to one. The filter runs before the target widget handles the event;
// the zero timer puts the comparison off until the widget has had its turn. The event itself is
// passed on untouched.
bool ProjectController::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!m_titleCheckPending
        && (type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease || type == QEvent::Drop || type == QEvent::Wheel)) {
        m_titleCheckPending = true;
        QTimer::singleShot(0, this, &ProjectController::showTitle);
    }
    return QObject::eventFilter(watched, event);
}

// Gives true when the caller may replace the current book. Choosing Save counts only if the save
// succeeds: a cancelled file dialog or a failed write gives false, and the book stays.
bool ProjectController::mayDiscardChanges()
{
    if (!hasChanges())
        return true;
    const QString name = m_projectPath.isEmpty() ? tr("The new book") : QFileInfo(m_projectPath).fileName();
    QMessageBox box(QMessageBox::Question, tableText(StringKey::ProductName),
                    tr("%1 has changes that are not saved.\nSave them?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &m_window);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return saveProject();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

// An empty path stands for a book not saved yet, which is kept out of the recent projects. The
// window must already show 'saved' when this is called, since showTitle compares the two.
void ProjectController::setProject(const QString& path, const BookSettings& saved)
{
    m_projectPath = path;
    m_savedSettings = saved;
    if (!path.isEmpty())
        WindowMemory::addRecentProject(path);
    showTitle();
}

void ProjectController::newProject()
{
    if (!mayDiscardChanges())
        return;
    m_window.showSettings(BookSettings());
    setProject({}, BookSettings());
}

void ProjectController::pickAndOpenProject()
{
    if (!mayDiscardChanges())
        return;
    QFileDialog dialog(&m_window, tr("Open a book project"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({projectFilter(), tr("All files (*)")});
    WindowMemory::keepFolder(dialog, projectDialogName);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        openProject(dialog.selectedFiles().constFirst());
}

// Does not ask about unsaved changes; callers go through mayDiscardChanges first. When loading
// fails, the book in the window, its path and its saved copy stay as they were.
bool ProjectController::openProject(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const ProjectLoad load = openProjectFile(toBytes(absolute));
    if (!load.error.empty()) {
        QMessageBox::warning(&m_window, tableText(StringKey::ProductName),
                             tr("The project cannot be opened.\n%1").arg(toQString(load.error)));
        showTitle();
        return false;
    }
    m_window.showSettings(load.settings);
    setProject(absolute, load.settings);
    // Marking comes after showSettings, because it goes by row in the list now shown. A source
    // listed twice is marked twice: with sources a, b, a and a missing, rows 0 and 2 are marked.
    std::unordered_set<std::string> missing(load.missingSources.begin(), load.missingSources.end());
    const std::vector<std::string>& sources = m_window.settings().sourceFiles;
    for (std::size_t row = 0; row < sources.size() && !missing.empty(); ++row) {
        if (missing.contains(sources[row]))
            m_window.filesTab().markMissingSource(static_cast<int>(row));
    }
    reportOpenedProblems(load);
    return true;
}

// Lists, in one message, what the opened project holds that the window could not take or find.
void ProjectController::reportOpenedProblems(const ProjectLoad& load)
{
    QStringList parts;
    if (!load.missingSources.empty())
        parts += tr("These sources are not there; they are marked in the list:%1")
                     .arg(listedLines(toQStrings(load.missingSources), missingShown));
    // The cover joins the other pictures, so both come under one heading and share one limit.
    QStringList pictures = toQStrings(load.missingPictures);
    if (!load.missingCover.empty())
        pictures += tr("%1 (the EPUB's cover)").arg(toQString(load.missingCover));
    if (!pictures.isEmpty())
        parts += tr("These pictures are not there:%1").arg(listedLines(pictures, missingShown));
    if (!load.warnings.empty())
        parts += tr("Part of the project was left out, and will not be saved with it:%1")
                     .arg(listedLines(toQStrings(load.warnings), missingShown));
    if (!parts.isEmpty())
        QMessageBox::warning(&m_window, tableText(StringKey::ProductName), parts.join(QStringLiteral("\n\n")));
}

bool ProjectController::saveProject()
{
    if (m_projectPath.isEmpty())
        return pickAndSaveProject();
    return saveProjectAs(m_projectPath);
}

// Gives false when the dialog is cancelled as well as when writing fails, which mayDiscardChanges
// relies on.
bool ProjectController::pickAndSaveProject()
{
    QFileDialog dialog(&m_window, tr("Save the book project"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(projectFilter());
    dialog.setDefaultSuffix(QStringLiteral("scrivlet"));
    WindowMemory::keepFolder(dialog, projectDialogName);
    // Comes after keepFolder, so that an open project's own folder and name are what the dialog
    // starts with.
    if (!m_projectPath.isEmpty())
        dialog.selectFile(m_projectPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return saveProjectAs(dialog.selectedFiles().constFirst());
}

bool ProjectController::saveProjectAs(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // One copy is both written and remembered as saved, so the two cannot differ. After a failed
    // write neither path nor saved copy moves, and unsaved changes still count as such.
    const BookSettings settings = m_window.settings();
    if (const std::string error = saveProjectFile(settings, toBytes(absolute)); !error.empty()) {
        QMessageBox::warning(&m_window, tableText(StringKey::ProductName),
                             tr("The project was not saved.\n%1").arg(toQString(error)));
        return false;
    }
    setProject(absolute, settings);
    return true;
}

void ProjectController::fillRecentMenu()
{
    m_recentMenu->clear();
    for (const QString& path : WindowMemory::recentProjects()) {
        // The path is captured by value, since the action is triggered long after the loop has
        // ended.
        connect(m_recentMenu->addAction(path), &QAction::triggered, this, [this, path] {
            if (!mayDiscardChanges())
                return;
            // A file that is gone leaves the list, but openProject still runs, so that the user
            // sees the error the load gives.
            if (!QFileInfo::exists(path))
                WindowMemory::forgetRecentProject(path);
            openProject(path);
        });
    }
    if (m_recentMenu->isEmpty())
        m_recentMenu->addAction(tr("No recent projects"))->setEnabled(false);
}

} // namespace scrivlet
