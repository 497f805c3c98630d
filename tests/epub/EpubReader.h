#pragma once

#include <map>
#include <string>
#include <vector>

namespace scrivlet::test {

/** One entry of an archive as libzip reads it back. */
struct ArchiveEntry {
    std::string name;
    std::string bytes;
    bool stored = false; // kept without compression
    int extraFields = 0; // extra fields in the local and central headers together
};

/** An EPUB read back: its entries in archive order, or why it could not be read. */
struct EpubContents {
    std::string error;
    std::vector<ArchiveEntry> entries;

    /** The bytes of the entry 'name', or "<missing>". */
    std::string bytes(const std::string& name) const;
};

/** Reads every entry of the archive at 'path' with libzip. */
EpubContents readEpub(const std::string& path);

/** Parses 'xml' with libxml2; gives the first error, or empty when it is well-formed. */
std::string xmlError(const std::string& xml);

/** Gives the text of the body of the XHTML document 'xml' (a br element as LF), or of the whole document when it has no body. */
std::string xhtmlBodyText(const std::string& xml);

/** Gives the body text (xhtmlBodyText()) of each chapter, page1.xhtml, page2.xhtml … in turn, up to the first one missing. */
std::vector<std::string> chapterTexts(const EpubContents& epub);

/** Gives the values of attribute 'attribute' on every element named 'element' in 'xml', in document order. */
std::vector<std::string> attributeValues(const std::string& xml, const std::string& element, const std::string& attribute);

} // namespace scrivlet::test
