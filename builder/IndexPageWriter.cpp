#include "builder/IndexPageWriter.h"

#include "engine/HtmlColor.h"
#include "engine/HtmlFont.h"

#include <filesystem>

namespace scrivlet {

namespace {

constexpr FontTagSpelling titleFontTag{"Font", "Size", "Color", "#"};
constexpr FontTagSpelling entryFontTag{"Font", "Size", "Color", ""}; // the entries write their colour bare

} // namespace

std::string indexHead(const BookSettings& settings)
{
    std::string head = "<Html><meta charset=\"utf-8\"><Body bgcolor=\"#";
    head += htmlColorHex(settings.backColor);
    head += "\">\r\n<div align=\"center\">";
    appendFontTag(head, settings.titleFont, titleFontTag);
    head += settings.indexTitle;
    head += "</Font>\r\n</Div><Div align=\"Left\">";
    return head;
}

std::string pageFileName(const BookSettings& settings, int pageNumber)
{
    return settings.leadName + std::to_string(pageNumber) + ".HTM";
}

std::string indexEntry(const BookSettings& settings, int pageNumber, std::string_view title)
{
    std::string entry = "<a href=";
    entry += pageFileName(settings, pageNumber);
    entry += ">";
    appendFontTag(entry, settings.textFont, entryFontTag);
    entry += title;
    entry += "</Font></a><br><p>";
    return entry;
}

std::error_code IndexPageWriter::begin(const BookSettings& settings)
{
    m_settings = &settings;
    m_path = settings.saveFolder + settings.indexFileName;
    if (std::error_code error = m_file.open(m_path))
        return error;
    // The index is written aside and takes its place at the end, so a failure keeps an earlier one;
    // but a file of its name is there from the start, as a page of the same name must find it.
    std::error_code statusError;
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_path, statusError))) {
        if (std::error_code error = writeFileBytes(m_path, {})) {
            m_file.close();
            return error;
        }
        m_createdEmpty = true;
    }
    m_file.write(indexHead(settings));
    return {};
}

void IndexPageWriter::addEntry(int pageNumber, std::string_view title)
{
    // The page itself keeps its empty heading; only its entry needs a label to click.
    if (title.empty())
        m_file.write(indexEntry(*m_settings, pageNumber, m_settings->leadName + std::to_string(pageNumber)));
    else
        m_file.write(indexEntry(*m_settings, pageNumber, title));
}

std::error_code IndexPageWriter::finish()
{
    m_file.write("</div></body></html>");
    return close();
}

void IndexPageWriter::discard()
{
    m_file.discard();
    std::error_code removeError;
    if (m_createdEmpty)
        std::filesystem::remove(m_path, removeError); // the empty file that stood for the index
    m_createdEmpty = false;
}

std::error_code IndexPageWriter::close()
{
    const std::error_code error = m_file.close();
    std::error_code removeError;
    if (error && m_createdEmpty)
        std::filesystem::remove(m_path, removeError); // the empty file that stood for the index
    m_createdEmpty = false;
    return error;
}

} // namespace scrivlet
