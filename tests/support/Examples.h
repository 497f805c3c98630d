#pragma once

#include "TempDir.h"

#include <string>

namespace scrivlet::test {

/** Gives the bytes of the example file 'name' in the test's examples folder (SCRIVLET_EXAMPLES_DIR). */
inline std::string example(const std::string& name)
{
    return readBytes(std::string(SCRIVLET_EXAMPLES_DIR) + "/" + name);
}

} // namespace scrivlet::test
