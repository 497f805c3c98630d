// scrivlet_bench_corpus: writes a folder of sample sources for the whole-make benchmarks.
// Usage: scrivlet_bench_corpus prose|html|html-windows-1252|windows-1252|gbk|paragraphs-lf|paragraphs-crlf COUNT SIZE FOLDER
// Writes COUNT files of at least SIZE bytes each, prose as NAME.txt (in UTF-8, windows-1252 or GBK,
// or UTF-8 one paragraph a line with LF or CR LF line ends) and pages as NAME.htm; file i
// has seed i + 1, so a corpus can be made again byte for byte.

#include "SampleSources.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

std::string fileName(scrivlet::SampleKind kind, unsigned long index)
{
    char number[32];
    std::snprintf(number, sizeof number, "%05lu", index);
    return kind == scrivlet::SampleKind::Html || kind == scrivlet::SampleKind::Windows1252Html
        ? "page" + std::string(number) + ".htm"
        : "prose" + std::string(number) + ".txt";
}

int usage()
{
    std::cerr << "usage: scrivlet_bench_corpus prose|html|html-windows-1252|windows-1252|gbk|paragraphs-lf|paragraphs-crlf COUNT "
                 "SIZE FOLDER\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return usage();
    const std::string_view kindName = argv[1];
    scrivlet::SampleKind kind;
    if (kindName == "prose")
        kind = scrivlet::SampleKind::Prose;
    else if (kindName == "html")
        kind = scrivlet::SampleKind::Html;
    else if (kindName == "windows-1252")
        kind = scrivlet::SampleKind::Windows1252Prose;
    else if (kindName == "gbk")
        kind = scrivlet::SampleKind::GbkProse;
    else if (kindName == "html-windows-1252")
        kind = scrivlet::SampleKind::Windows1252Html;
    else if (kindName == "paragraphs-lf")
        kind = scrivlet::SampleKind::ParagraphsLf;
    else if (kindName == "paragraphs-crlf")
        kind = scrivlet::SampleKind::ParagraphsCrLf;
    else
        return usage();
    unsigned long count = 0;
    unsigned long size = 0;
    try {
        count = std::stoul(argv[2]);
        size = std::stoul(argv[3]);
    } catch (const std::exception&) {
        return usage();
    }
    const std::string folder = argv[4];

    for (unsigned long i = 0; i < count; ++i) {
        const std::string path = folder + "/" + fileName(kind, i);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << scrivlet::makeSampleSource(kind, size, static_cast<std::uint32_t>(i + 1));
        if (!file.flush()) {
            std::cerr << "scrivlet_bench_corpus: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
