#pragma once
// A composition document of the sample, written with the system's own section builders: its
// structures (with a colour overlay and, for one, a plane cut), tissue presets, camera and labels.
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sample {

struct PlaneCut {
    glm::vec4 plane{1.0f, 0.0f, 0.0f, 0.0f}; // a*x + b*y + c*z + d, scene coordinates
    bool positive = true;
};

struct PlacedStructure {
    std::string id;
    std::optional<glm::vec4> overlay;
    std::optional<PlaneCut> cut;
};

struct SampleLabel {
    std::string id;
    std::string en, es;
    std::string structureId;
    glm::vec3 anchor{0.0f}; // on the structure's surface, scene coordinates
};

// One key of a guided tour: where the camera looks, how long it rests, its caption, whether an
// arrow points at the centre, and the structures it shows (true) or hides (false) from it on.
struct TourKey {
    std::string en, es;
    glm::vec2 orbit{20.0f, 20.0f}; // yaw, pitch in degrees
    float orthographicSize = 12;
    float pause = 1;
    bool arrow = false;
    std::vector<std::pair<std::string, bool>> visibility;
};

struct CompositionPlan {
    std::string id; // the resource id the browser asks for: "ITEM#" + item id + "_xml"
    std::vector<std::string> tissues;
    std::vector<PlacedStructure> structures;
    std::vector<SampleLabel> labels;
    float cameraDistance = 30;
    float orthographicSize = 12;
    int orbitX = 20, orbitY = 20;
    glm::vec3 cameraTarget{0.0f};
    std::string puzzleAlias; // the puzzle page "lpa=" + alias; none when empty
    // Vertices of each structure (scene coordinates), sampled into the puzzle's bound points;
    // no section when empty.
    std::vector<std::vector<glm::vec3>> boundSamples;
    // A timeline that plays when the composition opens (three keys or more); none when empty.
    std::vector<TourKey> tour;
};

// "#EN" text "EN#" then "#ES" text "ES#": the packed form of a text in both languages.
std::string Bilingual(const std::string& en, const std::string& es);
std::string CompositionDocument(const CompositionPlan& plan);

} // namespace sample
