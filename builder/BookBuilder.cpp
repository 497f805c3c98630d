#include "builder/BookBuilder.h"

#include "builder/EarlierIndex.h"
#include "builder/IndexPageWriter.h"
#include "builder/MakeOutputs.h"
#include "builder/OutputNames.h"
#include "builder/PictureSize.h"
#include "builder/SourcePrefetcher.h"
#include "builder/StringTable.h"
#include "engine/FileBytes.h"
#include "engine/PageRenderer.h"
#include "engine/PathText.h"
#include "engine/TextNormaliser.h"

#include <filesystem>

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
        return "skipped: no <body> tag, so it is not read as HTML (a name ending in .txt makes it plain text)";
    case NormaliseResult::Status::NotText:
        return "skipped: not a text file (it holds a byte 0 and no <body> tag)";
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

std::string describeProblems(const std::vector<MakeProblem>& problems)
{
    std::string lines;
    for (const MakeProblem& problem : problems) {
        if (!lines.empty())
            lines += '\n';
        lines += problem.path + ": " + problem.what;
    }
    return lines;
}

MakeReport BookBuilder::make(BookSettings& settings)
{
    m_report = {};
    m_keptPages.clear();
    m_overwriteAll.reset();
    m_stopRequested = false;
    if (settings.saveFolder.empty()) {
        tell(StringKey::NoSaveFolder, MessageIcon::Error, std::string(loadString(StringKey::NoSaveFolder)));
        m_report.end = MakeEnd::Refused;
        return m_report;
    }
    if (settings.sourceFiles.empty()) {
        tell(StringKey::NoSourceFiles, MessageIcon::Error, std::string(loadString(StringKey::NoSourceFiles)));
        m_report.end = MakeEnd::Refused;
        return m_report;
    }
    if (refuse(StringKey::LeadNameUnusable, leadNameRefusal(settings.leadName))
        || refuse(StringKey::IndexFileNameUnusable, indexFileNameRefusal(settings.indexFileName))) {
        m_report.end = MakeEnd::Refused;
        return m_report;
    }
    if (settings.saveFolder.back() != pathSeparator)
        settings.saveFolder += pathSeparator;

    // Asked for before anything is written, so that an unusable folder changes nothing.
    const TemporaryFolder temporary = m_host.temporaryFolder();
    if (!temporary.error.empty()) {
        tell(StringKey::TemporaryFolderUnusable, MessageIcon::Error,
             formatString(StringKey::TemporaryFolderUnusable, temporary.error));
        m_report.end = MakeEnd::Failed;
        return m_report;
    }

    createSaveFolder(settings.saveFolder);
    if (const std::string inSaveFolder = sourceInSaveFolder(settings);
        !inSaveFolder.empty() && ask(StringKey::FolderHoldsSources, settings.saveFolder, inSaveFolder) != MessageAnswer::Yes) {
        m_report.end = MakeEnd::Declined;
        return m_report;
    }
    const std::string indexPath = settings.saveFolder + settings.indexFileName;
    if (holdsOtherThanAnIndexPage(indexPath) && ask(StringKey::IndexNotMadeHere, indexPath, indexPath) != MessageAnswer::Yes) {
        m_report.end = MakeEnd::Declined;
        return m_report;
    }
    const bool indexExisted = fileExists(indexPath);

    m_host.start(static_cast<int>(settings.pictureIncludes.size() + 2 * settings.sourceFiles.size()));
    m_host.setStage(StringKey::CopyingPictures);
    copyPictures(settings);
    m_report.end = makePages(settings, temporary.path + normalisedFileName, indexExisted);
    if (m_report.end == MakeEnd::Finished && m_report.pagesMade == 0)
        m_report.end = MakeEnd::NothingMade;
    else if (m_report.end == MakeEnd::Finished && !m_report.problems.empty())
        m_report.end = MakeEnd::FinishedWithProblems;
    tellEnd(settings, indexExisted);
    return m_report;
}

void BookBuilder::tellEnd(const BookSettings& settings, bool indexExisted)
{
    const std::string index = settings.saveFolder + settings.indexFileName;
    switch (m_report.end) {
    case MakeEnd::Cancelled: {
        // What went wrong before the Cancel is said with it, so that nothing found is lost.
        const std::string before = m_report.problems.empty()
            ? std::string()
            : "\n" + formatString(StringKey::ProblemsBeforeCancel, describeProblems(m_report.problems));
        if (indexExisted)
            tell(StringKey::CancelledIndexKept, MessageIcon::Information,
                 formatString(StringKey::CancelledIndexKept, index) + before, index);
        else if (m_report.pagesMade == 0)
            tell(StringKey::CancelledBeforeAnyPage, MessageIcon::Information,
                 formatString(StringKey::CancelledBeforeAnyPage, settings.saveFolder) + before, settings.saveFolder);
        else
            tell(StringKey::CancelledWithIndex, MessageIcon::Information,
                 formatString(StringKey::CancelledWithIndex, index) + before, index);
        break;
    }
    case MakeEnd::NothingMade: {
        std::vector<MakeProblem> reasons = m_report.problems;
        reasons.insert(reasons.end(), m_keptPages.begin(), m_keptPages.end());
        tell(StringKey::NoPageMade, MessageIcon::Error, formatString(StringKey::NoPageMade, describeProblems(reasons)),
             settings.saveFolder);
        break;
    }
    case MakeEnd::FinishedWithProblems:
        tell(StringKey::FinishedWithProblems, MessageIcon::Warning,
             formatString(StringKey::FinishedWithProblems, describeProblems(m_report.problems), index), index);
        break;
    default:
        tell(StringKey::FinishedBook, MessageIcon::Information, formatString(StringKey::FinishedBook, index), index);
        break;
    }
}

