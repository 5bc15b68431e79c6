// The sample tool's OFF reader on arbitrary text: it reads or refuses with a reason, and what it
// reads is whole triangles whose corners all index its vertices.
#include "FuzzInput.h"

#include "OffReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    const auto read = sample::ParseOff(atlas::fuzz::textOf(data, size), "fuzz.off");
    if (!read) return 0;
    const auto& mesh = read.value;
    if (mesh.indices.size() % 3 != 0) std::abort();
    for (const auto index : mesh.indices)
        if (index >= mesh.positions.size()) std::abort();
    return 0;
}
