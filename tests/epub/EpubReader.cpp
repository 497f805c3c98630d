/*
 * Reads an EPUB back with libzip and libxml2, independently of the code that wrote it, so tests
 * can look at entries, text and attributes. readEpub() copies the whole archive into memory, and
 * the other functions work on those strings without touching the file again. The XML helpers share
 * parse(), which gives a document or the first error. Failures come back as strings such as
 * "<missing>" or "<not XML: ...>", so a failed comparison shows the reason.
 */
#include "EpubReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <memory>

namespace scrivlet::test {

namespace {

struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// The parser's errors are collected instead of printed.
void collectError(void* context, xmlErrorPtr error)
{
    // 'context' is the string handed over in parse(). Later errors are dropped, as they are often
    // just consequences of the first.
    auto* first = static_cast<std::string*>(context);
    if (first->empty() && error && error->message)
        *first = error->message;
}

Document parse(const std::string& xml, std::string& error)
{
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    // The handler is libxml2 state that outlives this call and points at the caller's string, so
    // it must be taken off again before returning.
    xmlSetStructuredErrorFunc(&error, &collectError);
    // NONET keeps the parser from fetching anything over the network, and HUGE lifts its built-in
    // limits on depth and size. Without a recover option, a document that is not well-formed comes
    // back as null.
    Document document(xmlCtxtReadMemory(context, xml.data(), static_cast<int>(xml.size()), "chapter.xhtml", "UTF-8",
                                        XML_PARSE_NONET | XML_PARSE_HUGE));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // Covers a failure that reported no message, so an empty error can be relied on to mean
    // well-formed. It has to be read before the context is freed; the document lives on without
    // it.
    if (!context->wellFormed && error.empty())
        error = "not well-formed";
    xmlFreeParserCtxt(context);
    return document;
}

void appendText(const xmlNode* node, std::string& text)
{
    // Walks the siblings in a loop and the children by recursion, which gives document order:
    // "a<br/>b" becomes "a\nb". Passing a node therefore also takes in the siblings after it.
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE && node->content)
            text += reinterpret_cast<const char*>(node->content);
        else if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST "br"))
            text += '\n';
        appendText(node->children, text);
    }
}

// Searches depth first and gives the first match in document order, or null. The name is compared
// without its namespace.
const xmlNode* findElement(const xmlNode* node, const char* name)
{
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name))
            return node;
        if (const xmlNode* found = findElement(node->children, name))
            return found;
    }
    return nullptr;
}

void collectAttributes(const xmlNode* node, const std::string& element, const std::string& attribute,
                       std::vector<std::string>& values)
{
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && element == reinterpret_cast<const char*>(node->name)) {
            // xmlGetProp() gives an allocated copy that the caller must free, or null when the
            // attribute is absent. An empty attribute is thus listed as "", a missing one not at
            // all.
            if (xmlChar* value = xmlGetProp(node, BAD_CAST attribute.c_str())) {
                values.emplace_back(reinterpret_cast<const char*>(value));
                xmlFree(value);
            }
        }
        collectAttributes(node->children, element, attribute, values);
    }
}

} // namespace

std::string EpubContents::bytes(const std::string& name) const
{
    for (const ArchiveEntry& entry : entries) {
        if (entry.name == name)
            return entry.bytes;
    }
    return "<missing>";
}

EpubContents readEpub(const std::string& path)
{
    EpubContents contents;
    int errorCode = 0;
    // CHECKCONS makes libzip compare the archive's headers with each other, so a sloppy archive
    // fails to open instead of being quietly accepted.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &errorCode);
    if (!archive) {
        contents.error = "cannot open " + path + ": libzip error " + std::to_string(errorCode);
        return contents;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const auto at = static_cast<zip_uint64_t>(index);
        zip_stat_t stat;
        zip_stat_index(archive, at, 0, &stat);
        ArchiveEntry entry;
        entry.name = stat.name;
        entry.stored = stat.comp_method == ZIP_CM_STORE;
        entry.extraFields
            = zip_file_extra_fields_count(archive, at, ZIP_FL_LOCAL) + zip_file_extra_fields_count(archive, at, ZIP_FL_CENTRAL);
        entry.bytes.resize(stat.size);
        zip_file_t* file = zip_fopen_index(archive, at, 0);
        // A short read counts as a failure too. The loop goes on after one, so the entry is still
        // listed and the error names the last entry that failed.
        if (!file || zip_fread(file, entry.bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
            contents.error = "cannot read " + entry.name;
        }
        if (file)
            zip_fclose(file);
        contents.entries.push_back(std::move(entry));
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return contents;
}

std::string xmlError(const std::string& xml)
{
    std::string error;
    parse(xml, error);
    return error;
}

std::string xhtmlBodyText(const std::string& xml)
{
    std::string error;
    const Document document = parse(xml, error);
    if (!document)
        return "<not XML: " + error + ">";
    const xmlNode* root = xmlDocGetRootElement(document.get());
    const xmlNode* body = findElement(root, "body");
    std::string text;
    appendText(body ? body->children : root, text);
    return text;
}

std::vector<std::string> attributeValues(const std::string& xml, const std::string& element, const std::string& attribute)
{
    std::string error;
    const Document document = parse(xml, error);
    std::vector<std::string> values;
    if (document)
        collectAttributes(xmlDocGetRootElement(document.get()), element, attribute, values);
    return values;
}

std::vector<std::string> chapterTexts(const EpubContents& epub)
{
    std::vector<std::string> texts;
    // Has no upper bound: the first page number without an entry ends the loop, so pages behind a
    // gap are not seen.
    for (int page = 1;; ++page) {
        const std::string bytes = epub.bytes("OEBPS/page" + std::to_string(page) + ".xhtml");
        if (bytes == "<missing>")
            return texts;
        texts.push_back(xhtmlBodyText(bytes));
    }
}

} // namespace scrivlet::test
