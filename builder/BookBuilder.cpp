#include "builder/BookBuilder.h"

#include "builder/BookEpub.h"
#include "builder/EarlierIndex.h"
#include "builder/FolderListings.h"
#include "builder/IndexPageWriter.h"
#include "builder/MakeOutputs.h"
#include "builder/NormalisedTextFile.h"
#include "builder/OutputNames.h"
#include "builder/PictureSize.h"
#include "builder/SourcePrefetcher.h"
#include "builder/StreamedPage.h"
#include "builder/StringTable.h"
#include "engine/FileBytes.h"
#include "engine/PageRenderer.h"
#include "engine/PathText.h"
#include "engine/TextNormaliser.h"

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace scrivlet {

namespace {

const std::string normalisedFileName = "TempText.txt";

bool fileExists(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::exists(status) && !fs::is_directory(status);
}

std::string normaliseFailure(const NormaliseResult& result, const std::string& normalisedPath)
{
    switch (result.status) {
    case NormaliseResult::Status::NoBodyMarker:
        return "skipped: six bytes or fewer and no <body> tag, so it is not read as HTML (a name ending in .txt makes it plain "
               "text)";
    case NormaliseResult::Status::NotText:
        return "skipped: not a text file (it holds a byte 0, more than one byte in a hundred are control bytes, and no <body> "
               "tag)";
    case NormaliseResult::Status::SourceUnreadable:
        return "skipped: cannot read it: " + result.error.message();
    case NormaliseResult::Status::OutputUnwritable:
        return "skipped: cannot write its text to " + normalisedPath + ": " + result.error.message();
    case NormaliseResult::Status::Written:
        break;
    }
    return {};
}

// What a failed write left: every file is written aside and put in place only when whole.
std::string earlierFileNote(bool existed)
{
    return existed ? " (the file that was there is left as it was)" : "";
}

} // namespace

std::string describeSkippedSource(const NormaliseResult& result, const std::string& normalisedPath)
{
    return normaliseFailure(result, normalisedPath);
}

MakeReport BookBuilder::make(BookSettings& settings)
{
    m_report = {};
    m_keptPages.clear();
    m_overwriteAll.reset();
    m_stopRequested = false;
    const bool pages = makesPages(settings);
    // An EPUB alone, at a path of its own, needs no save folder.
    if (settings.saveFolder.empty() && (pages || settings.epub.filePath.empty())) {
        tell(StringKey::NoSaveFolder, MessageIcon::Error, std::string(loadString(StringKey::NoSaveFolder)));
        m_report.end = MakeEnd::Refused;
        return m_report;
    }
    if (settings.sourceFiles.empty()) {
        tell(StringKey::NoSourceFiles, MessageIcon::Error, std::string(loadString(StringKey::NoSourceFiles)));
        m_report.end = MakeEnd::Refused;
        return m_report;
    }
    if (pages
        && (refuse(StringKey::LeadNameUnusable, leadNameRefusal(settings.leadName))
            || refuse(StringKey::IndexFileNameUnusable, indexFileNameRefusal(settings.indexFileName)))) {
        m_report.end = MakeEnd::Refused;
        return m_report;
    }
    if (!settings.saveFolder.empty() && settings.saveFolder.back() != pathSeparator)
        settings.saveFolder += pathSeparator;

    // Asked for before anything is written, so that an unusable folder changes nothing. Only the
    // pages go through the normalised text file.
    const TemporaryFolder temporary = pages ? m_host.temporaryFolder() : TemporaryFolder{};
    if (!temporary.error.empty()) {
        tell(StringKey::TemporaryFolderUnusable, MessageIcon::Error,
             formatString(StringKey::TemporaryFolderUnusable, temporary.error));
        m_report.end = MakeEnd::Failed;
        return m_report;
    }

    if (!settings.saveFolder.empty())
        createSaveFolder(settings.saveFolder);
    BookEpub epub(m_pictureConverter);
    if (refuse(StringKey::EpubUnusable, epub.begin(settings))) {
        m_report.end = MakeEnd::Refused;
        return m_report;
    }
    if (const std::string inSaveFolder = pages ? sourceInSaveFolder(settings) : std::string();
        !inSaveFolder.empty() && ask(StringKey::FolderHoldsSources, settings.saveFolder, inSaveFolder) != MessageAnswer::Yes) {
        m_report.end = MakeEnd::Declined;
        return m_report;
    }
    const std::string indexPath = settings.saveFolder + settings.indexFileName;
    if (pages && holdsOtherThanAnIndexPage(indexPath)
        && ask(StringKey::IndexNotMadeHere, indexPath, indexPath) != MessageAnswer::Yes) {
        m_report.end = MakeEnd::Declined;
        return m_report;
    }
    const bool indexExisted = pages && fileExists(indexPath);

    // Pictures copied, sources converted, pages written; chapters added and the EPUB finished.
    const int sourceCount = static_cast<int>(settings.sourceFiles.size());
    const int pageSteps = pages ? static_cast<int>(settings.pictureIncludes.size()) + 2 * sourceCount : sourceCount;
    m_host.start(pageSteps + (epub.active() ? sourceCount + 1 : 0));
    if (pages) {
        m_host.setStage(StringKey::CopyingPictures);
        copyPictures(settings);
    }
    m_report.end = makePages(settings, temporary.path + normalisedFileName, indexExisted, epub);
    if (m_report.end == MakeEnd::Finished && m_report.epubPath.empty() && (!pages || m_report.pagesMade == 0))
        m_report.end = MakeEnd::NothingMade;
    else if (m_report.end == MakeEnd::Finished && !m_report.problems.empty())
        m_report.end = MakeEnd::FinishedWithProblems;
    tellEnd(settings, indexExisted, epub.path());
    return m_report;
}

MakeEnd BookBuilder::makePages(BookSettings& settings, const std::string& normalisedPath, bool indexExisted, BookEpub& epub)
{
    const bool pages = makesPages(settings);
    IndexPageWriter index;
    std::error_code indexOpenError;
    if (pages) {
        m_host.setStage(StringKey::MakingIndexHead);
        m_host.setDetail("Passing...");
        pump();
        indexOpenError = index.begin(settings);
    }
    auto noteIndexError = [&](const std::error_code& error) {
        if (error)
            addProblem(index.path(), "cannot write the index page: " + error.message() + earlierFileNote(indexExisted));
    };
    noteIndexError(indexOpenError);

    bool cancelled = false;
    int pageNumber = 0;
    // A source that this make writes before its turn (a page of this book listed again) is read at
    // its turn, once those writes are done, and never ahead of them.
    std::vector<std::string> outputs = bookFilePaths(settings);
    outputs.push_back(normalisedPath);
    const std::vector<bool> readWhenTaken = sourcesAmongOutputs(settings.sourceFiles, outputs);
    // Streamed sources go straight to their page, so not while the EPUB too wants their text.
    SourcePrefetcher sources(settings, {readWhenTaken, pages && !epub.active() ? streamedSourceSize : 0, pages});
    NormalisedTextFile normalisedText(normalisedPath);
    // The save folder is listed once: a page whose name it lacks is not looked for again, and its
    // path is looked at once only, as it is written.
    FolderListings saveFolder;
    std::string spare;     // a text done with, whose room the next source is read into
    std::string sparePage; // a page text done with, whose room the next one is made in
    for (std::size_t at = 0; at < settings.sourceFiles.size(); ++at) {
        if (m_stopRequested) { // asked at a pump: the page in hand was finished first
            cancelled = true;
            break;
        }
        const std::string& source = settings.sourceFiles[at];
        const std::string pagePath = settings.saveFolder + pageFileName(settings, pageNumber);
        const bool pageExisted = pages && saveFolder.mayBeThere(pagePath) && fileExists(pagePath);
        if (pageExisted) {
            const bool answeredForAll = m_overwriteAll.has_value();
            const MessageAnswer answer = answeredForAll ? *m_overwriteAll : askToOverwrite(pagePath);
            // A person may have changed the sources while the question was open: they are read as they
            // are after the answer, however long that took. An answer given at once keeps what was read.
            if (!answeredForAll && m_host.questionsWaitOnAPerson())
                sources.restartAt(at);
            if (answer == MessageAnswer::No) {
                m_keptPages.push_back({source, "skipped: its page " + pagePath + " is there already and was kept"});
                continue;
            }
            if (answer != MessageAnswer::Yes) {
                cancelled = true;
                break;
            }
        }
        m_host.setStage(StringKey::ConvertingFiles);
        m_host.setDetail("Passing " + source);
        m_host.advance();
        pump();
        if (readWhenTaken[at]) // it may be the normalised text file: it holds the last text made when read
            noteNormalisedTextError(normalisedText);
        PreparedSource prepared = sources.take(at, std::move(spare), std::move(sparePage));
        std::optional<StreamedPage> streamed;
        const bool unread = prepared.unread.isOpen();
        if (unread) { // too large to hold: its page and text are made as it is read
            showWritingPage(source, pagePath);
            streamed = streamPlainTextPage(settings, prepared.unread, pagePath, normalisedPath);
            if (streamed->textWrittenOver)
                normalisedText.writtenOverPartWay();
            prepared.result = streamed->result;
        }
        const NormaliseResult& normalised = prepared.result;
        if (!normalised) {
            addProblem(source, normaliseFailure(normalised, normalisedPath));
            continue; // skipped as a No to the overwrite question skips a source
        }
        if (normalised.cutAtByte != NormaliseResult::noCut)
            addProblem(source, "the text after a byte 0 at byte " + std::to_string(normalised.cutAtByte) + " was left out");

        if (pages) {
            std::error_code pageError;
            if (streamed) {
                spare = normalisedText.holdStreamed(streamed->textError);
                pageError = streamed->pageError;
            } else {
                if (!unread)
                    showWritingPage(source, pagePath);
                // The normalised text file belongs to the pages and keeps the last text made. The page
                // and the EPUB's chapter are made from the text held for the file, as render() would read
                // it back from there, without the trip through the file system; the last source's text
                // goes into the file while its page is written.
                spare = normalisedText.hold(std::move(prepared.text));
                if (at + 1 == settings.sourceFiles.size())
                    normalisedText.writeAside();
                if (prepared.pageText) {
                    pageError = writeMadePage(settings, normalised.title, *prepared.pageText, pagePath);
                    sparePage = std::move(*prepared.pageText);
                } else {
                    pageError = writePage(settings, normalised.title, normalisedText.text(), normalised.kind, pagePath);
                }
            }
            if (pageError)
                addProblem(pagePath, "cannot write the page: " + pageError.message() + earlierFileNote(pageExisted));
            else
                ++m_report.pagesMade;
            index.addEntry(pageNumber, normalised.title);
        }
        ++pageNumber;
        addChapter(epub, source, normalised, pages ? std::string_view(normalisedText.text()) : std::string_view(prepared.text));
    }
    noteNormalisedTextError(normalisedText);

    if (cancelled)
        epub.abandon();
    else
        finishEpub(epub);
    if (!cancelled && pages) {
        m_host.setStage(StringKey::MakingIndexTail);
        m_host.setDetail("Passing...");
        m_host.pump();
    }
    // An index that lists no page would stand in for a better one, and a cancelled make keeps the one there was.
    const bool putIndexInPlace = m_report.pagesMade > 0 && !(cancelled && indexExisted);
    if (pages && !indexOpenError) { // an index that could not be created is reported once
        if (putIndexInPlace)
            noteIndexError(index.finish());
        else
            index.discard();
    }
    if (fileExists(index.path()))
        m_report.indexPath = index.path();
    m_host.close();
    return cancelled ? MakeEnd::Cancelled : MakeEnd::Finished;
}

void BookBuilder::showWritingPage(const std::string& source, const std::string& pagePath)
{
    m_host.setStage(StringKey::WritingPages);
    m_host.setDetail("Passing " + source + " to " + pagePath);
    m_host.advance();
    pump();
}

void BookBuilder::noteNormalisedTextError(NormalisedTextFile& normalisedText)
{
    if (const std::error_code error = normalisedText.write())
        addProblem(normalisedText.path(), "cannot write the normalised text of the last source made: " + error.message());
}

void BookBuilder::addChapter(BookEpub& epub, const std::string& source, const NormaliseResult& normalised, std::string_view text)
{
    if (!epub.active())
        return;
    m_host.setStage(StringKey::AddingEpubChapters);
    m_host.setDetail("Passing " + source + " to " + epub.path());
    m_host.advance();
    pump();
    epub.addPage(normalised.title, text, normalised.kind);
}

void BookBuilder::finishEpub(BookEpub& epub)
{
    if (!epub.active())
        return;
    m_host.setStage(StringKey::FinishingEpub);
    m_host.setDetail("Passing " + epub.path());
    m_host.advance();
    m_host.pump();
    for (const MakeProblem& problem : epub.finish())
        addProblem(problem.path, problem.what);
    if (epub.written())
        m_report.epubPath = epub.path();
}

void BookBuilder::createSaveFolder(const std::string& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error))
        return;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error))
        addProblem(folder,
                   "cannot create the folder: " + (error ? error : std::make_error_code(std::errc::not_a_directory)).message());
}

