// The entry point of one libFuzzer target; which one, SCRIVLET_FUZZ_TARGET names at build time.
#include "FuzzTargets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const scrivlet::fuzz::FuzzTarget* const target = scrivlet::fuzz::findFuzzTarget(SCRIVLET_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target called %s\n", SCRIVLET_FUZZ_TARGET);
        std::abort();
    }
    const std::string broken = target->check({reinterpret_cast<const char*>(data), size});
    if (!broken.empty()) {
        // An abort is what libFuzzer keeps as a crash input.
        std::fprintf(stderr, "%s: %s\n", SCRIVLET_FUZZ_TARGET, broken.c_str());
        std::abort();
    }
    return 0;
}
