// Each step of the text normaliser against its plain model, with the properties its rules promise.
#include "FuzzTargets.h"
#include "ModelSteps.h"
#include "engine/NormaliserSteps.h"
#include "engine/PlainTextStream.h"
#include "engine/SourceText.h"
#include "engine/TextDecoder.h"
#include "engine/TextNormaliser.h"

#include <array>

namespace scrivlet::fuzz {

namespace {

// Changes ASCII letters only and ignores the locale, so bytes of multi-byte characters stay as
// they are.
std::string upperCased(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    return upper;
}

// A lone CR or a lone LF is enough; no pair is needed.
bool holdsLineEnd(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The first byte carries a step's option, the rest is the text; an empty input has neither.
struct OptionAndText {
    unsigned char option = 0;
    std::string_view text;
};

// "\x05ab" splits into option 5 and text "ab". The text is a view into the input, which must
// outlive the result.
OptionAndText split(std::string_view input)
{
    if (input.empty())
        return {};
    return {static_cast<unsigned char>(input[0]), input.substr(1)};
}

} // namespace

std::string checkBodyMarker(std::string_view input)
{
    const bool passes = hasBodyMarker(input);
    if (passes != modelHasBodyMarker(input))
        return std::string("hasBodyMarker gave ") + (passes ? "true" : "false") + " against the model for '" + std::string(input)
            + "'";
    // The marker has to be found whatever the case of its letters, so raising the whole text must
    // not change the answer.
    if (hasBodyMarker(upperCased(input)) != passes)
        return "hasBodyMarker depends on letter case";
    // Asked again after a call on another text, which would expose any state kept between calls.
    if (passes != hasBodyMarker(input))
        return "hasBodyMarker gave two answers for one text";
    return {};
}

// Each stripper gets the untouched input, so a difference points to one of them; checkStripTags()
// covers them run in sequence.
std::string checkStripBlocks(std::string_view input)
{
    const std::string style = stripStyleBlocks(std::string(input));
    if (style != modelStripBlocks(input, "STYLE"))
        return differs("stripStyleBlocks", style, modelStripBlocks(input, "STYLE"));
    const std::string script = stripScriptBlocks(std::string(input));
    if (script != modelStripBlocks(input, "SCRIPT"))
        return differs("stripScriptBlocks", script, modelStripBlocks(input, "SCRIPT"));
    if (stripStyleBlocks(std::string(input)) != style)
        return "stripStyleBlocks gave two results for one text";
    return {};
}

std::string checkStripTags(std::string_view input)
{
    const std::string stripped = stripTags(std::string(input));
    if (stripped != modelStripTags(input))
        return differs("stripTags", stripped, modelStripTags(input));
    // Holds for any input, even one with an unclosed tag, and is tested separately in case engine
    // and model share a mistake.
    if (stripped.find('<') != std::string::npos)
        return "a \"<\" is left after stripTags";
    const std::string body = extractBodyText(std::string(input));
    // Blocks go before tags: once "<style>" itself had been stripped, nothing would mark its
    // contents for removal and they would stay as text.
    const std::string expected = modelStripTags(modelStripBlocks(modelStripBlocks(input, "STYLE"), "SCRIPT"));
    if (body != expected)
        return differs("extractBodyText", body, expected);
    if (body.find('<') != std::string::npos)
        return "a \"<\" is left after extractBodyText";
    return {};
}

// The lowest bit of the first byte chooses whether the title is also removed from the text; the
// other bits have no effect.
std::string checkExtractTitle(std::string_view input)
{
    const auto [option, text] = split(input);
    const bool cut = option & 1;
    const TitleCut got = extractTitle(std::string(text), cut);
    const ModelTitle expected = modelExtractTitle(text, cut);
    if (got.title != expected.title)
        return differs("extractTitle's title", got.title, expected.title);
    if (got.text != expected.text)
        return differs("extractTitle's text", got.text, expected.text);
    if (holdsLineEnd(got.title))
        return "the title holds a line end";
    // Accounts for every byte. With a text of 10 bytes and a title of 4, cutting must leave 6 (6 +
    // 4 = 10); without cutting the title is a copy and all 10 remain.
    if (got.text.size() + (cut ? got.title.size() : 0) != text.size())
        return "extractTitle lost or added bytes beside the title";
    return {};
}

std::string checkRealign(std::string_view input)
{
    const std::string realigned = realign(std::string(input));
    if (realigned != modelRealign(input))
        return differs("realign", realigned, modelRealign(input));
    // For realign() only the pair CR LF is a line break, so a text with nothing but lone CRs or
    // LFs has to come back unchanged.
    if (input.find("\r\n") == std::string_view::npos && realigned != input)
        return "realign changed a text without line breaks";
    // The pass that reads lone line ends as pairs gives what making them pairs first gives.
    const std::string anyLineEnds = realignAnyLineEnds(input);
    if (anyLineEnds != modelRealign(modelCrLfLineEnds(input)))
        return differs("realignAnyLineEnds", anyLineEnds, modelRealign(modelCrLfLineEnds(input)));
    return {};
}

std::string checkLineEnds(std::string_view input)
{
    const std::string crLf = withCrLfLineEnds(std::string(input));
    if (crLf != modelCrLfLineEnds(input))
        return differs("withCrLfLineEnds", crLf, modelCrLfLineEnds(input));
    // A byte must be CR exactly when the next one is LF: in "a\r\nb" both sides are true at
    // position 1 and false elsewhere. An LF at the very start has no byte before it, which the
    // second test covers.
    for (std::size_t at = 0; at < crLf.size(); ++at) {
        if ((crLf[at] == '\r') != (at + 1 < crLf.size() && crLf[at + 1] == '\n'))
            return "a CR without its LF is left";
        if (crLf[at] == '\n' && (at == 0 || crLf[at - 1] != '\r'))
            return "an LF without its CR is left";
    }
    return {};
}

// Arbitrary bytes must decode to valid UTF-8, and the same way each time. The later checks pin
// down the cases where the right result is known without a model: bytes that are UTF-8 already.
std::string checkDecode(std::string_view input)
{
    const auto [option, bytes] = split(input);
    const MetaCharset meta = option & 1 ? MetaCharset::Read : MetaCharset::Ignored;
    const std::string decoded = decodeToUtf8(std::string(bytes), meta);
    if (!modelIsValidUtf8(decoded))
        return "the decoded text is not valid UTF-8: '" + std::string(decoded) + "'";
    if (decodeToUtf8(std::string(bytes), meta) != decoded)
        return "decodeToUtf8 gave two results for one file";
    const std::string_view utf8Mark = "\xEF\xBB\xBF";
    // With the mark and a valid remainder, the three mark bytes are dropped and nothing else
    // changes, even when a charset named in the text is to be read.
    if (bytes.starts_with(utf8Mark) && modelIsValidUtf8(bytes.substr(3)) && decoded != bytes.substr(3))
        return differs("a UTF-8 file with its mark", decoded, bytes.substr(3));
    // These openings announce an encoding, so such files are left out of the next check. FF FE
    // also begins the UTF-32 little-endian mark. The length 4 is spelled out because a literal
    // starting with a zero byte would otherwise give an empty view.
    const bool mayHoldMark = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")
        || bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)) || bytes.starts_with(utf8Mark);
    // Unmarked UTF-8 must pass through unchanged unless something may rightly point elsewhere: a
    // charset named in the text, or a head that looks like UTF-16, as valid UTF-8 holding zero
    // bytes can.
    if (!mayHoldMark && meta == MetaCharset::Ignored && modelIsValidUtf8(bytes)
        && looksLikeUtf16(bytes.substr(0, encodingHeadSize)).empty() && decoded != bytes)
        return differs("a UTF-8 file", decoded, bytes);
    return {};
}