void BookBuilder::copyPictures(const BookSettings& settings)
{
    for (const PictureInclude& picture : settings.pictureIncludes) {
        if (m_stopRequested)
            return; // asked at a pump: the picture in hand was copied first
        m_host.setDetail("Passing " + picture.path);
        m_host.advance();
        pump();
        // Read whole before the copy is created: a picture that already lies in the save
        // folder is rewritten with its own bytes, and an unreadable one leaves no empty copy.
        std::string bytes;
        if (const std::error_code error = readRegularFile(picture.path, bytes)) {
            addProblem(picture.path, "cannot read the picture: " + error.message());
            continue;
        }
        if (const PictureSize size = pictureSizeOf(bytes); !size.error.empty()) {
            addProblem(picture.path, "cannot read the picture: " + size.error);
            continue;
        }
        const std::string copyPath = settings.saveFolder + std::string(fileNamePart(picture.path));
        const bool copyExisted = fileExists(copyPath);
        if (const std::error_code error = writeFileBytes(copyPath, bytes))
            addProblem(copyPath, "cannot write the picture's copy: " + error.message() + earlierFileNote(copyExisted));
    }
}

void BookBuilder::pump()
{
    m_host.pump();
    if (m_host.cancelRequested())
        m_stopRequested = true;
}

void BookBuilder::addProblem(const std::string& path, const std::string& what)
{
    // A picture unreadable for its copy and for the EPUB alike is told once.
    for (const MakeProblem& problem : m_report.problems) {
        if (problem.path == path && problem.what == what)
            return;
    }
    m_report.problems.push_back({path, what});
}

} // namespace scrivlet
