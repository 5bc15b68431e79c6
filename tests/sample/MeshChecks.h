#pragma once
// Checks of a triangle mesh's shape that the reader tests share.
#include "SampleMesh.h"

namespace sample::test {

// Closed and consistently wound: every directed edge appears once, and its reverse once.
bool IsWatertight(const SampleMesh& mesh);

// The enclosed volume by the divergence theorem; positive when the triangles face outward.
double SignedVolume(const SampleMesh& mesh);

} // namespace sample::test
