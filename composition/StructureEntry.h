#pragma once
// One structure entry "E" of a composition's "ESTRUCTURES", read into plain values. Values that
// are missing or do not parse are absent (logged); only an entry without "AE_ID" is refused.
#include "annotation/ColorShape.h"
#include "platform/base/Result.h"
#include "render/HistologyNames.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace KES::ENVIRONMENT_lib {

struct EntryPlacement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct EntryPlaneCut {
    std::string name;
    glm::vec4 plane{0.0f};
    float offset = 0;
    bool positive = false;
};

struct EntrySphereCut {
    std::string name;
    glm::vec3 centre{0.0f};
    float radius = 0;
    float offset = 0;
};

struct StructureEntry {
    std::string id;
    std::optional<EntryPlacement> placement;
    std::optional<EntryPlaneCut> plane;
    std::optional<EntrySphereCut> sphere;
    std::optional<glm::vec4> overlay;
    bool selected = false;
    std::string mainTxt2nd, bumpMap2nd, alphaTxt2nd;
    HISTOLOGYS_lib::OpacityMode opacity = HISTOLOGYS_lib::OpacityMode::pordefecto;
    std::vector<std::shared_ptr<LABELS_lib::ColorShape>> shapes;
};

// Reads `E`; fails (with the reason) only when "AE_ID" is missing or empty.
platform::Result<StructureEntry> ReadStructureEntry(const pugi::xml_node& E);

// Splits `text` at "," and parses `count` floats from the field `first` on; none (with a log
// line naming `what` and `id`) when a field is missing or does not parse.
std::optional<std::vector<float>> ReadFloatFields(const std::string& text, std::size_t first,
                                                  std::size_t count, const char* what, const std::string& id);

} // namespace KES::ENVIRONMENT_lib
