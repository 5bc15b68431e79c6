// A whole reply through processing: decoding, the type check, dispatch to its handler, package
// splitting and the package items' own handling. The first byte picks the request's instruction
// and whether the bytes came from the cache; the rest is the reply.
#include "FuzzInput.h"
#include "ReplyWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    atlas::fuzz::ReplyWorld world;
    const std::uint8_t pick = data[0];
    auto DP = world.request(atlas::fuzz::instructionOf(pick), "ITEM", (pick & 0x80) == 0);
    world.deliver(DP, std::string(atlas::fuzz::textOf(data + 1, size - 1)), (pick & 0x40) != 0, 4);
    return 0;
}
