#pragma once
// One sample composition from a source read whole: its content records (meshes, structures,
// names, the tissue preset, the composition document) and the card that opens it.
#include "CompositionDocument.h"
#include "ContentRecords.h"
#include "SampleMesh.h"

#include "platform/base/Result.h"

#include <string>
#include <vector>

namespace sample {

struct CompositionStyle {
    std::string itemId;                         // the browser item: "lex=" + itemId opens it
    std::string prefix;                         // of the structure and mesh ids
    long long namesBase = 0;                    // translation ids are "t_" + twelve digits from here on
    std::string tissue;                         // the tissue preset of every structure
    glm::vec3 tissueColour{0.9f, 0.87f, 0.78f}; // as a lit surface shows it
    bool colourEachPart = false;                // an overlay in each part's own colour
    bool zUp = false;                           // the source's z axis points up
    // The opening view: the camera's turn about the vertical (0 looks along the scene's +z) and
    // its height, in degrees, and the half height of the view as a share of the longest side.
    int orbitX = 20, orbitY = 20;
    float viewShare = 0.55f;
    // How much the atlas's lights brighten a surface in that view: colours are written divided
    // by it (a little above the middle of its range, so only the brightest faces reach white).
    float lightGain = 3.4f;
    glm::vec3 anchorToward{0.0f, 1.0f, 0.0f}; // a unit vector: a label sits on its part's face that way
    std::vector<std::string> labelled;        // names of the parts that get a label (all must exist)
    std::string cutPart;                      // the part that is saved with a plane cut, or empty
    std::string puzzleAlias;                  // its puzzle page is "lpa=" + alias; none when empty
    std::string titleEn, titleEs;
    std::string descEn, descEs;
};

// The version of every sample item: the data hash of its composition and picture records.
inline constexpr const char* kItemVersion = "1";

struct SampleComposition {
    std::string itemId;
    std::string titleEn, titleEs, descEn, descEs;
    std::vector<ContentRecord> records;
    std::size_t triangles = 0;
    bool zUp = false;
    int orbitX = 20, orbitY = 20; // the opening view's turn, as in CompositionStyle
    // The card's picture: "self" is the item's own ("ITEM#" + id + "_img"), "pimg:" a built-in one.
    std::string cardPicture = "self";
};

inline constexpr float kSceneExtent = 20; // the longest side of a sample in scene units

// kind + prefix + "_" + the part's number from 001: "E_FOOT_001".
std::string PartId(const std::string& prefix, const char* kind, std::size_t i);

// Fails, naming the part, when a part does not fit the mesh format or a labelled name is no part.
platform::Result<SampleComposition> BuildComposition(const SampleSource& source,
                                                     const CompositionStyle& style);

} // namespace sample
