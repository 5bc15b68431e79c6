// The LZF block decoder on arbitrary blocks; what it gives back compresses and decodes to itself.
#include "FuzzInput.h"

#include "composition/LzfBlock.h"

#include <cstdlib>

using KES::MESHES_lib::LzfBlock;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    auto out = LzfBlock::Decompress(atlas::fuzz::bytesOf(data, size));
    if (!out || out.value.empty()) return 0;
    auto again = LzfBlock::Decompress(LzfBlock::Compress(out.value));
    if (!again || again.value != out.value) std::abort();
    return 0;
}