std::string checkDecodePieces(std::string_view input)
{
    // The first byte picks the encoding and how the text is cut: into pieces of one length, or at
    // every byte; the rest is the text, decoded whole and in pieces.
    static constexpr std::array<std::string_view, 16> encodings = {
        "utf-8",  "gbk",         "big5",       "shift_jis", "euc-jp",   "euc-kr",   "iso-2022-jp",  "iso-2022-kr",
        "euc-tw", "iso-2022-cn", "hz-gb-2312", "utf-16le",  "utf-16be", "utf-32le", "windows-1258", "windows-1252",
    };
    const auto [option, bytes] = split(input);
    // The low four bits pick the encoding and the high four the piece length. Option 43 gives 43 %
    // 16 = 11, "utf-16le", and 43 / 16 + 1 = 3 bytes a piece, so its two-byte units are split
    // across pushes.
    const std::string_view encoding = encodings[option % encodings.size()];
    const std::size_t piece = option / encodings.size() + 1; // 1 to 16 bytes
    const std::string whole = decodeFrom(std::string(bytes), 0, encoding);
    if (!modelIsValidUtf8(whole))
        return "the decoded text is not valid UTF-8";
    // Cuts fall inside characters and escape sequences, so the decoder has to carry unfinished
    // bytes and its shift state from one push to the next. finish() must come last, to settle
    // whatever is still held at the end.
    TextDecoder decoder(encoding);
    std::string pieces;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        decoder.push(bytes.substr(at, piece), pieces);
    decoder.finish(pieces);
    if (pieces != whole)
        return differs(std::string(encoding) + " decoded in pieces of " + std::to_string(piece) + " bytes", pieces, whole);
    return {};
}

