#pragma once

#include "builder/ProgressModel.h"
#include "builder/StringTable.h"
#include "controls/ShadowLabel.h"

#include <QWidget>

class QFrame;
class QProgressBar;

namespace scrivlet {

/**
 * The small borderless window a make shows while it works: a fixed heading, the stage line, the
 * detail line and a bar from 0 to 100. Created hidden once; start() shows it, close() hides it.
 * It is not modal: the main window stays usable while it shows.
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

    ShadowLabel* m_headingLabel;
    ShadowLabel* m_stageLabel;
    ShadowLabel* m_detailLabel;
    QFrame* m_frame;
    QProgressBar* m_progressBar;

private:
    ProgressModel m_progress;
};

} // namespace scrivlet
