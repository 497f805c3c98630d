#include "BookBuilder.h"

#include "FileBytes.h"
#include "IndexPageWriter.h"
#include "MakeOutputs.h"
#include "PageRenderer.h"
#include "PathText.h"
#include "SourcePrefetcher.h"
#include "StringTable.h"
#include "TextNormaliser.h"

#include <algorithm>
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
    if (settings.saveFolder.empty()) {
        report(StringKey::NoSaveFolder, MessageIcon::Error);
        m_report.end = MakeEnd::Refused;
        return m_report;
    }
    if (settings.sourceFiles.empty()) {
        report(StringKey::NoSourceFiles, MessageIcon::Error);
        m_report.end = MakeEnd::Refused;
        return m_report;
    }
    if (settings.saveFolder.back() != pathSeparator)
        settings.saveFolder += pathSeparator;

    // Asked for before anything is written, so that an unusable folder changes nothing.
    const TemporaryFolder temporary = m_host.temporaryFolder();
    if (!temporary.error.empty()) {
        report(StringKey::TemporaryFolderUnusable, MessageIcon::Error, temporary.error);
        m_report.end = MakeEnd::Failed;
        return m_report;
    }

    createSaveFolder(settings.saveFolder);
    const auto inSaveFolder = std::find_if(settings.sourceFiles.begin(), settings.sourceFiles.end(),
                                           [&](const std::string& source) { return folderPart(source) == settings.saveFolder; });
    if (inSaveFolder != settings.sourceFiles.end()
        && ask(StringKey::FolderHoldsSources, settings.saveFolder, *inSaveFolder) != MessageAnswer::Yes) {
        m_report.end = MakeEnd::Declined;
        return m_report;
    }

    m_host.start(static_cast<int>(settings.pictureIncludes.size() + 2 * settings.sourceFiles.size()));
    m_host.setStage(StringKey::CopyingPictures);
    copyPictures(settings);
    m_report.end = makePages(settings, temporary.path + normalisedFileName);
    if (m_report.end == MakeEnd::Cancelled)
        return m_report;

    if (m_report.problems.empty()) {
        report(StringKey::FinishedBook, MessageIcon::Information);
    } else {
        m_report.end = MakeEnd::FinishedWithProblems;
        report(StringKey::FinishedWithProblems, MessageIcon::Warning, describeProblems(m_report.problems));
    }
    return m_report;
}

MakeEnd BookBuilder::makePages(BookSettings& settings, const std::string& normalisedPath)
{
    m_host.setStage(StringKey::MakingIndexHead);
    m_host.setDetail("Passing...");
    m_host.pump();
    IndexPageWriter index;
    const bool indexExisted = fileExists(settings.saveFolder + settings.indexFileName);
    const std::error_code indexOpenError = index.begin(settings);
    auto noteIndexError = [&](const std::error_code& error) {
        if (error)
            addProblem(index.path(), "cannot write the index page: " + error.message() + earlierFileNote(indexExisted));
    };
    noteIndexError(indexOpenError);

    int pageNumber = 0;
    // A source that this make writes before its turn (a page of this book listed again) is read at
    // its turn, once those writes are done, and never ahead of them.
    std::vector<std::string> outputs = bookFilePaths(settings);
    outputs.push_back(normalisedPath);
    SourcePrefetcher sources(settings, sourcesAmongOutputs(settings.sourceFiles, outputs));
    for (std::size_t at = 0; at < settings.sourceFiles.size(); ++at) {
        const std::string& source = settings.sourceFiles[at];
        const std::string pagePath = settings.saveFolder + pageFileName(settings, pageNumber);
        const bool pageExisted = fileExists(pagePath);
        if (pageExisted) {
            const MessageAnswer answer = ask(StringKey::PageExists, pagePath, pagePath);
            sources.restartAt(at); // the source is read as it is after the answer, however long that took
            if (answer == MessageAnswer::No)
                continue;
            if (answer != MessageAnswer::Yes) {
                if (!indexOpenError) // an index that could not be created is reported once
                    noteIndexError(index.abandon());
                m_host.close();
                return MakeEnd::Cancelled;
            }
        }
        m_host.setStage(StringKey::ConvertingFiles);
        m_host.setDetail("Passing " + source);
        m_host.advance();
        m_host.pump();
        const PreparedSource prepared = sources.take(at);
        const NormaliseResult normalised = writeNormalised(prepared, normalisedPath);
        if (!normalised) {
            addProblem(source, normaliseFailure(normalised, normalisedPath));
            continue; // skipped as a No to the overwrite question skips a source
        }

        m_host.setStage(StringKey::WritingPages);
        m_host.setDetail("Passing " + source + " to " + pagePath);
        m_host.advance();
        m_host.pump();
        // The page is made from the very bytes just written to the normalised text file, as
        // render() would read them back, without the second trip through the file system.
        if (const std::error_code error = writePage(settings, normalised.title, prepared.text, normalised.kind, pagePath))
            addProblem(pagePath, "cannot write the page: " + error.message() + earlierFileNote(pageExisted));
        index.addEntry(pageNumber, normalised.title);
        ++pageNumber;
        ++m_report.pagesMade;
    }

    m_host.setStage(StringKey::MakingIndexTail);
    m_host.setDetail("Passing...");
    m_host.pump();
    if (!indexOpenError)
        noteIndexError(index.finish());
    m_host.close();
    return MakeEnd::Finished;
}

void BookBuilder::createSaveFolder(const std::string& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error))
        return;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error))
        addProblem(folder, "cannot create the folder: " + (error ? error : std::make_error_code(std::errc::not_a_directory)).message());
}

void BookBuilder::copyPictures(const BookSettings& settings)
{
    for (const PictureInclude& picture : settings.pictureIncludes) {
        m_host.setDetail("Passing " + picture.path);
        m_host.advance();
        m_host.pump();
        // Read whole before the copy is created: a picture that already lies in the save
        // folder is rewritten with its own bytes, and an unreadable one leaves no empty copy.
        std::string bytes;
        if (const std::error_code error = readRegularFile(picture.path, bytes)) {
            addProblem(picture.path, "cannot read the picture: " + error.message());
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
    if (key == StringKey::PageExists) {
        message.buttons = MessageButtons::YesNoCancel;
        message.owner = MessageOwner::ProgressWindow;
    } else {
        message.buttons = MessageButtons::YesNo;
        message.icon = MessageIcon::Question;
    }
    return m_host.show(message);
}

void BookBuilder::report(StringKey key, MessageIcon icon, const std::string& argument)
{
    Message message;
    message.key = key;
    message.text = formatString(key, argument);
    message.icon = icon;
    m_host.show(message);
}

void BookBuilder::addProblem(const std::string& path, const std::string& what)
{
    m_report.problems.push_back({path, what});
}

} // namespace scrivlet
