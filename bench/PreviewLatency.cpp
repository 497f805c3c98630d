// Times the desktop program's preview: from the start of the process to the first sample page on
// show, and from a changed option to the new sample page on show in the browser.
//
// Usage: QT_QPA_PLATFORM=offscreen scrivlet_preview_latency [CHANGES]   (default 50 changes)
#include "controls/HoverCheckBox.h"
#include "ui/CleanupTab.h"
#include "ui/ScrivletApplication.h"
#include "ui/ScrivletWindows.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace {

// Seconds since this process started, from the kernel's own record of its start.
double secondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray fields = stat.readAll();
    const QList<QByteArray> afterName = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
    const double startTicks = afterName.value(19).toDouble(); // field 22 of the whole line
    const double now = uptime.readAll().split(' ').value(0).toDouble();
    return now - startTicks / double(::sysconf(_SC_CLK_TCK));
}

// Runs the event loop as the program does, until the next sample page is on show; false on a time-out.
bool waitForPreview(scrivlet::MainWindow& window)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&window, &scrivlet::MainWindow::previewShown, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    limit.start(30000);
    return loop.exec() == 0;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace scrivlet;
    ScrivletApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(1, atoi(argv[1])) : 50;

    ScrivletWindows windows;
    windows.show();
    if (!waitForPreview(windows.mainWindow)) {
        std::fprintf(stderr, "the first sample page never showed\n");
        return 1;
    }
    std::printf("start-up to the first sample page on show: %.0f ms (from the start of the process)\n",
                secondsSinceProcessStart() * 1000);

    std::vector<double> latencies;
    QElapsedTimer timer;
    for (int change = 0; change < changes; ++change) {
        // "Do not realignment." changes the sample's text at every click.
        QTimer::singleShot(0, windows.mainWindow.cleanupTab().m_noRealignBox, [&] {
            timer.start();
            windows.mainWindow.cleanupTab().m_noRealignBox->click();
        });
        if (!waitForPreview(windows.mainWindow)) {
            std::fprintf(stderr, "change %d never showed\n", change);
            return 1;
        }
        latencies.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("changed option to new sample page on show, %d changes: median %.1f ms, 90th percentile %.1f ms, "
                "worst %.1f ms\n",
                changes, percentile(latencies, 0.5), percentile(latencies, 0.9), percentile(latencies, 1.0));
    return 0;
}
