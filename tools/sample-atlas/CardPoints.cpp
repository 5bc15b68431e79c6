#include "CardPoints.h"

#include "ContentRecords.h"
#include "Thumbnail.h"

#include "platform/gfx/Euler.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace sample {
namespace {

struct Box {
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    void add(glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::vec2 centre() const { return (lo + hi) * 0.5f; }
};

// The orthographic camera's screen axes: right and up of the turned camera.
glm::vec2 OnScreen(const glm::quat& turn, const glm::vec3& p) {
    return {glm::dot(p, turn * glm::vec3(1, 0, 0)), glm::dot(p, turn * glm::vec3(0, 1, 0))};
}

// The picture's coordinates of a screen point, up being up, in a square centred on `centre` whose
// margin is the card's.
glm::vec2 InSquare(glm::vec2 p, glm::vec2 centre, float side) {
    const glm::vec2 q = (p - centre) / side + 0.5f;
    return {q.x, 1.0f - q.y};
}

} // namespace

std::optional<glm::vec2> CardPoint(const SampleSource& source, bool zUp, const CardView& view,
                                   const std::string& part) {
    const auto named = std::find_if(source.parts.begin(), source.parts.end(),
                                    [&](const SampleMesh& m) { return m.name == part; });
    if (named == source.parts.end()) return std::nullopt;
    const SceneFrame frame = FrameAround(source, 1.0f, zUp);
    const glm::quat turn =
        view.captured
            ? platform::eulerDegrees({static_cast<float>(view.orbitY), static_cast<float>(view.orbitX), 0.0f})
            : glm::quat(1, 0, 0, 0);
    Box model, bone;
    for (const auto& mesh : source.parts)
        for (const auto& p : mesh.positions) {
            const glm::vec2 s = OnScreen(turn, frame.Place(p));
            model.add(s);
            if (&mesh == &*named) bone.add(s);
        }
    const float margin = 1.0f - 2.0f * kThumbnailMargin;
    if (!view.captured) // the longest side of the model, about the scene's origin
        return InSquare(bone.centre(), glm::vec2(0), 1.0f / margin);
    const glm::vec2 size = model.hi - model.lo;
    return InSquare(bone.centre(), model.centre(), std::max(size.x, size.y) / margin);
}

} // namespace sample
