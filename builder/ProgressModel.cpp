/*
 * Turns counted steps into a whole percentage, rounded down.
 */
#include "builder/ProgressModel.h"

namespace scrivlet {

void ProgressModel::start(int stepCount)
{
    m_stepCount = stepCount > 0 ? stepCount : 0;
    m_stepsDone = 0;
}

void ProgressModel::advance()
{
    if (m_stepsDone < m_stepCount)
        ++m_stepsDone;
}

int ProgressModel::position() const
{
    if (m_stepCount == 0)
        return 0;
    // Widened first, as the product may overflow an int; 2 of 3 steps give 200 / 3 = 66.
    return static_cast<int>(static_cast<long long>(m_stepsDone) * 100 / m_stepCount);
}

} // namespace scrivlet
