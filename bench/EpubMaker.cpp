// Makes the EPUB of a list of sources as a make will: each source read and normalised in turn, then
// handed to the EPUB writer, which converts and compresses it on its own thread.
//
// Usage: scrivlet_bench_epub EPUB SOURCE...
#include "engine/TextNormaliser.h"
#include "epub/EpubWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: scrivlet_bench_epub EPUB SOURCE...\n", stderr);
        return 2;
    }
    scrivlet::BookSettings settings;
    settings.sourceFiles.assign(argv + 2, argv + argc);
    scrivlet::EpubMetadata metadata;
    metadata.language = "en";
    scrivlet::EpubWriter writer;
    if (const std::error_code error = writer.begin(settings, metadata, argv[1])) {
        std::fprintf(stderr, "scrivlet_bench_epub: %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    for (const std::string& source : settings.sourceFiles) {
        scrivlet::PreparedSource prepared = scrivlet::prepareSource(settings, source);
        if (prepared.result)
            writer.addChapter(std::move(prepared.result.title), std::move(prepared.text));
    }
    if (const std::error_code error = writer.finish()) {
        std::fprintf(stderr, "scrivlet_bench_epub: %s: %s %s\n", argv[1], error.message().c_str(),
                     writer.archiveErrorText().c_str());
        return 1;
    }
    return 0;
}
