// Times the source list of the "Files" tab on a long list: a folder of many files dropped on it
// (the folder read, its files sorted, the lines made), "Sort by name", moving every line but the
// last down, and removing every line, each from the drop's list.
//
// Usage: QT_QPA_PLATFORM=offscreen scrivlet_source_list_timing [FILES] [ROUNDS]   (default 10000 files, 5 rounds)
#include "ui/FilesTab.h"
#include "ui/SourceList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace scrivlet;
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(folder.errorString()));
        return 1;
    }
    // Written in a shuffled order, so the folder's own order is no help to the sort.
    std::vector<int> numbers(std::size_t(files), 0);
    for (int at = 0; at < files; ++at)
        numbers[std::size_t(at)] = at + 1;
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(1));
    for (const int number : numbers)
        std::ofstream(folder.filePath(QStringLiteral("chapter %1.txt").arg(number)).toStdString()) << "Chapter\r\n";

    std::vector<double> drop, sort, move, remove;
    for (int round = 0; round < rounds; ++round) {
        std::string saveFolder, leadName;
        std::vector<std::string> sources;
        bool view = true;
        BookOutputs outputs = BookOutputs::Pages;
        EpubChoices epub;
        FilesTab tab({saveFolder, leadName, sources, view, outputs, epub});
        tab.resize(300, 500);
        tab.show();
        SourceList& list = *tab.m_sourceList;
        const auto time = [&list](std::vector<double>& into, const std::function<void()>& act) {
            QElapsedTimer timer;
            timer.start();
            act();
            QApplication::processEvents(); // the list lays out and paints its new lines
            into.push_back(double(timer.nsecsElapsed()) / 1e6);
        };
        time(drop, [&] { list.addDropped({QUrl::fromLocalFile(folder.path())}); });
        if (list.count() != files) {
            std::fprintf(stderr, "the drop gave %d lines, not %d\n", list.count(), files);
            return 1;
        }
        time(sort, [&] { list.sortByName(); });
        list.selectAll();
        list.item(files - 1)->setSelected(false);
        time(move, [&] { list.moveSelectedDown(); });
        list.selectAll();
        time(remove, [&] { list.removeSelected(); });
    }
    std::printf("%d files, median of %d rounds: drop of the folder %.1f ms, Sort by name %.1f ms, "
                "Down with all but the last line selected %.1f ms, remove of every line %.1f ms\n",
                files, rounds, median(drop), median(sort), median(move), median(remove));
    return 0;
}
