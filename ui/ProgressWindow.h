#pragma once

#include "builder/ProgressModel.h"
#include "builder/StringTable.h"
#include "controls/ShadowLabel.h"

#include <QWidget>

class QFrame;
class QProgressBar;
class QToolButton;

namespace scrivlet {

/**
 * The small borderless window a make shows while it works: a fixed heading, the stage line, the
 * detail line, a bar from 0 to 100 and a Cancel button, which Escape presses too. Created hidden
 * once; start() shows it, close() hides it. It is not modal: the main window stays usable while it shows.
 */
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* owner = nullptr);

    /** Sizes the bar for 'stepCount' steps, sets it to 0, centres the window over its owner and shows it. */
    void start(int stepCount);

    /** Puts the string-table text under 'key' on the stage line. */
    void setStage(StringKey key);

    /** Puts 'text' on the detail line. */
    void setDetail(const QString& text);

    /** Moves the bar on by one step. */
    void advance();

    /** Lets every pending event through, so the window repaints and input is handled. */
    void pump();

    /** Gives true once a stop was asked for since start(). */
    bool stopRequested() const { return m_stopRequested; }

    ShadowLabel* m_headingLabel;
    ShadowLabel* m_stageLabel;
    ShadowLabel* m_detailLabel;
    QFrame* m_frame;
    QProgressBar* m_progressBar;
    QToolButton* m_cancelButton;

public slots:
    /** Asks the make to stop after the page in hand: what Cancel and Escape do. */
    void requestStop();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ProgressModel m_progress;
    bool m_stopRequested = false;
};

} // namespace scrivlet
