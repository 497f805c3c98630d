/*
 * Composes the XML and XHTML documents of the EPUB package as strings: container, package
 * document, navigation, NCX and cover page, plus the head and tail that frame an XHTML page. The
 * functions keep no state and work from PackageFacts and the stored pictures, whose order sets the
 * ids. Titles, language, author and identifier are escaped here, while titleXhtml and labelXhtml
 * are ready markup and go in as they stand. File names and ids repeated across the documents have
 * to agree with each other and with the entry names in the archive.
 */
#include "epub/PackageDocuments.h"

#include "epub/XmlText.h"

namespace scrivlet {

namespace {

constexpr std::string_view xmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::string escaped(std::string_view text)
{
    std::string out;
    appendXmlText(out, text);
    return out;
}

std::string attributeValue(std::string_view text)
{
    std::string out;
    appendXmlAttribute(out, text);
    return out;
}

std::string manifestItem(std::string_view id, std::string_view href, std::string_view mediaType, std::string_view properties = {})
{
    std::string item = "    <item id=\"" + std::string(id) + "\" href=\"" + std::string(href) + "\" media-type=\""
        + std::string(mediaType) + "\"";
    if (!properties.empty())
        item += " properties=\"" + std::string(properties) + "\"";
    return item + "/>\n";
}

// Used for the manifest and again for the spine, so both give index 0 the id page1. The prefix is
// needed because an XML id cannot start with a digit.
std::string chapterId(std::size_t index)
{
    return "page" + std::to_string(index + 1);
}

} // namespace

// Readers start here to find the package document, so full-path has to equal the name under which
// content.opf is added to the archive.
std::string containerDocument()
{
    return std::string(xmlDeclaration)
        + "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
          "  <rootfiles>\n"
          "    <rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n"
          "  </rootfiles>\n"
          "</container>\n";
}

std::string packageDocument(const PackageFacts& facts, const std::vector<StoredPicture>& pictures)
{
    std::string opf(xmlDeclaration);
    opf += "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"book-id\" xml:lang=\""
        + attributeValue(facts.language) + "\">\n";
    opf += "  <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
    opf += "    <dc:identifier id=\"book-id\">" + escaped(facts.identifier) + "</dc:identifier>\n";
    opf += "    <dc:title>" + escaped(facts.title) + "</dc:title>\n";
    opf += "    <dc:language>" + escaped(facts.language) + "</dc:language>\n";
    if (!facts.author.empty())
        opf += "    <dc:creator>" + escaped(facts.author) + "</dc:creator>\n";
    opf += "    <meta property=\"dcterms:modified\">" + facts.modified + "</meta>\n";
    // Names the cover in the EPUB 2 manner, beside the cover-image property below. The id is built
    // as in the manifest: coverPicture 0 gives picture1, and -1 means no cover.
    if (facts.coverPicture >= 0)
        opf += "    <meta name=\"cover\" content=\"picture" + std::to_string(facts.coverPicture + 1) + "\"/>\n";
    opf += "  </metadata>\n  <manifest>\n";
    opf += manifestItem("nav", "nav.xhtml", "application/xhtml+xml", "nav");
    opf += manifestItem("ncx", "toc.ncx", "application/x-dtbncx+xml");
    opf += manifestItem("style", "book.css", "text/css");
    if (facts.coverPicture >= 0)
        opf += manifestItem("cover", "cover.xhtml", "application/xhtml+xml");
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const bool cover = static_cast<int>(index) == facts.coverPicture;
        opf += manifestItem("picture" + std::to_string(index + 1), pictures[index].href, pictures[index].mediaType,
                            cover ? "cover-image" : "");
    }
    for (std::size_t index = 0; index < facts.chapters.size(); ++index)
        opf += manifestItem(chapterId(index), facts.chapters[index].href, "application/xhtml+xml");
    // The toc attribute points EPUB 2 readers to the manifest item with the id ncx. The spine then
    // sets the reading order: cover, contents, chapters.
    opf += "  </manifest>\n  <spine toc=\"ncx\">\n";
    if (facts.coverPicture >= 0)
        opf += "    <itemref idref=\"cover\"/>\n";
    opf += "    <itemref idref=\"nav\"/>\n";
    for (std::size_t index = 0; index < facts.chapters.size(); ++index)
        opf += "    <itemref idref=\"" + chapterId(index) + "\"/>\n";
    opf += "  </spine>\n</package>\n";
    return opf;
}

// Leaves body open, so a page has to end with xhtmlDocumentTail(). The relative book.css link
// works only for pages in the folder of the style sheet, and navigationDocument() needs the epub
// prefix declared here for its epub:type.
std::string xhtmlDocumentHead(std::string_view language, std::string_view titleText)
{
    std::string head(xmlDeclaration);
    head += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
            "xml:lang=\"";
    head += attributeValue(language) + "\" lang=\"" + attributeValue(language) + "\">\n<head>\n<title>";
    head += escaped(titleText);
    head += "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"book.css\"/>\n</head>\n<body>\n";
    return head;
}

std::string_view xhtmlDocumentTail()
{
    return "\n</body>\n</html>\n";
}

std::string navigationDocument(const PackageFacts& facts)
{
    std::string nav = xhtmlDocumentHead(facts.language, facts.title);
    nav += "<nav epub:type=\"toc\" id=\"toc\" class=\"contents\">\n<h1 class=\"title\">" + facts.titleXhtml + "</h1>\n<ol>\n";
    // EPUB wants at least one item in this list; EpubWriter::finish() refuses a book without
    // chapters beforehand.
    for (const ChapterEntry& chapter : facts.chapters)
        nav += "<li><a href=\"" + chapter.href + "\">" + chapter.labelXhtml + "</a></li>\n";
    nav += "</ol>\n</nav>";
    nav += xhtmlDocumentTail();
    return nav;
}

std::string ncxDocument(const PackageFacts& facts)
{
    std::string ncx(xmlDeclaration);
    ncx += "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\" xml:lang=\"" + attributeValue(facts.language)
        + "\">\n";
    // The uid has to match the package's dc:identifier, so both come from facts.identifier. Depth
    // is 1 because the navPoints are not nested.
    ncx += "  <head>\n    <meta name=\"dtb:uid\" content=\"" + attributeValue(facts.identifier)
        + "\"/>\n"
          "    <meta name=\"dtb:depth\" content=\"1\"/>\n"
          "    <meta name=\"dtb:totalPageCount\" content=\"0\"/>\n"
          "    <meta name=\"dtb:maxPageNumber\" content=\"0\"/>\n  </head>\n";
    ncx += "  <docTitle><text>" + escaped(facts.title) + "</text></docTitle>\n  <navMap>\n";
    for (std::size_t index = 0; index < facts.chapters.size(); ++index) {
        const std::string number = std::to_string(index + 1);
        // An NCX label holds text only, so labelText is used here where the navigation document
        // takes labelXhtml.
        ncx += "    <navPoint id=\"point" + number + "\" playOrder=\"" + number + "\"><navLabel><text>"
            + escaped(facts.chapters[index].labelText) + "</text></navLabel><content src=\"" + facts.chapters[index].href
            + "\"/></navPoint>\n";
    }
    ncx += "  </navMap>\n</ncx>\n";
    return ncx;
}

std::string coverDocument(const PackageFacts& facts, const StoredPicture& picture)
{
    std::string cover = xhtmlDocumentHead(facts.language, facts.title);
    cover += "<div class=\"cover\"><img src=\"" + picture.href + "\" alt=\"" + attributeValue(facts.title) + "\"/></div>";
    cover += xhtmlDocumentTail();
    return cover;
}

} // namespace scrivlet
