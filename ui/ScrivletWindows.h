#pragma once

#include "ProgressWindow.h"
#include "TForm1.h"
#include "TForm2.h"
#include "TForm3.h"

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

    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    ProgressWindow form4;
};

} // namespace scrivlet
