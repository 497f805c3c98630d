#pragma once

#include "builder/MakeHost.h"

class QWidget;

namespace scrivlet {

class ProgressWindow;

/** A make's host in the desktop program: message boxes owned by the main or the progress window, and the progress window. */
class WindowMakeHost : public MakeHost {
public:
    WindowMakeHost(QWidget& mainWindow, ProgressWindow& progressWindow);

    MessageAnswer show(const Message& message) override;
    void start(int stepCount) override;
    void setStage(StringKey key) override;
    void setDetail(const std::string& text) override;
    void advance() override;
    void pump() override;
    /** Gives true once the progress window's Cancel or Escape, or a stop asked for on closing the main window, came. */
    bool cancelRequested() override;
    void close() override;
    TemporaryFolder temporaryFolder() override;

private:
    QWidget& m_mainWindow;
    ProgressWindow& m_progressWindow;
};

} // namespace scrivlet
