// Entry point of scrivlet_bench: Google Benchmark's own, after fixing how the heap behaves.
//
// glibc decides between keeping freed memory and handing it back to the kernel by thresholds
// that move with the sizes it has seen, so without a fixed choice one benchmark's figure would
// depend on which benchmarks ran before it. That matters because a page fault is dear: on a
// virtual machine it can cost tens of microseconds, more than the engine spends on the page.
//   default          freed memory is kept and reused, up to glibc's limit of 32 MiB a buffer:
//                    the figures are the engine's own work;
//   --fresh_pages    every buffer of 64 KiB or more gets fresh pages from the kernel and returns
//                    them when freed, as a process making small files one after another does.

#include <benchmark/benchmark.h>

#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

bool takeFlag(int& argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) {
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            return true;
        }
    }
    return false;
}

const char* fixHeapBehaviour(bool freshPages)
{
#if defined(__GLIBC__)
    constexpr int largestMmapThreshold = 32 * 1024 * 1024; // glibc's upper bound on 64-bit systems
    constexpr int freshFrom = 64 * 1024;
    constexpr int neverTrim = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, freshPages ? freshFrom : largestMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, freshPages ? freshFrom : neverTrim);
    return freshPages ? "fresh pages for every buffer of 64 KiB or more"
                      : "freed memory kept and reused, for buffers under 32 MiB";
#else
    return freshPages ? "left to the C library (--fresh_pages needs glibc)" : "left to the C library";
#endif
}

} // namespace

int main(int argc, char** argv)
{
    const bool freshPages = takeFlag(argc, argv, "--fresh_pages");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("heap", fixHeapBehaviour(freshPages));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
