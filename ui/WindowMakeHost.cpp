/*
 * Connects a make to the desktop windows by forwarding its progress calls to the progress window
 * and its messages to a message box. Cancelling is polled: the make asks cancelRequested(), which
 * passes on the progress window's stop state.
 */
#include "ui/WindowMakeHost.h"

#include "builder/PrivateTempFolder.h"
#include "ui/MakeMessageBox.h"
#include "ui/ProgressWindow.h"
#include "ui/QtBridge.h"

namespace scrivlet {

// Keeps references only, so both windows must outlive this host.
WindowMakeHost::WindowMakeHost(QWidget& mainWindow, ProgressWindow& progressWindow)
    : m_mainWindow(mainWindow),
      m_progressWindow(progressWindow)
{
}

MessageAnswer WindowMakeHost::show(const Message& message)
{
    // Any owner other than ProgressWindow falls back to the main window.
    QWidget* owner = message.owner == MessageOwner::ProgressWindow ? static_cast<QWidget*>(&m_progressWindow) : &m_mainWindow;
    return MakeMessageBox(message, owner).ask();
}

void WindowMakeHost::start(int stepCount)
{
    m_progressWindow.start(stepCount);
}

void WindowMakeHost::setStage(StringKey key)
{
    m_progressWindow.setStage(key);
}

void WindowMakeHost::setDetail(const std::string& text)
{
    m_progressWindow.setDetail(toQString(text));
}

void WindowMakeHost::advance()
{
    m_progressWindow.advance();
}

void WindowMakeHost::pump()
{
    m_progressWindow.pump();
}

bool WindowMakeHost::cancelRequested()
{
    return m_progressWindow.stopRequested();
}

void WindowMakeHost::close()
{
    m_progressWindow.close();
}

TemporaryFolder WindowMakeHost::temporaryFolder()
{
    return privateTemporaryFolder();
}

} // namespace scrivlet
