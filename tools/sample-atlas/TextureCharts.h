#pragma once
// Texture coordinates for a closed surface: charts of connected triangles that face about the same
// axis, each projected flat onto that axis's plane and packed, at one scale, into the unit square
// without overlap. Painting on the surface (colour balls) needs a place in the texture for every
// point of it.
#include "platform/gfx/Mesh.h"

namespace sample {

// `welded` with its normals set; the result splits the vertices on chart borders (each copy keeps
// the welded normal, so the shading shows no seam) and has one uv per vertex. Charts are kept
// `paddingTexels` apart at a texture of `texels` a side.
platform::Mesh WithTextureCharts(const platform::Mesh& welded, int texels = 128, int paddingTexels = 4);

} // namespace sample
