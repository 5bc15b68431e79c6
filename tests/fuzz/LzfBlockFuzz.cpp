// The LZF block decoder on arbitrary blocks; what it gives back compresses and decodes to itself.
#include "FuzzInput.h"

#include "composition/MeshSerializer.h"
#include "core/EncLzf.h"

#include <cstdlib>

using KES::ENC_lib::LzfBlock;
using KES::MESHES_lib::MeshSerializer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    auto out = LzfBlock::Decompress(atlas::fuzz::bytesOf(data, size), MeshSerializer::kMaxBytes);
    if (!out || out.value.empty()) return 0;
    auto again = LzfBlock::Decompress(LzfBlock::Compress(out.value), MeshSerializer::kMaxBytes);
    if (!again || again.value != out.value) std::abort();
    return 0;
}
