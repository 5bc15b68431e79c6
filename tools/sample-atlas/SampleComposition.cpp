#include "SampleComposition.h"

#include <cstdio>

namespace sample {
namespace {

using KES::ENLACER_lib::ATLAS_Instruction;

constexpr float kSceneExtent = 20; // the longest side of a sample in scene units
constexpr std::size_t kDigits = 12;

std::string PartId(const std::string& prefix, const char* kind, std::size_t i) {
    char number[8];
    std::snprintf(number, sizeof number, "%03zu", i + 1);
    return kind + prefix + "_" + number;
}

std::string TranslationId(long long base, std::size_t i) {
    std::string digits = std::to_string(base + static_cast<long long>(i) + 1);
    if (digits.size() < kDigits) digits.insert(0, kDigits - digits.size(), '0');
    return "t_" + digits;
}

// The vertex furthest up (then nearest the viewer): a label anchor that is on the surface and
// in view from the composition's camera.
glm::vec3 Anchor(const SampleMesh& mesh, const SceneFrame& frame) {
    glm::vec3 best(0.0f);
    bool first = true;
    for (const auto& p : mesh.positions) {
        const glm::vec3 v = frame.Place(p);
        if (first || v.y > best.y) best = v;
        first = false;
    }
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
    cut.plane = {1.0f, 0.0f, 0.0f, -(lo + hi) * 0.5f};
    return cut;
}

} // namespace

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
    const SceneFrame frame = FrameAround(source, kSceneExtent, style.zUp);
    CompositionPlan plan;
    plan.id = "ITEM#" + style.itemId + "_xml";
    plan.tissues = {style.tissue};
    plan.cameraDistance = kSceneExtent * 1.6f;
    plan.orthographicSize = kSceneExtent * 0.55f;
    plan.orbitX = style.orbitX;
    out.records.push_back(TissuePresetRecord(style.tissue, style.tissueColour));
    for (std::size_t i = 0; i < source.parts.size(); ++i) {
        const SampleMesh& part = source.parts[i];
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
        if (style.colourEachPart)
            placed.overlay = glm::vec4(part.colour[0], part.colour[1], part.colour[2], 1.0f);
        if (part.name == style.cutPart) placed.cut = CutThrough(part, frame);
        plan.structures.push_back(std::move(placed));
        if (Contains(style.labelled, part.name))
            plan.labels.push_back(
                {"L_" + structureId, part.name, part.nameEs, structureId, Anchor(part, frame)});
    }
    out.records.push_back(
        {plan.id, ATLAS_Instruction::DownloadENVIRONMENT, CompositionDocument(plan), kItemVersion});
    return R::success(std::move(out));
}

} // namespace sample
