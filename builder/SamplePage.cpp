#include "builder/SamplePage.h"

#include "engine/PageRenderer.h"
#include "builder/PrivateTempFolder.h"
#include "engine/TextNormaliser.h"

namespace scrivlet {

SamplePage writeSamplePage(const BookSettings& settings, const std::string& samplePath)
{
    const TemporaryFolder temporary = privateTemporaryFolder();
    if (!temporary.error.empty())
        return {{}, "The temporary folder cannot be used: " + temporary.error};
    const std::string normalised = temporary.path + "TempText.Tmp";
    const std::string page = temporary.path + "TempHtml.htm";

    const NormaliseResult result = normalise(settings, samplePath, normalised);
    if (result.status == NormaliseResult::Status::SourceUnreadable)
        return {{}, "The sample text " + samplePath + " cannot be read: " + result.error.message()};
    if (!result)
        return {{}, "The sample text cannot be written to " + normalised + ": " + result.error.message()};
    const RenderResult rendered = render(settings, result.title, result.kind, normalised, page);
    if (rendered.pageError)
        return {{}, "The sample page cannot be written to " + page + ": " + rendered.pageError.message()};
    return {page, {}};
}

} // namespace scrivlet
