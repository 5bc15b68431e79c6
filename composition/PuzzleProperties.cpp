// What the puzzle shortcuts need of a composition, read without loading it.
#include "composition/AtlasEnvironment.h"
#include "composition/EnvironmentReading.h"
#include "core/NumberText.h"
#include "platform/base/Log.h"

#include <string_view>

namespace KES::ENVIRONMENT_lib {
namespace {

// The values of a ","-joined list up to the first that does not read.
std::vector<float> Numbers(std::string_view text, bool& complete) {
    std::vector<float> values;
    complete = true;
    if (text.empty()) return values;
    for (;;) {
        // Without a comma substr runs to the end, so the last value needs none after it. "1,2,x,4"
        // gives {1, 2} with complete false.
        const auto comma = text.find(',');
        const auto v = NumberText::ParseFloat(text.substr(0, comma));
        if (!v) {
            complete = false;
            return values;
        }
        values.push_back(v.value);
        if (comma == std::string_view::npos) return values;
        text.remove_prefix(comma + 1);
    }
}

} // namespace

void ATLAS_Environment::Extract_PuzzleProperties() {
    BoundPoints_Random.clear();
    BoundPoints_Limits.clear();
    // Set ahead of the early returns, so it is true even when no document or no BOUNDPOINTS
    // section was there to read.
    puzzle_extracted = true;
    if (!doc) return;
    // A header without a readable kind leaves the former StageType, while a missing camera target
    // becomes zero.
    if (const auto kind = ReadStageType(HeaderOf(*doc)).kind) StageType = *kind;
    ShortCuts_CameraCenter = ReadCameraTarget(*doc).value_or(glm::vec3(0.0f));
    const auto section = SectionsOf(*doc).child("BOUNDPOINTS");
    if (!section) return;
    bool complete = true;
    if (const auto random = section.child("RANDOM")) {
        const auto v = Numbers(random.text().get(), complete);
        if (!complete)
            platform::Log::error(
                "BOUNDPOINTS: RANDOM holds an unreadable value; the points before it are kept");
        // Whole triples only: 7 values give two points and the seventh is dropped.
        for (std::size_t i = 0; i + 2 < v.size(); i += 3)
            BoundPoints_Random.emplace_back(v[i], v[i + 1], v[i + 2]);
    }
    if (const auto limits = section.child("LIMITS")) {
        const auto v = Numbers(limits.text().get(), complete);
        // Unlike RANDOM, LIMITS is all or nothing: one unreadable value or fewer than six refuse
        // the box; readable values past the sixth are ignored.
        if (!complete || v.size() < 6) {
            platform::Log::error("BOUNDPOINTS: LIMITS is unreadable; the composition has no box");
            return;
        }
        BoundPoints_Limits = {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
    }
}

} // namespace KES::ENVIRONMENT_lib
