#pragma once
// The content records of the sample, each as the reply text the cache stores for its request:
// meshes, structures, translations and the tissue preset.
#include "SampleMesh.h"
#include "net/AtlasInstruction.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace sample {

struct ContentRecord {
    std::string id;
    KES::ENLACER_lib::ATLAS_Instruction instruction;
    std::string text;
    // The browser asks for an item's composition and picture with the item's version as the
    // data hash; the cache serves only a record stored with the same one.
    std::string dataHash;
};

// From a source's millimetres to the atlas's scene: centred on the source's box, scaled so the
// longest side is `extent`, and mirrored once (the atlas's frame is left-handed, which also turns
// a counter-clockwise triangle into the clockwise one the atlas expects): z turned, or, for a
// source whose z axis points up (a brain volume), y and z swapped so that up is the scene's y.
struct SceneFrame {
    glm::vec3 centre{0.0f};
    float scale = 1;
    bool zUp = false;
    glm::vec3 Place(const std::array<float, 3>& p) const;
};
SceneFrame FrameAround(const SampleSource& source, float extent, bool zUp);

// The mesh record; nullopt (with the reason) when the surface does not fit the mesh format.
std::optional<ContentRecord> MeshRecord(const std::string& id, const SampleMesh& mesh,
                                        const SceneFrame& frame, std::string& why);
ContentRecord StructureRecord(const std::string& id, const std::string& meshId,
                              const std::string& translationId, const std::string& tissue);
// English and, where given, Spanish (and the Latin field, which falls back to English).
ContentRecord TranslationRecord(const std::string& id, const std::string& en, const std::string& es);
// The atlas's default light rig (five fill lights, the main light, the scene's light and the
// ambient) gives a surface turned to the camera more than its colour: about 1.9 to 3.7 times
// from above and in front, 1.3 to 3.4 times from the side. A colour meant to be seen lit is
// written divided by the gain of the view it is first seen in, or most of the surface clips to
// white.
glm::vec3 LitColour(const glm::vec3& seen, float gain);

// The preset of a tissue under "HIST#" + tissue + "#0", written by the preset's own writer: a
// surface that looks `seen` when lit with `gain`, with a small tight highlight (each of the rig's
// lights adds its own, so a broad one veils the whole surface).
ContentRecord TissuePresetRecord(const std::string& tissue, const glm::vec3& seen, float gain);

} // namespace sample
