/*
 * Builds the records of one sample composition from a source and its style. BuildComposition
 * places every part in one shared scene frame, writes its mesh, structure and name records, and
 * collects the structures and labels in a plan. The plan becomes the composition document once all
 * parts are in. Ids come from the part's index, so reordering the source's parts changes them.
 */
#include "SampleComposition.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace sample {
namespace {

using KES::ENLACER_lib::ATLAS_Instruction;

constexpr std::size_t kDigits = 12;
constexpr float kAnchorBand = 0.6f; // scene units: about 5 mm of the brain, 7 mm of the foot

// Numbers start one above the base: 100100000000 with index 0 gives "t_100100000001". Shorter
// numbers are padded with zeros to twelve digits; longer ones are not cut.
std::string TranslationId(long long base, std::size_t i) {
    std::string digits = std::to_string(base + static_cast<long long>(i) + 1);
    if (digits.size() < kDigits) digits.insert(0, kDigits - digits.size(), '0');
    return "t_" + digits;
}

// A label anchor on the part's face turned the given way: of the vertices within a band of
// the furthest one that way, the one nearest their middle across that way. The furthest vertex
// alone tends to sit at an edge, where a neighbouring part may cover it.
glm::vec3 Anchor(const SampleMesh& mesh, const SceneFrame& frame, const glm::vec3& toward) {
    // `toward` must have length 1, because the dot products are compared with a band in scene
    // units.
    std::vector<glm::vec3> placed;
    placed.reserve(mesh.positions.size());
    float front = -1e30f;
    for (const auto& p : mesh.positions) {
        placed.push_back(frame.Place(p));
        front = std::max(front, glm::dot(placed.back(), toward));
    }
    std::vector<glm::vec3> band;
    glm::vec3 middle(0.0f);
    for (const glm::vec3& v : placed)
        if (glm::dot(v, toward) >= front - kAnchorBand) {
            band.push_back(v);
            middle += v;
        }
    // Only a mesh without vertices gets here, and its anchor is the scene origin.
    if (band.empty()) return glm::vec3(0.0f);
    middle /= static_cast<float>(band.size());
    // Takes out the component along `toward`, so depth within the band does not count towards the
    // distance.
    const auto across = [&](const glm::vec3& v) {
        const glm::vec3 d = v - middle;
        return glm::length(d - glm::dot(d, toward) * toward);
    };
    // Picks a vertex rather than `middle` itself, which may lie off the surface; on a tie the
    // first one stays.
    glm::vec3 best = band.front();
    for (const glm::vec3& v : band)
        if (across(v) < across(best)) best = v;
    return best;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const auto& n : names)
        if (n == name) return true;
    return false;
}

// The plane through the part's centre across the scene's x axis, keeping the side below x.
PlaneCut CutThrough(const SampleMesh& mesh, const SceneFrame& frame) {
    float lo = 1e30f, hi = -1e30f;
    for (const auto& p : mesh.positions) {
        const float x = frame.Place(p).x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    PlaneCut cut;
    // The offset is minus the midpoint of the x range, not the mean of the vertices: a part from x
    // = -4 to 6 is cut at x = 1, with offset -1.
    cut.plane = {1.0f, 0.0f, 0.0f, -(lo + hi) * 0.5f};
    return cut;
}

} // namespace

std::string PartId(const std::string& prefix, const char* kind, std::size_t i) {
    // Room for seven digits and the terminator. Three is only the minimum width, so index 999
    // gives "1000".
    char number[8];
    std::snprintf(number, sizeof number, "%03zu", i + 1);
    return kind + prefix + "_" + number;
}

platform::Result<SampleComposition> BuildComposition(const SampleSource& source,
                                                     const CompositionStyle& style) {
    using R = platform::Result<SampleComposition>;
    SampleComposition out;
    out.itemId = style.itemId;
    out.titleEn = style.titleEn;
    out.titleEs = style.titleEs;
    out.descEn = style.descEn;
    out.descEs = style.descEs;
    out.zUp = style.zUp;
    out.orbitX = style.orbitX;
    out.orbitY = style.orbitY;
    // One frame for the whole source keeps the parts in their places relative to each other.
    // Meshes, anchors and cuts must all use it, or labels and cuts would miss their parts.
    const SceneFrame frame = FrameAround(source, kSceneExtent, style.zUp);
    CompositionPlan plan;
    plan.id = "ITEM#" + style.itemId + "_xml";
    plan.tissues = {style.tissue};
    plan.cameraDistance = kSceneExtent * 1.6f;
    // The half height of the view: 20 * 0.55 = 11 scene units with the default share.
    plan.orthographicSize = kSceneExtent * style.viewShare;
    plan.orbitX = style.orbitX;
    plan.orbitY = style.orbitY;
    plan.puzzleAlias = style.puzzleAlias;
    out.records.push_back(TissuePresetRecord(style.tissue, style.tissueColour, style.lightGain));
    for (std::size_t i = 0; i < source.parts.size(); ++i) {
        const SampleMesh& part = source.parts[i];
        // The three ids share the index, so the foot's first part has "E_FOOT_001", "M_FOOT_001"
        // and "t_100100000001".
        const std::string structureId = PartId(style.prefix, "E_", i);
        const std::string meshId = PartId(style.prefix, "M_", i);
        const std::string nameId = TranslationId(style.namesBase, i);
        std::string why;
        auto mesh = MeshRecord(meshId, part, frame, why);
        if (!mesh) return R::failure(why);
        out.triangles += part.indices.size() / 3;
        out.records.push_back(std::move(*mesh));
        out.records.push_back(StructureRecord(structureId, meshId, nameId, style.tissue));
        out.records.push_back(TranslationRecord(nameId, part.name, part.nameEs));
        PlacedStructure placed{structureId, std::nullopt, std::nullopt};
        // The overlay is worked out with the same gain as the tissue preset, so both suit the same
        // lighting.
        if (style.colourEachPart)
            placed.overlay =
                glm::vec4(LitColour({part.colour[0], part.colour[1], part.colour[2]}, style.lightGain), 1.0f);
        if (part.name == style.cutPart) placed.cut = CutThrough(part, frame);
        plan.structures.push_back(std::move(placed));
        if (Contains(style.labelled, part.name))
            plan.labels.push_back({"L_" + structureId, part.name, part.nameEs, structureId,
                                   Anchor(part, frame, style.anchorToward)});
    }
    // Checks the other way round, after the loop has made all the labels: a misspelt name in the
    // style would otherwise just go without its label.
    for (const auto& name : style.labelled) {
        const bool found = std::any_of(plan.labels.begin(), plan.labels.end(),
                                       [&](const SampleLabel& l) { return l.en == name; });
        if (!found) return R::failure(style.titleEn + ": no part named \"" + name + "\" to label");
    }
    // Comes last because the document is written from the finished plan.
    out.records.push_back(
        {plan.id, ATLAS_Instruction::DownloadENVIRONMENT, CompositionDocument(plan), kItemVersion});
    return R::success(std::move(out));
}

} // namespace sample
