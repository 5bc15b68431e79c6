// A sample composition from a source: where its labels are anchored, and a label asked for a part
// the source does not have.
#include "SampleComposition.h"

#include <gtest/gtest.h>

#include <string>

namespace sample {
namespace {

// A part whose -x face is a 3 x 3 grid of vertices (its middle one at the origin of that face)
// and whose +x side is a single edge, in millimetres with z up.
SampleSource Wedge() {
    SampleMesh part;
    part.name = "Wedge";
    for (float y : {-1.0f, 0.0f, 1.0f})
        for (float z : {-1.0f, 0.0f, 1.0f})
            part.positions.push_back({-1.0f, y, z});
    part.positions.push_back({1.0f, -1.0f, 0.0f});
    part.positions.push_back({1.0f, 1.0f, 0.0f});
    for (std::uint32_t i = 0; i + 1 < 9; ++i)
        part.indices.insert(part.indices.end(), {i, i + 1, 9 + i % 2});
    SampleSource source;
    source.parts.push_back(part);
    return source;
}

CompositionStyle SideView() {
    CompositionStyle style;
    style.itemId = "9001";
    style.prefix = "T";
    style.tissue = "HUESO";
    style.titleEn = "Wedge";
    style.zUp = true;
    style.anchorToward = {-1.0f, 0.0f, 0.0f};
    style.labelled = {"Wedge"};
    return style;
}

std::string DocumentOf(const SampleComposition& c) {
    for (const auto& r : c.records)
        if (r.id == "ITEM#" + c.itemId + "_xml") return r.text;
    return "";
}

// The face turned to the camera carries the label, at its middle rather than at a corner, where a
// neighbouring part would cover it.
TEST(SampleComposition, ALabelSitsAtTheMiddleOfItsPartsFaceTurnedToTheViewer) {
    const auto built = BuildComposition(Wedge(), SideView());
    ASSERT_TRUE(built) << built.error;
    // The box is 2 mm across and the scene's longest side 20: the face's middle is at x = -10.
    EXPECT_NE(DocumentOf(built.value).find("<V>-10,0,0,E_T_001,0,1</V>"), std::string::npos)
        << DocumentOf(built.value);
}

TEST(SampleComposition, ALabelForAPartTheSourceLacksIsRefusedByName) {
    CompositionStyle style = SideView();
    style.labelled.push_back("Left hippocampus");
    const auto built = BuildComposition(Wedge(), style);
    ASSERT_FALSE(built);
    EXPECT_NE(built.error.find("no part named \"Left hippocampus\""), std::string::npos) << built.error;
}

} // namespace
} // namespace sample
