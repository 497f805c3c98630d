#pragma once

namespace scrivlet {

/**
 * The position of a progress bar from 0 to 100: the share of the steps done. It moves for any
 * number of steps and stands at 100 once every step is done.
 */
class ProgressModel {
public:
    /** Starts over with 'stepCount' steps to do and the position at 0. */
    void start(int stepCount);

    /** Counts one more step done; never goes past the last step. */
    void advance();

    int position() const;
    int stepCount() const { return m_stepCount; }
    int stepsDone() const { return m_stepsDone; }

private:
    int m_stepCount = 0;
    int m_stepsDone = 0;
};

} // namespace scrivlet
