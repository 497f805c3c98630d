#pragma once

#include "TempDir.h"
#include "controls/HoverCheckBox.h"
#include "controls/HoverLineEdit.h"
#include "controls/HoverListWidget.h"
#include "ui/CleanupTab.h"
#include "ui/FilesTab.h"
#include "ui/HtmlBlockDialog.h"
#include "ui/IncludeListGroup.h"
#include "ui/IncludesTab.h"
#include "ui/MainWindow.h"
#include "ui/PictureDialog.h"
#include "ui/ProgressWindow.h"
#include "ui/SourceList.h"
#include "ui/StylesTab.h"

#include <QSettings>
#include <QtGlobal>

#include <optional>

namespace scrivlet::test {

/**
 * A fresh folder that serves as TMPDIR while it lives, so each test has temporary files of its own,
 * and holds what the windows remember between runs (QSettings), away from the user's own settings.
 */
class OwnTemporaryFolder {
public:
    OwnTemporaryFolder()
    {
        qunsetenv("TMPDIR"); // an earlier test's folder may be gone: this one goes into the system's
        m_dir.emplace();
        qputenv("TMPDIR", QByteArray::fromStdString(m_dir->path()));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(m_dir->path() + "settings"));
    }
    ~OwnTemporaryFolder() { qunsetenv("TMPDIR"); }

    TempDir& dir() { return *m_dir; }

private:
    std::optional<TempDir> m_dir;
};

/** The main window with the two include dialogs and the progress window it works with, in a temporary folder of its own. */
class WindowsUnderTest {
public:
    WindowsUnderTest() { mainWindow.attachWindows(&pictureDialog, &htmlDialog, &progress); }

private:
    OwnTemporaryFolder m_temporary; // first made, last gone

public:
    TempDir& dir = m_temporary.dir();
    MainWindow mainWindow{false};
    PictureDialog pictureDialog{&mainWindow};
    HtmlBlockDialog htmlDialog{&mainWindow};
    ProgressWindow progress{&mainWindow};
};

} // namespace scrivlet::test
