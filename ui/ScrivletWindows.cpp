#include "ui/ScrivletWindows.h"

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
    mainWindow.showMaximized();
}

} // namespace scrivlet
