#pragma once

#include "BookSettings.h"
#include "MakeHost.h"

#include <string>
#include <vector>

namespace scrivlet {

/** How a make ended. */
enum class MakeEnd {
    Refused,              // no save folder or no source: nothing changed
    Declined,             // No to the question whether to write into the sources' folder
    Cancelled,            // Cancel at an overwrite question: what was written stays, the index lacks its tail
    Failed,               // the temporary folder cannot be used: nothing changed
    Finished,             // the whole book was written
    FinishedWithProblems, // the book was made, but some files failed or were skipped
};

/** One file that did not go into the book as it should, and why. */
struct MakeProblem {
    std::string path;
    std::string what;
};

struct MakeReport {
    MakeEnd end = MakeEnd::Finished;
    std::vector<MakeProblem> problems;
    int pagesMade = 0;
};

/** Gives the lines "path: what" of 'problems', one a problem. */
std::string describeProblems(const std::vector<MakeProblem>& problems);

/**
 * Makes a book from the settings: checks them, prepares the save folder, copies the pictures,
 * turns every source into a page and writes the index page, asking and reporting through its host.
 */
class BookBuilder {
public:
    explicit BookBuilder(MakeHost& host) : m_host(host) {}

    /**
     * Runs one make to its end or to the first stop. Completes settings.saveFolder with a trailing
     * separator. Every file that fails or is skipped is reported at the end, in place of plain success.
     */
    MakeReport make(BookSettings& settings);

private:
    MessageAnswer ask(StringKey key, const std::string& argument, const std::string& subject);
    void report(StringKey key, MessageIcon icon, const std::string& argument = {});
    void addProblem(const std::string& path, const std::string& what);
    void createSaveFolder(const std::string& folder);
    void copyPictures(const BookSettings& settings);
    MakeEnd makePages(BookSettings& settings, const std::string& normalisedPath);

    MakeHost& m_host;
    MakeReport m_report;
};

} // namespace scrivlet
