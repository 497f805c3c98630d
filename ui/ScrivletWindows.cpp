/*
 * Builds the main window before the others, links them, and shows it.
 */
#include "ui/ScrivletWindows.h"

#include "ui/ProjectController.h"
#include "ui/WindowMemory.h"

#include <QTimer>

namespace scrivlet {

ScrivletWindows::ScrivletWindows()
    : mainWindow(true),
      pictureDialog(&mainWindow),
      htmlDialog(&mainWindow),
      progressWindow(&mainWindow)
{
    mainWindow.attachWindows(&pictureDialog, &htmlDialog, &progressWindow);
}

void ScrivletWindows::show()
{
    // The first start opens maximised; later ones as the window was left.
    if (WindowMemory::restoreWindow(&mainWindow))
        mainWindow.show();
    else
        mainWindow.showMaximized();
}

void ScrivletWindows::openProjectAtStart(const QString& path)
{
    // The zero timer fires once the event loop runs, so 'path' is captured by copy; with the main
    // window as context, its destruction drops the call.
    QTimer::singleShot(0, &mainWindow, [this, path] { mainWindow.projectController().openProject(path); });
}

} // namespace scrivlet