// The step is called directly here, so limits that normaliseText() would treat as "off" reach it
// as well.
std::string checkSuppressRepeatRuns(std::string_view input)
{
    const auto [option, text] = split(input);
    const int limit = static_cast<signed char>(option); // -128 to 127: limits of 1 or less included
    const std::string suppressed = suppressRepeatRuns(std::string(text), limit);
    if (suppressed != modelSuppressRepeatRuns(text, limit))
        return differs("suppressRepeatRuns at limit " + std::to_string(limit), suppressed, modelSuppressRepeatRuns(text, limit));
    // Even a single byte counts as a run of 1, so at such limits nothing may survive.
    if (limit <= 1 && !suppressed.empty())
        return "a limit of 1 or less left bytes";
    return {};
}

std::string checkPlainTextStream(std::string_view input)
{
    // The first byte picks the options and how long the pieces are; the rest is the text.
    const auto [option, text] = split(input);
    BookSettings settings;
    // Bit 0 sets noRealign, bit 1 the title cut, bits 2 and 3 the limit, the high four bits the
    // piece length. Option 54 gives realigning on, cutting on, limit 1 and pieces of 4 bytes.
    settings.noRealign = option & 1;
    settings.cutTitleFromText = option & 2;
    settings.repeatLimit = (option >> 2) & 3;
    settings.dropRepeatRuns = settings.repeatLimit > 0;
    const std::size_t pieceSize = 1 + (option >> 4);

    std::string whole(text);
    // The whole text is cut at byte 0 and its line ends paired beforehand. The stream gets the raw
    // bytes, so it must do both itself, even with a CR and its LF in different pieces.
    cutAtFirstNul(whole);
    const NormalisedText expected = normaliseText(settings, withCrLfLineEnds(std::move(whole)), SourceKind::PlainText);
    PlainTextStream stream(settings);
    ByteBuffer streamed;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        stream.push(text.substr(at, pieceSize), streamed);
        // A title reported early may still grow but must never be taken back: each report has to
        // be a beginning of the final title.
        if (stream.titleKnown() && !expected.title.starts_with(stream.title()))
            return differs("the title known part way", stream.title(), expected.title);
    }
    // Called once after the last piece; text and title are compared in full only then, as the
    // stream may hold bytes back until it knows the end.
    stream.finish(streamed);
    if (streamed.view() != expected.text)
        return differs("the streamed text", streamed.view(), expected.text);
    if (stream.title() != expected.title)
        return differs("the streamed title", stream.title(), expected.title);
    return {};
}

} // namespace scrivlet::fuzz
