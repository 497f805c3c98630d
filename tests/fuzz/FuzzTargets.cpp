/*
 * Ties each fuzz target's name to its check in one table, which is both listed whole and searched
 * by name. It also words the reports that checks give when a result differs from the expected one.
 */
#include "FuzzTargets.h"

#include "Bytes.h"

namespace scrivlet::fuzz {

namespace {

// Long texts are cut in reports: the input file that broke the property is kept whole anyway.
std::string shown(std::string_view bytes)
{
    constexpr std::size_t limit = 300;
    // The limit counts input bytes and is applied before they are made visible, so the shown text
    // can be longer than 300 characters.
    std::string text = test::visible(bytes.substr(0, limit));
    if (bytes.size() > limit)
        text += "... (" + std::to_string(bytes.size()) + " bytes)";
    return text;
}

} // namespace

const std::vector<FuzzTarget>& fuzzTargets()
{
    // Built on the first call and kept until the program ends, so pointers from findFuzzTarget
    // stay valid.
    static const std::vector<FuzzTarget> targets = {
        {"body_marker", checkBodyMarker},
        {"strip_blocks", checkStripBlocks},
        {"strip_tags", checkStripTags},
        {"extract_title", checkExtractTitle},
        {"realign", checkRealign},
        {"line_ends", checkLineEnds},
        {"decode", checkDecode},
        {"decode_pieces", checkDecodePieces},
        {"suppress_repeat_runs", checkSuppressRepeatRuns},
        {"normalise_render", checkNormaliseRender},
        {"plain_text_stream", checkPlainTextStream},
        {"command_line", checkCommandLine},
    };
    return targets;
}

const FuzzTarget* findFuzzTarget(std::string_view name)
{
    for (const FuzzTarget& target : fuzzTargets()) {
        if (target.name == name)
            return &target;
    }
    // An unknown name is no error here; the caller must test for nullptr.
    return nullptr;
}

std::string differs(std::string_view what, std::string_view got, std::string_view expected)
{
    return std::string(what) + ": got '" + shown(got) + "', expected '" + shown(expected) + "'";
}

} // namespace scrivlet::fuzz
