/*
 * Makes test books without the whole make: pagesOf() normalises source files into pages, and
 * makeEpub() feeds pages to one EpubWriter in the order begin, chapters, finish, handing back the
 * error and the problems.
 */
#include "EpubBooks.h"

#include "engine/TextNormaliser.h"

namespace scrivlet::test {

EpubMade makeEpub(const BookSettings& settings, const EpubMetadata& metadata, const std::vector<BookPage>& pages,
                  const std::string& path, PictureConverter converter)
{
    EpubWriter writer(std::move(converter));
    EpubMade made;
    made.error = writer.begin(settings, metadata, path);
    if (made.error)
        return made;
    for (const BookPage& page : pages)
        writer.addChapter(page.title, page.text);
    // The problems are read after finish(), so whatever the writer noted up to then is included.
    made.error = writer.finish();
    made.problems = writer.problems();
    return made;
}

std::vector<BookPage> pagesOf(const BookSettings& settings, const std::vector<std::string>& sources)
{
    std::vector<BookPage> pages;
    for (const std::string& source : sources) {
        PreparedSource prepared = prepareSource(settings, source);
        if (prepared.result)
            pages.push_back({std::move(prepared.result.title), std::move(prepared.text)});
    }
    return pages;
}

} // namespace scrivlet::test
