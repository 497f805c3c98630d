#include "IndexPageWriter.h"

#include "HtmlColor.h"

namespace scrivlet {

std::string indexHead(const BookSettings& settings)
{
    std::string head = "<Html><Body bgcolor=\"#";
    head += htmlColorHex(settings.backColor);
    head += "\">\r\n<div align=\"center\"><Font face=\"";
    head += settings.titleFont.faceName;
    head += "\" Size=\"";
    head += std::to_string(settings.titleFont.size);
    head += "\" Color=\"#";
    head += htmlColorHex(settings.titleFont.color);
    head += "\">";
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
    entry += "><Font face=\"";
    entry += settings.textFont.faceName;
    entry += "\" Size=\"";
    entry += std::to_string(settings.textFont.size);
    // The entries write their colour without the "#" that the head puts before it.
    entry += "\" Color=\"";
    entry += htmlColorHex(settings.textFont.color);
    entry += "\">";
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
    m_file.write(indexHead(settings));
    return {};
}

void IndexPageWriter::addEntry(int pageNumber)
{
    if (pageTitle.empty())
        pageTitle = m_settings->leadName + std::to_string(pageNumber);
    m_file.write(indexEntry(*m_settings, pageNumber, pageTitle));
}

std::error_code IndexPageWriter::finish()
{
    m_file.write("</div></body></html>");
    return m_file.close();
}

std::error_code IndexPageWriter::abandon()
{
    return m_file.close();
}

} // namespace scrivlet