MakeEnd BookBuilder::makePages(BookSettings& settings, const std::string& normalisedPath, bool indexExisted)
{
    m_host.setStage(StringKey::MakingIndexHead);
    m_host.setDetail("Passing...");
    pump();
    IndexPageWriter index;
    const std::error_code indexOpenError = index.begin(settings);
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
    SourcePrefetcher sources(settings, sourcesAmongOutputs(settings.sourceFiles, outputs));
    for (std::size_t at = 0; at < settings.sourceFiles.size(); ++at) {
        if (m_stopRequested) { // asked at a pump: the page in hand was finished first
            cancelled = true;
            break;
        }
        const std::string& source = settings.sourceFiles[at];
        const std::string pagePath = settings.saveFolder + pageFileName(settings, pageNumber);
        const bool pageExisted = fileExists(pagePath);
        if (pageExisted) {
            const bool answeredForAll = m_overwriteAll.has_value();
            const MessageAnswer answer = answeredForAll ? *m_overwriteAll : askToOverwrite(pagePath);
            if (!answeredForAll)
                sources.restartAt(at); // the source is read as it is after the answer, however long that took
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
        const PreparedSource prepared = sources.take(at);
        const NormaliseResult normalised = writeNormalised(prepared, normalisedPath);
        if (!normalised) {
            addProblem(source, normaliseFailure(normalised, normalisedPath));
            continue; // skipped as a No to the overwrite question skips a source
        }

        m_host.setStage(StringKey::WritingPages);
        m_host.setDetail("Passing " + source + " to " + pagePath);
        m_host.advance();
        pump();
        // The page is made from the very bytes just written to the normalised text file, as
        // render() would read them back, without the second trip through the file system.
        if (const std::error_code error = writePage(settings, normalised.title, prepared.text, normalised.kind, pagePath))
            addProblem(pagePath, "cannot write the page: " + error.message() + earlierFileNote(pageExisted));
        else
            ++m_report.pagesMade;
        index.addEntry(pageNumber, normalised.title);
        ++pageNumber;
    }

    if (!cancelled) {
        m_host.setStage(StringKey::MakingIndexTail);
        m_host.setDetail("Passing...");
        m_host.pump();
    }
    // An index that lists no page would stand in for a better one, and a cancelled make keeps the one there was.
    const bool putIndexInPlace = m_report.pagesMade > 0 && !(cancelled && indexExisted);
    if (!indexOpenError) { // an index that could not be created is reported once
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

MessageAnswer BookBuilder::ask(StringKey key, const std::string& argument, const std::string& subject)
{
    Message message;
    message.key = key;
    message.text = formatString(key, argument);
    message.subject = subject;
    message.buttons = MessageButtons::YesNo;
    message.icon = MessageIcon::Question;
    return m_host.show(message);
}

MessageAnswer BookBuilder::askToOverwrite(const std::string& pagePath)
{
    Message message;
    message.key = StringKey::PageExists;
    message.text = formatString(StringKey::PageExists, pagePath);
    message.subject = pagePath;
    message.buttons = MessageButtons::YesNoCancel;
    message.owner = MessageOwner::ProgressWindow;
    message.offersToAll = true;
    MessageAnswer answer = m_host.show(message);
    if (answer == MessageAnswer::YesToAll || answer == MessageAnswer::NoToAll) {
        answer = answer == MessageAnswer::YesToAll ? MessageAnswer::Yes : MessageAnswer::No;
        m_overwriteAll = answer;
    }
    return answer;
}

bool BookBuilder::refuse(StringKey key, const std::string& refusal)
{
    if (refusal.empty())
        return false;
    tell(key, MessageIcon::Error, refusal);
    return true;
}

void BookBuilder::tell(StringKey key, MessageIcon icon, const std::string& text, const std::string& subject)
{
    Message message;
    message.key = key;
    message.text = text;
    message.icon = icon;
    message.subject = subject;
    m_host.show(message);
}

void BookBuilder::pump()
{
    m_host.pump();
    if (m_host.cancelRequested())
        m_stopRequested = true;
}

void BookBuilder::addProblem(const std::string& path, const std::string& what)
{
    m_report.problems.push_back({path, what});
}

} // namespace scrivlet
