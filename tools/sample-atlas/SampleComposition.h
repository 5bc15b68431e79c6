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
    std::string itemId;      // the browser item: "lex=" + itemId opens it
    std::string prefix;      // of the structure and mesh ids
    long long namesBase = 0; // translation ids are "t_" + twelve digits from here on
    std::string tissue;      // the tissue preset of every structure
    glm::vec4 tissueColour{0.9f, 0.87f, 0.78f, 1.0f};
    bool colourEachPart = false;       // an overlay in each part's own colour
    bool zUp = false;                  // the source's z axis points up
    int orbitX = 20;                   // the camera's turn about the vertical, degrees
    std::vector<std::string> labelled; // names of the parts that get a label
    std::string cutPart;               // the part that is saved with a plane cut, or empty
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
};

// Fails, naming the part, when a part does not fit the mesh format.
platform::Result<SampleComposition> BuildComposition(const SampleSource& source,
                                                     const CompositionStyle& style);

} // namespace sample
