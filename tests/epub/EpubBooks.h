#pragma once

#include "engine/BookSettings.h"
#include "epub/EpubWriter.h"

#include <string>
#include <system_error>
#include <vector>

namespace scrivlet::test {

/** One page as a make hands it over: its title and its normalised text. */
struct BookPage {
    std::string title;
    std::string text;
};

/** What making an EPUB gave. */
struct EpubMade {
    std::error_code error;
    std::vector<EpubProblem> problems;
};

/** Makes the EPUB at 'path' from 'pages' as a make would, page by page. */
EpubMade makeEpub(const BookSettings& settings, const EpubMetadata& metadata, const std::vector<BookPage>& pages,
                  const std::string& path, PictureConverter converter = {});

/** Gives the pages a make reads from 'sources', as the make normalises them; sources it refuses are skipped. */
std::vector<BookPage> pagesOf(const BookSettings& settings, const std::vector<std::string>& sources);

} // namespace scrivlet::test
