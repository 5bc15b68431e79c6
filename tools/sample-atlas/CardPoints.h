#pragma once
// Where a part of a composition shows on its card picture: the part's centre projected as the
// picture was made, in the picture's own coordinates (x from the left, y from the top, 0..1), as
// the page's labelled points take them.
#include "SampleMesh.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace sample {

// How the card picture was made: drawn from the front with the longest side of the model fitting
// it (ThumbnailRecord), or captured in the composition's opening view, an orthographic camera
// turned by yaw `orbitX` about y then pitch `orbitY` about x, and fitted to what it drew
// (FitCapture).
struct CardView {
    bool captured = false;
    int orbitX = 0, orbitY = 0;
};

// Nullopt when the source has no part of that name.
std::optional<glm::vec2> CardPoint(const SampleSource& source, bool zUp, const CardView& view,
                                   const std::string& part);

} // namespace sample
