/*
 * Makes a single preview page in the user's private temporary folder, either from a sample text or
 * from one of a book's sources. Both functions stop at the first step that fails and return a
 * message with an empty path, or else the page's path with an empty error. They write to the same
 * page file, so a later preview replaces the earlier one.
 */
#include "builder/SamplePage.h"

#include "builder/BookBuilder.h"
#include "builder/PrivateTempFolder.h"
#include "engine/PageRenderer.h"
#include "engine/TextNormaliser.h"

namespace scrivlet {

namespace {

const std::string previewPageName = "TempHtml.htm";

} // namespace

SamplePage writeSamplePage(const BookSettings& settings, const std::string& samplePath)
{
    const TemporaryFolder temporary = privateTemporaryFolder();
    if (!temporary.error.empty())
        return {{}, "The temporary folder cannot be used: " + temporary.error};
    // The name is appended as it stands, so the folder's path has to end with a separator.
    const std::string normalised = temporary.path + "TempText.Tmp";
    const std::string page = temporary.path + previewPageName;

    const NormaliseResult result = normalise(settings, samplePath, normalised);
    // Tested before the general failure below, which would otherwise blame an unreadable sample on
    // the file being written.
    if (result.status == NormaliseResult::Status::SourceUnreadable)
        return {{}, "The sample text " + samplePath + " cannot be read: " + result.error.message()};
    if (!result)
        return {{}, "The sample text cannot be written to " + normalised + ": " + result.error.message()};
    const RenderResult rendered = render(settings, result.title, result.kind, normalised, page);
    if (rendered.pageError)
        return {{}, "The sample page cannot be written to " + page + ": " + rendered.pageError.message()};
    return {page, {}};
}

SamplePage writeSourcePage(const BookSettings& settings, const std::string& sourcePath)
{
    const TemporaryFolder temporary = privateTemporaryFolder();
    if (!temporary.error.empty())
        return {{}, "The temporary folder cannot be used: " + temporary.error};
    const std::string page = temporary.path + previewPageName;

    // The text stays in memory here, so no normalised text file is written.
    const PreparedSource prepared = prepareSource(settings, sourcePath);
    if (!prepared.result)
        return {{}, "A make gives no page for " + sourcePath + ": it is " + describeSkippedSource(prepared.result, {})};
    if (const std::error_code error = writePage(settings, prepared.result.title, prepared.text, prepared.result.kind, page))
        return {{}, "The page cannot be written to " + page + ": " + error.message()};
    return {page, {}};
}

} // namespace scrivlet
