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

/**
 * Writes the page that the source at 'sourcePath' becomes in a book made with 'settings', by the
 * make's own steps, to "TempHtml.htm" in the private temporary folder. A source that a make would
 * skip gives the make's reason and no page.
 */
SamplePage writeSourcePage(const BookSettings& settings, const std::string& sourcePath);

} // namespace scrivlet
