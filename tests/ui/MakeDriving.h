#pragma once

// Makes from the main window as a user starts them: sources picked in the file dialog, a save
// folder typed, Make clicked.

#include "DialogDriving.h"
#include "WindowsUnderTest.h"

#include <QString>
#include <QStringList>
#include <QToolButton>

#include <string>

namespace scrivlet::test {

/** Gives 'text' as a QString, for comparing texts the windows show with paths. */
inline QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

/** Picks the files 'names' of the folder "src/" of the windows' folder as sources, in that order. */
inline void addSources(WindowsUnderTest& windows, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << qText(windows.dir / "src/") + name;
    whenFileDialogOpens(paths);
    windows.mainWindow.filesTab().m_addSourcesButton->click();
}

/** Types 'folder' as the save folder and clicks Make; gives when the make has ended. */
inline void makeInto(WindowsUnderTest& windows, const QString& folder)
{
    windows.mainWindow.filesTab().m_saveFolderEdit->setText(folder);
    windows.mainWindow.m_makeButton->click();
}

} // namespace scrivlet::test
