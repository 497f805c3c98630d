#include "engine/TextNormaliser.h"

#include "engine/FileBytes.h"
#include "engine/NormaliserSteps.h"
#include "engine/PathText.h"
#include "engine/SourceText.h"
#include "engine/TextDecoder.h"
#include "engine/detail/AsciiText.h"

#include <array>

namespace scrivlet {

bool isPlainTextSource(const std::string& sourcePath)
{
    return equalsIgnoringAsciiCase(extensionPart(sourcePath), ".TXT");
}

bool isHtmlNamedSource(const std::string& sourcePath)
{
    static constexpr std::array<std::string_view, 5> htmlEndings = {".HTM", ".HTML", ".XHTML", ".XHT", ".SHTML"};
    const std::string_view extension = extensionPart(sourcePath);
    for (const std::string_view ending : htmlEndings) {
        if (equalsIgnoringAsciiCase(extension, ending))
            return true;
    }
    return false;
}

std::optional<NormalisedText> normaliseText(const BookSettings& settings, std::string text, SourceKind kind)
{
    if (kind == SourceKind::Html) {
        if (!hasBodyMarker(text))
            return std::nullopt;
        text = extractBodyText(std::move(text));
    }
    // The title is taken first, so neither realignment nor run suppression changes it.
    TitleCut cut = extractTitle(std::move(text), settings.cutTitleFromText);
    NormalisedText result{std::move(cut.title), std::move(cut.text), kind};
    if (!settings.noRealign)
        result.text = realign(std::move(result.text));
    if (settings.dropRepeatRuns && settings.repeatLimit > 0)
        result.text = suppressRepeatRuns(std::move(result.text), settings.repeatLimit);
    return result;
}

PreparedSource prepareSourceBytes(const BookSettings& settings, std::string bytes, const std::string& sourcePath)
{
    using Status = NormaliseResult::Status;
    const bool namedText = isPlainTextSource(sourcePath);
    std::string text = decodeToUtf8(std::move(bytes), namedText ? MetaCharset::Ignored : MetaCharset::Read);
    const bool heldNul = cutAtFirstNul(text);
    text = withCrLfLineEnds(std::move(text));
    SourceKind kind = namedText ? SourceKind::PlainText : SourceKind::Html;
    if (kind == SourceKind::Html && !hasBodyMarker(text)) {
        // Without a body tag, only a file that is neither named as HTML nor binary is read as text.
        if (isHtmlNamedSource(sourcePath) || heldNul)
            return {NormaliseResult::failure(isHtmlNamedSource(sourcePath) ? Status::NoBodyMarker : Status::NotText), {}, {}, {}};
        kind = SourceKind::PlainText;
    }
    std::optional<NormalisedText> normalised = normaliseText(settings, std::move(text), kind);
    if (!normalised)
        return {NormaliseResult::failure(Status::NoBodyMarker), {}, {}, {}};
    return {{Status::Written, {}, titleAsHtml(normalised->title, kind), kind}, std::move(normalised->text), {}, {}};
}

PreparedSource prepareSource(const BookSettings& settings, const std::string& sourcePath, std::string buffer)
{
    return prepareOrOpenSource(settings, sourcePath, std::move(buffer), 0);
}

PreparedSource prepareOrOpenSource(const BookSettings& settings, const std::string& sourcePath, std::string buffer,
                                   std::size_t streamFrom)
{
    OpenedFile source;
    if (std::error_code error = source.open(sourcePath))
        return {NormaliseResult::failure(NormaliseResult::Status::SourceUnreadable, error), {}, {}, {}};
    if (streamFrom > 0 && source.size() >= streamFrom && isPlainTextSource(sourcePath))
        return {{}, {}, std::move(source), {}};
    return prepareOpenedSource(settings, source, sourcePath, std::move(buffer));
}

PreparedSource prepareOpenedSource(const BookSettings& settings, OpenedFile& source, const std::string& sourcePath,
                                   std::string buffer)
{
    if (std::error_code error = source.readAll(buffer))
        return {NormaliseResult::failure(NormaliseResult::Status::SourceUnreadable, error), {}, {}, {}};
    return prepareSourceBytes(settings, std::move(buffer), sourcePath);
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
