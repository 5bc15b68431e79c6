#pragma once
// The test every candidate hit of a cast passes: the ray meets the triangle's front side (the
// side its winding shows), as the engine's picking expects of mesh colliders. Layers are
// sorted out before a mesh is searched, so the filter needs no context of its own.
#include <embree3/rtcore.h>

namespace platform {

// Set on every triangle geometry; rejects the hits on back faces.
void castFilter(const RTCFilterFunctionNArguments* args);

} // namespace platform
