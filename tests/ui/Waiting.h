#pragma once

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace scrivlet::test {

/**
 * Runs the event loop until 'done' gives true, checking it every few milliseconds; false when
 * 'timeoutMs' ran out first. Unlike QTest::qWaitFor it never sleeps between events, so the
 * embedded browser's many round trips go at the speed they go in the program.
 */
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.exit(0);
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { loop.exit(1); });
    check.start(5);
    limit.start(timeoutMs);
    return loop.exec() == 0;
}

} // namespace scrivlet::test
