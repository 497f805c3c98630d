#pragma once

#include "engine/BookSettings.h"
#include "epub/PictureStore.h"

#include <string>
#include <vector>

namespace scrivlet {

/** One chapter as the contents list names it. */
struct ChapterEntry {
    std::string href;       // "page1.xhtml"
    std::string labelText;  // the title as plain text (not escaped)
    std::string labelXhtml; // the title as XHTML phrasing content
};

/** What the package's own documents describe. */
struct PackageFacts {
    std::string identifier;
    std::string title;      // plain text (not escaped)
    std::string titleXhtml; // the index title as XHTML phrasing content
    std::string language;
    std::string author;    // plain text; empty when there is none
    std::string modified;  // packageTime()
    int coverPicture = -1; // index into the stored pictures; -1 for no cover
    std::vector<ChapterEntry> chapters;
};

/** Gives META-INF/container.xml, which points to the package document. */
std::string containerDocument();

/** Gives the package document: metadata, manifest of every file and the spine in reading order. */
std::string packageDocument(const PackageFacts& facts, const std::vector<StoredPicture>& pictures);

/** Gives the navigation document: the index page's list of chapters, as the EPUB 3 nav. */
std::string navigationDocument(const PackageFacts& facts);

/** Gives toc.ncx, the same list for EPUB 2 reading systems. */
std::string ncxDocument(const PackageFacts& facts);

/** Gives the cover page that shows 'picture'. */
std::string coverDocument(const PackageFacts& facts, const StoredPicture& picture);

/** Gives the start of an XHTML content document up to its body's first child, titled 'titleText'. */
std::string xhtmlDocumentHead(std::string_view language, std::string_view titleText);

/** Gives the end of an XHTML content document, closing what xhtmlDocumentHead() opened. */
std::string_view xhtmlDocumentTail();

} // namespace scrivlet
