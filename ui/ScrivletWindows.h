#pragma once

#include "ui/HtmlBlockDialog.h"
#include "ui/MainWindow.h"
#include "ui/PictureDialog.h"
#include "ui/ProgressWindow.h"

namespace scrivlet {

/**
 * The program's windows, created once in start-up order: the main window (which shows the splash
 * window while it is built), the picture dialog, the HTML dialog and the progress window. The
 * three others stay hidden until they are used.
 */
class ScrivletWindows {
public:
    ScrivletWindows();

    /** Shows the main window, maximised; the first sample page follows. */
    void show();

    /** Opens the project at 'path' once the main window is on show, so that any message has its owner. */
    void openProjectAtStart(const QString& path);

    MainWindow mainWindow;
    PictureDialog pictureDialog;
    HtmlBlockDialog htmlDialog;
    ProgressWindow progressWindow;
};

} // namespace scrivlet
