#include "engine/TextNormaliser.h"

#include "engine/FileBytes.h"
#include "engine/NormaliserSteps.h"
#include "engine/PathText.h"
#include "engine/SourcePieces.h"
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

NormalisedText normaliseText(const BookSettings& settings, std::string text, SourceKind kind)
{
    if (kind == SourceKind::Html)
        text = extractBodyText(std::move(text));
    // The title is taken first, so neither realignment nor run suppression changes it. Lone line
    // ends read as pairs for both, so they are made pairs only after it.
    TitleCut cut = extractTitle(std::move(text), settings.cutTitleFromText);
    NormalisedText result{std::move(cut.title), std::move(cut.text), kind};
    const bool loneLineEnds = countLoneLineEnds(result.text) > 0;
    if (!settings.noRealign)
        if (loneLineEnds) {
            std::string realigned = realignAnyLineEnds(result.text);
            keepRoomForRealigning(std::move(result.text));
            result.text = std::move(realigned);
        } else {
            result.text = realign(std::move(result.text));
        }
    else if (loneLineEnds)
        result.text = withCrLfLineEnds(std::move(result.text));
    if (settings.dropRepeatRuns && settings.repeatLimit > 0)
        result.text = suppressRepeatRuns(std::move(result.text), settings.repeatLimit);
    return result;
}

bool isMostlyText(std::string_view text)
{
    std::size_t control = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        control += (byte < 0x20 && (byte < '\t' || byte > '\r') && byte != 0x1B) || byte == 0x7F;
    }
    return control * 100 <= text.size();
}

NormaliseResult kindOfSource(std::string_view text, const std::string& sourcePath, bool binary)
{
    using Status = NormaliseResult::Status;
    NormaliseResult result;
    if (isPlainTextSource(sourcePath))
        return result;
    result.kind = SourceKind::Html;
    if (hasBodyMarker(text))
        return result;
    constexpr std::size_t markerSize = 6; // "<BODY>": no shorter text passes, and one of its size only as itself
    if (isHtmlNamedSource(sourcePath)) {
        if (text.size() <= markerSize)
            return NormaliseResult::failure(Status::NoBodyMarker);
        // A body tag may be left out: a page with markup is read whole, a text without any as a text.
        result.kind = holdsHtmlMarkup(text) ? SourceKind::Html : SourceKind::PlainText;
        return result;
    }
    if (binary)
        return NormaliseResult::failure(Status::NotText);
    result.kind = SourceKind::PlainText;
    return result;
}

namespace {

// Prepares a source from its text in UTF-8 up to and past any byte 0, with CR LF line ends unless
// its name says it is plain text: 'cutAt' is where the first byte 0 lies in the file.
PreparedSource prepareText(const BookSettings& settings, std::string text, std::size_t cutAt, const std::string& sourcePath)
{
    const std::size_t nul = findByte(text, '\0');
    // Only a byte 0 makes a file look binary; most files have none, and are not looked at.
    const bool binary = nul != std::string::npos && !isMostlyText(text);
    if (nul != std::string::npos)
        text.resize(nul);
    NormaliseResult result = kindOfSource(text, sourcePath, binary);
    if (!result)
        return {result, {}, {}, {}};
    NormalisedText normalised = normaliseText(settings, std::move(text), result.kind);
    result.title = titleAsHtml(normalised.title, result.kind);
    result.cutAtByte = nul != std::string::npos ? cutAt : NormaliseResult::noCut;
    return {std::move(result), std::move(normalised.text), {}, {}};
}

MetaCharset metaCharsetOf(const std::string& sourcePath)
{
    return isPlainTextSource(sourcePath) ? MetaCharset::Ignored : MetaCharset::Read;
}

// Reads 'source' a piece at a time into 'text', decoded, with CR LF line ends; notes in 'cutAt'
// where its first byte 0 lies. Neither the file's bytes nor a copy of the text are held whole beside it.
std::error_code readInPieces(OpenedFile& source, MetaCharset meta, std::string& text, std::size_t& cutAt)
{
    std::optional<TextEncoding> encoding;
    while (true) {
        if (std::error_code error = source.rewind())
            return error;
        // Room for the longest text, of which only what is written takes memory.
        text.clear();
        text.reserve(3 * source.size() + 16);
        SourcePieces pieces(source, meta, encoding);
        bool crHeld = false; // a CR that ended the last piece: a pair with an LF that starts the next, or alone
        std::string_view piece;
        std::error_code error;
        SourcePieces::Step step;
        while ((step = pieces.next(piece, error)) == SourcePieces::Step::Piece) {
            if (piece.empty())
                continue;
            if (crHeld) {
                text += "\r\n";
                piece.remove_prefix(piece.front() == '\n' ? 1 : 0);
            }
            crHeld = !piece.empty() && piece.back() == '\r';
            appendWithCrLfLineEnds(text, piece.substr(0, piece.size() - (crHeld ? 1 : 0)));
        }
        if (crHeld)
            text += "\r\n";
        if (step == SourcePieces::Step::End) {
            cutAt = pieces.cutAt();
            return {};
        }
        if (step == SourcePieces::Step::Unreadable)
            return error;
        TextEncoding guessed; // not UTF-8 after all: read again, decoded
        if (std::error_code guessError = SourcePieces::guessCharset(source, guessed))
            return guessError;
        encoding = guessed;
    }
}

} // namespace

PreparedSource prepareSourceBytes(const BookSettings& settings, std::string bytes, const std::string& sourcePath)
{
    const TextEncoding encoding = encodingOf(bytes, metaCharsetOf(sourcePath));
    const std::size_t cutAt = firstNulInFile(bytes, encoding);
    std::string text = decodeFrom(std::move(bytes), encoding.from, encoding.encoding);
    // A source named as text is plain text whatever it holds: its line ends are made pairs as it is normalised.
    if (!isPlainTextSource(sourcePath))
        text = withCrLfLineEnds(std::move(text));
    return prepareText(settings, std::move(text), cutAt, sourcePath);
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
    const auto unreadable = [](std::error_code error) {
        return PreparedSource{NormaliseResult::failure(NormaliseResult::Status::SourceUnreadable, error), {}, {}, {}};
    };
    if (source.size() >= largeSourceSize) {
        std::size_t cutAt = NormaliseResult::noCut;
        if (std::error_code error = readInPieces(source, metaCharsetOf(sourcePath), buffer, cutAt))
            return unreadable(error);
        return prepareText(settings, std::move(buffer), cutAt, sourcePath);
    }
    if (std::error_code error = source.readAll(buffer))
        return unreadable(error);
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
