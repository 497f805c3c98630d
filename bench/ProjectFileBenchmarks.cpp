// Opening and saving a book project of 10,000 sources, with the files on disk as a user has them:
// every source exists (opening checks each one), and saving writes aside and renames.
#include "project/ProjectFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace scrivlet {

namespace {

// A folder with 'count' small sources in chapters/ and a project naming them, removed at the end.
class LargeProject {
public:
    explicit LargeProject(int count)
    {
        std::string pattern = (fs::temp_directory_path() / "scrivlet-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_folder = pattern;
        fs::create_directory(m_folder + "/chapters");
        settings.saveFolder = m_folder + "/book/";
        for (int i = 0; i < count; ++i) {
            const std::string source = m_folder + "/chapters/chapter " + std::to_string(i) + ".txt";
            std::ofstream(source) << "Chapter " << i << "\r\n";
            settings.sourceFiles.push_back(source);
        }
        settings.htmlIncludes = {{"footer", "<hr>\r\n<p>The end</p>", HtmlPlacement::Bottom}};
        path = m_folder + "/book.scrivlet";
        if (!saveProjectFile(settings, path).empty())
            throw std::runtime_error("cannot save the project");
    }
    ~LargeProject()
    {
        std::error_code error;
        fs::remove_all(m_folder, error);
    }

    BookSettings settings;
    std::string path;

private:
    std::string m_folder;
};

void openProject(benchmark::State& state)
{
    const LargeProject project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ProjectLoad load = openProjectFile(project.path);
        if (!load.error.empty() || load.settings.sourceFiles.size() != project.settings.sourceFiles.size())
            state.SkipWithError("the project did not open whole");
        benchmark::DoNotOptimize(load);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void saveProject(benchmark::State& state)
{
    const LargeProject project(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!saveProjectFile(project.settings, project.path).empty())
            state.SkipWithError("the project was not saved");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(openProject)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(saveProject)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace scrivlet

BENCHMARK_MAIN();
