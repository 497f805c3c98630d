#include "TextNormaliser.h"

#include "AsciiText.h"
#include "FileBytes.h"
#include "NormaliserSteps.h"
#include "PathText.h"

#include <cstring>

namespace scrivlet {

bool isPlainTextSource(const std::string& sourcePath)
{
    return equalsIgnoringAsciiCase(extensionPart(sourcePath), ".TXT");
}

std::optional<NormalisedText> normaliseText(const BookSettings& settings, std::string bytes, bool plainText)
{
    if (!plainText) {
        if (!hasBodyMarker(bytes))
            return std::nullopt;
        bytes = extractBodyText(std::move(bytes));
    }
    // The title is taken first, so neither realignment nor run suppression changes it.
    TitleCut cut = extractTitle(std::move(bytes), settings.cutTitleFromText);
    NormalisedText result{std::move(cut.title), std::move(cut.text)};
    if (!settings.noRealign)
        result.text = realign(std::move(result.text));
    if (settings.dropRepeatRuns && settings.repeatLimit > 0)
        result.text = suppressRepeatRuns(std::move(result.text), settings.repeatLimit);
    return result;
}

PreparedSource prepareSource(const BookSettings& settings, const std::string& sourcePath)
{
    using Status = NormaliseResult::Status;
    std::string bytes;
    if (std::error_code error = readRegularFile(sourcePath, bytes))
        return {NormaliseResult::failure(Status::SourceUnreadable, error), {}};
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        bytes.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    std::optional<NormalisedText> normalised = normaliseText(settings, std::move(bytes), isPlainTextSource(sourcePath));
    if (!normalised)
        return {NormaliseResult::failure(Status::NoBodyMarker), {}};
    return {{Status::Written, {}, std::move(normalised->title)}, std::move(normalised->text)};
}

NormaliseResult writeNormalised(const PreparedSource& prepared, const std::string& normalisedPath)
{
    if (!prepared.result)
        return prepared.result;
    if (std::error_code error = rewriteFileBytes(normalisedPath, prepared.text))
        return NormaliseResult::failure(NormaliseResult::Status::OutputUnwritable, error);
    return prepared.result;
}

NormaliseResult normalise(const BookSettings& settings, const std::string& sourcePath, const std::string& normalisedPath)
{
    return writeNormalised(prepareSource(settings, sourcePath), normalisedPath);
}

} // namespace scrivlet
