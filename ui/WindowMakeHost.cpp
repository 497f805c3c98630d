#include "ui/WindowMakeHost.h"

#include "builder/PrivateTempFolder.h"
#include "builder/StringTable.h"
#include "ui/ProgressWindow.h"
#include "ui/QtBridge.h"

#include <QMessageBox>

namespace scrivlet {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

} // namespace

WindowMakeHost::WindowMakeHost(QWidget& mainWindow, ProgressWindow& progressWindow)
    : m_mainWindow(mainWindow),
      m_progressWindow(progressWindow)
{
}

MessageAnswer WindowMakeHost::show(const Message& message)
{
    QWidget* owner = message.owner == MessageOwner::ProgressWindow ? static_cast<QWidget*>(&m_progressWindow) : &m_mainWindow;
    QMessageBox box(boxIcon(message.icon), tableText(StringKey::ProductName), toQString(message.text),
                    boxButtons(message.buttons), owner);
    // Escape or the close box give the box's escape button: No, or Cancel where there is one.
    return answerOf(box.exec());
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

void WindowMakeHost::close()
{
    m_progressWindow.close();
}

TemporaryFolder WindowMakeHost::temporaryFolder()
{
    return privateTemporaryFolder();
}

} // namespace scrivlet
