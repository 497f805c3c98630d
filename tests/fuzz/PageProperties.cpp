// normalise() then render(), through real files, against the models of the steps and the page layout.
#include "FuzzTargets.h"
#include "ModelSteps.h"

#include "TempDir.h"
#include "engine/PageRenderer.h"
#include "engine/TextDecoder.h"
#include "engine/TextNormaliser.h"

#include <algorithm>

namespace scrivlet::fuzz {

namespace {

// The input: a flags byte, a byte for the repeat limit, then the source's bytes.
enum class Flag : unsigned {
    // The values are single bits, so one input byte can carry any mix of them. A first byte of 41,
    // for instance, is 32 + 8 + 1: Includes, PlainText and CutTitle together.
    CutTitle = 1,
    NoRealign = 2,
    DropRepeats = 4,
    PlainText = 8,
    LongText = 16, // the source is repeated past the renderer's slices of 32 KiB
    Includes = 32, // a picture and an HTML block at the top and the bottom
    NoEnding = 64, // without PlainText: the source's name has no ending, so it may be read as text
};

bool has(unsigned flags, Flag flag)
{
    return flags & static_cast<unsigned>(flag);
}

// Above 32768, so a source filled up to this size has at least 7232 bytes beyond the first slice
// before any step shortens it.
constexpr std::size_t longTextSize = 40000;
// Written to the normalised text file before normalise() runs; checkRefusal() reads it back to
// prove that a refused source left that file alone.
constexpr std::string_view textBeforeTheCall = "text of an earlier source";

// The repeat limit is stored even without DropRepeats, so a normaliser that looked at the limit
// alone would differ from the model.
BookSettings settingsFor(unsigned flags, int repeatLimit)
{
    BookSettings settings;
    settings.cutTitleFromText = has(flags, Flag::CutTitle);
    settings.noRealign = has(flags, Flag::NoRealign);
    settings.dropRepeatRuns = has(flags, Flag::DropRepeats);
    settings.repeatLimit = repeatLimit;
    if (has(flags, Flag::Includes)) {
        settings.pictureIncludes
            = {{"/pictures/top.png", PicturePlacement::TopRight, 10, -1}, {"bottom.gif", PicturePlacement::BottomCenter, 0, 0}};
        // The bottom block is listed before the top one, so the page cannot come out right by
        // following list order alone.
        settings.htmlIncludes = {{"foot", "<hr>\r\n", HtmlPlacement::Bottom}, {"head", "<b>top</b>", HtmlPlacement::Top}};
    }
    return settings;
}

std::string sourceBytes(std::string_view bytes, unsigned flags)
{
    std::string source(bytes);
    // An empty source has to stay out of the loop: appending nothing would never reach the target
    // size. Three bytes are repeated 13334 times, giving 40002; a source already long enough is
    // left as it is.
    if (has(flags, Flag::LongText) && !bytes.empty()) {
        while (source.size() < longTextSize)
            source += bytes;
    }
    return source;
}

// What normalise() must give: the steps' models in the order the normaliser runs them, after the
// engine's own decoder (tested on its own and by the decode target).
struct Expected {
    // Written stands for "not refused" here; any other value sends checkNormaliseRender() to
    // checkRefusal() and leaves the remaining fields unused.
    NormaliseResult::Status refusal = NormaliseResult::Status::Written;
    ModelTitle normalised;
    // Decides whether the models escape "&", "<" and ">", and which SourceKind renderPage() is
    // given.
    bool plainText = true;
};

// Works out the outcome from the settings, the bytes and the kind of file name. The refusals
// return early, before any title is looked for.
Expected expectedFor(const BookSettings& settings, std::string_view source, bool namedText, bool namedHtml)
{
    const std::string decoded = decodeToUtf8(std::string(source), namedText ? MetaCharset::Ignored : MetaCharset::Read);
    // Noted before the text is cut, because the cut on the next line removes the evidence that a
    // nameless source is not text.
    const bool heldNul = decoded.find('\0') != std::string::npos;
    // The text ends at its first byte 0 and line ends are paired afterwards: "a\nb\0c" becomes
    // "a\r\nb". Without a byte 0, find() gives npos and substr() keeps everything.
    std::string text = modelCrLfLineEnds(std::string_view(decoded).substr(0, decoded.find('\0')));
    bool plainText = namedText;
    // A name without an ending is settled by content: a body marker makes it HTML, otherwise a
    // byte 0 refuses it, otherwise it is plain text. A name ending as HTML has no such fallback
    // and is refused without the marker.
    if (!namedText) {
        if (modelHasBodyMarker(text))
            text = modelStripTags(modelStripBlocks(modelStripBlocks(text, "STYLE"), "SCRIPT"));
        else if (namedHtml)
            return {NormaliseResult::Status::NoBodyMarker, {}, false};
        else if (heldNul)
            return {NormaliseResult::Status::NotText, {}, false};
        else
            plainText = true;
    }
    // The title is taken before the two optional steps, so neither of them can alter it; they work
    // on result.text.
    ModelTitle result = modelExtractTitle(text, settings.cutTitleFromText);
    if (!settings.noRealign)
        result.text = modelRealign(result.text);
    // A limit of 0 or below switches the step off even when DropRepeats is set.
    if (settings.dropRepeatRuns && settings.repeatLimit > 0)
        result.text = modelSuppressRepeatRuns(result.text, settings.repeatLimit);
    return {NormaliseResult::Status::Written, result, plainText};
}

// Folders are made once per process: a fuzzer runs the check thousands of times a second.
const test::TempDir& scratch()
{
    // Every input overwrites the same few files in this one folder, so checks in one process must
    // run one after another.
    static const test::TempDir dir;
    return dir;
}

std::string checkRefusal(const NormaliseResult& result, NormaliseResult::Status expected, const std::string& normalisedPath)
{
    if (result.status != expected)
        return "a source without a body tag was not refused as it should be";
    if (!result.title.empty())
        return "a refused source gave a title";
    if (test::readBytes(normalisedPath) != textBeforeTheCall)
        return "a refused source changed the normalised text file";
    return {};
}

// Builds the whole page from the models and compares it byte for byte. The fixed start and end are
// tested first, which names a broken frame before the longer comparison.
std::string checkPage(const BookSettings& settings, const Expected& expected, const std::string& page)
{
    const std::string_view start = "<Html>\r\n<Head>\r\n<meta charset=\"utf-8\">\r\n<Title>\r\n";
    const std::string_view end = "</div>\r\n</Body>\r\n</Html>";
    if (!page.starts_with(start) || !page.ends_with(end))
        return "the page does not begin and end as the layout says";
    const ModelTitle& normalised = expected.normalised;
    const std::string title = modelPageText(normalised.title, expected.plainText);
    const std::string head = pageHead(settings, title);
    const std::string text = modelPageText(normalised.text, expected.plainText);
    // pageHead() and pageTail() are called rather than modelled; the title and the text between
    // them come from the models.
    const std::string layout = head + text + pageTail(settings);
    if (page != layout)
        return differs("the page", page, layout);
    const SourceKind kind = expected.plainText ? SourceKind::PlainText : SourceKind::Html;
    // The in-memory path must match the file. It takes the title already in page form but the text
    // still unescaped, so swapping those forms would escape twice or not at all.
    if (renderPage(settings, title, normalised.text, kind) != page)
        return "renderPage() and render() made different pages";
    if (expected.plainText) {
        // Of a plain-text source, no "<" reaches the page but those of the "<br>" it writes itself.
        std::string shown = title + text;
        // The search resumes at the erased spot instead of the start, so leftovers that join up
        // are not taken for another break: "<<br>br>" shrinks to "<br>" and its "<" is still
        // reported.
        for (std::size_t br = shown.find("<br>"); br != std::string::npos; br = shown.find("<br>", br))
            shown.erase(br, 4);
        if (shown.find('<') != std::string::npos)
            return "a \"<\" of a plain-text source reached the page unescaped";
    }
    // Only run suppression, which drops bytes, can split a character.
    if (!(settings.dropRepeatRuns && settings.repeatLimit > 0) && !modelIsValidUtf8(page))
        return "the page is not valid UTF-8";
    return {};
}

} // namespace

// Gives an empty string when every property holds, else a description of the first one broken.
// Inputs of 0 or 1 byte are valid and leave the source empty.
std::string checkNormaliseRender(std::string_view input)
{
    const unsigned flags = input.size() > 0 ? static_cast<unsigned char>(input[0]) : 0;
    // Read as signed so that negative limits occur too: byte 0xFE gives -2.
    const int repeatLimit = input.size() > 1 ? static_cast<signed char>(input[1]) : 0;
    const BookSettings settings = settingsFor(flags, repeatLimit);
    const bool namedText = has(flags, Flag::PlainText);
    // PlainText wins over NoEnding: flags 72 (64 + 8) still name the file "source.TxT".
    const bool namedHtml = !namedText && !has(flags, Flag::NoEnding);
    // The start is held to the input's size because substr() throws when asked to begin past the
    // end.
    const std::string source = sourceBytes(input.substr(std::min<std::size_t>(2, input.size())), flags);

    const std::string sourcePath = scratch().write(namedText ? "source.TxT" : namedHtml ? "source.htm" : "source", source);
    // Reset for each input, since the previous one may have left its own text there.
    const std::string normalisedPath = scratch().write("TempText.txt", textBeforeTheCall);
    const std::string pagePath = scratch() / "MyEBook0.HTM";

    const NormaliseResult normalised = normalise(settings, sourcePath, normalisedPath);
    const Expected expected = expectedFor(settings, source, namedText, namedHtml);
    if (expected.refusal != NormaliseResult::Status::Written)
        return checkRefusal(normalised, expected.refusal, normalisedPath);
    if (!normalised)
        return "normalise() failed on a source it should take: " + normalised.error.message();
    const std::string text = test::readBytes(normalisedPath);
    if (text != expected.normalised.text)
        return differs("the normalised text file", text, expected.normalised.text);
    const std::string expectedTitle = modelPageText(expected.normalised.title, expected.plainText);
    const std::string& title = normalised.title;
    if (title != expectedTitle)
        return differs("the title", title, expectedTitle);
    // Tested apart from the model comparison, so a byte 0 let through by engine and model alike is
    // still caught.
    if (text.find('\0') != std::string::npos || title.find('\0') != std::string::npos)
        return "a byte 0 reached the normalised text or the title";
    if (!expected.plainText && (text.find('<') != std::string::npos || title.find('<') != std::string::npos))
        return "a \"<\" of an HTML source reached the normalised text or the title";
    if (!modelIsValidUtf8(expected.normalised.title))
        return "the title is not valid UTF-8";

    // The kind passed on is the one normalise() reported, not the expected one; a wrong kind shows
    // up in the page wherever escaping matters.
    if (const RenderResult rendered = render(settings, title, normalised.kind, normalisedPath, pagePath); !rendered)
        return "render() failed: " + (rendered.textError ? rendered.textError : rendered.pageError).message();
    const std::string page = test::readBytes(pagePath);
    if (std::string broken = checkPage(settings, expected, page); !broken.empty())
        return broken;

    // The same input again gives the same bytes.
    const std::string againPath = scratch() / "MyEBook1.HTM";
    // This time the text file holds the first run's result instead of the preset text, so anything
    // that depended on its old contents would change the second page.
    const NormaliseResult again = normalise(settings, sourcePath, normalisedPath);
    if (!again || !render(settings, again.title, again.kind, normalisedPath, againPath) || test::readBytes(againPath) != page)
        return "the same source made a different page the second time";
    return {};
}

} // namespace scrivlet::fuzz
