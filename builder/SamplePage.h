#pragma once

#include "engine/BookSettings.h"

#include <string>

namespace scrivlet {

/** The preview's page, or why there is none. */
struct SamplePage {
    std::string path;  // the written page, "TempHtml.htm" in the private temporary folder
    std::string error; // why no page could be written; empty on success
};

/**
 * Runs the sample text at 'samplePath' through the same conversion as the book's pages, with
 * 'settings': its normalised text goes to "TempText.Tmp" and its page to "TempHtml.htm", both in
 * this user's private temporary folder and both rewritten every time.
 */
SamplePage writeSamplePage(const BookSettings& settings, const std::string& samplePath);

} // namespace scrivlet
