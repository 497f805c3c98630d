#pragma once

#include "builder/MakeHost.h"
#include "engine/BookSettings.h"
#include "engine/TextNormaliser.h"
#include "epub/PictureStore.h"

#include <optional>
#include <string>
#include <vector>

namespace scrivlet {

class NormalisedTextFile;

/** How a make ended. */
enum class MakeEnd {
    Refused,              // no save folder or no source: nothing changed
    Declined,             // No to the question whether to write into the sources' folder
    Cancelled,            // Cancel at a question or a stop asked for: the pages made stay, and the index is whole
    Failed,               // the temporary folder cannot be used: nothing changed
    Finished,             // the whole book was written
    FinishedWithProblems, // the book was made, but some files failed or were skipped
    NothingMade,          // every source failed or was skipped: no page, and no new index page
};

/** One file that did not go into the book as it should, and why. */
struct MakeProblem {
    std::string path;
    std::string what;
};

struct MakeReport {
    MakeEnd end = MakeEnd::Finished;
    std::vector<MakeProblem> problems;
    int pagesMade = 0;     // pages written whole
    std::string indexPath; // the index page that opens the book, when one lies in the save folder at the end
    std::string epubPath;  // the EPUB, when this make put one in place
};

/**
 * Gives why a make skips a source whose normalise() gave 'result' ("skipped: ..."), naming
 * 'normalisedPath' when that could not be written; empty for a source that was written.
 */
std::string describeSkippedSource(const NormaliseResult& result, const std::string& normalisedPath);

/** Gives the lines "path: what" of 'problems', one a problem. */
std::string describeProblems(const std::vector<MakeProblem>& problems);

class BookEpub;

/**
 * Makes a book from the settings: checks them, prepares the save folder, copies the pictures,
 * turns every source into a page and writes the index page, asking and reporting through its host.
 */
class BookBuilder {
public:
    /** 'converter' makes PNG of the pictures an EPUB cannot hold as they are; without it they are left out of it. */
    explicit BookBuilder(MakeHost& host, PictureConverter converter = {}) : m_host(host), m_pictureConverter(std::move(converter))
    {
    }

    /**
     * Runs one make to its end or to the first stop. Completes settings.saveFolder with a trailing
     * separator. Every file that fails or is skipped is reported at the end, in place of plain success.
     * A stop leaves every file that was there before whole, the index page included.
     */
    MakeReport make(BookSettings& settings);

private:
    bool refuse(StringKey key, const std::string& refusal);
    MessageAnswer ask(StringKey key, const std::string& argument, const std::string& subject);
    MessageAnswer askToOverwrite(const std::string& pagePath);
    void tell(StringKey key, MessageIcon icon, const std::string& text, const std::string& subject = {});
    void tellEnd(const BookSettings& settings, bool indexExisted, const std::string& epubPath);
    void finishEpub(BookEpub& epub);
    void pump();
    void addProblem(const std::string& path, const std::string& what);
    void createSaveFolder(const std::string& folder);
    void noteNormalisedTextError(NormalisedTextFile& normalisedText);
    void showWritingPage(const std::string& source, const std::string& pagePath);
    void copyPictures(const BookSettings& settings);
    MakeEnd makePages(BookSettings& settings, const std::string& normalisedPath, bool indexExisted, BookEpub& epub);
    void addChapter(BookEpub& epub, const std::string& source, const NormaliseResult& normalised, std::string_view text);

    MakeHost& m_host;
    PictureConverter m_pictureConverter;
    MakeReport m_report;
    std::vector<MakeProblem> m_keptPages;        // sources skipped as their page was there and not to be overwritten
    std::optional<MessageAnswer> m_overwriteAll; // Yes or No, once the overwrite question was answered for all
    bool m_stopRequested = false;
};

} // namespace scrivlet
