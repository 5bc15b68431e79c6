#pragma once
// The test every candidate hit of a cast passes: the instance's layer is in the cast's mask and
// the ray meets the triangle's front side (the side its winding shows), as the engine's picking
// expects of mesh colliders.
#include <embree3/rtcore.h>

#include <cstddef>
#include <cstdint>

namespace platform {

// One cast's context; the library hands it to the filter as its own context.
struct CastContext {
    RTCIntersectContext base;
    uint32_t mask = 0;
    const uint32_t* layerBits = nullptr; // by instance id
    std::size_t instanceCount = 0;
};

void initCastContext(CastContext& context, uint32_t mask, const uint32_t* layerBits, std::size_t count);

// Set on every triangle geometry; rejects the hits that fail the test above.
void castFilter(const RTCFilterFunctionNArguments* args);

} // namespace platform
