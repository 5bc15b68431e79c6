/*
 * Checks which number and name pairs the layer table accepts, what its lookups give for unknown
 * names and numbers, and that the table goes with the current scene, so a reset leaves Default and
 * drops the names a test defined.
 */
#include "platform/physics/Layers.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "support/platform/FreshPlatform.h"

using namespace platform;

namespace {

using LayerTable = atlas::test::FreshPlatform;

TEST_F(LayerTable, NamesNumbersAndMasks) {
    Layers& layers = Layers::current();
    LogCapture log;
    const struct {
        int number;
        const char* name;
        bool defined;
    } cases[] = {
        {9, "BODY", true},   {9, "BODY", true},  {10, "BODY", false}, {9, "OTHER", false}, {0, "X", false},
        {32, "HIGH", false}, {-1, "LOW", false}, {11, "", false},     {31, "LAST", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layers.define(c.number, c.name), c.defined) << c.number << " " << c.name;
    // Six rows are refused: a second number for BODY, a second name for 9, a new name for 0, 32
    // and -1 out of range, and an empty name.
    EXPECT_EQ(log.count(LogLevel::Error, "Layers: cannot name layer"), 6);
    EXPECT_EQ(layers.number("Default"), 0);
    EXPECT_EQ(layers.number("BODY"), 9);
    EXPECT_EQ(layers.number("NOPE"), -1);
    EXPECT_EQ(layers.number(""), -1);
    EXPECT_EQ(layers.name(31), "LAST");
    EXPECT_EQ(layers.name(10), "");
    EXPECT_EQ(layers.name(40), "");
    EXPECT_EQ(layers.mask("BODY"), 1u << 9);
    EXPECT_EQ(layers.mask("LAST"), 1u << 31);
    EXPECT_EQ(layers.mask("NOPE"), 0u);
    EXPECT_EQ(layers.mask({"Default", "BODY", "NOPE"}), (1u << 9) | 1u);
    // The number wraps at 32: 33 gives bit 1, which is 2.
    EXPECT_EQ(Layers::bit(33), 2u);
}

TEST_F(LayerTable, KeptWithTheScene) {
    Layers::current().define(9, "BODY");
    EXPECT_EQ(Layers::of(Scene::current()).number("BODY"), 9);
    Scene::reset();
    EXPECT_EQ(Layers::current().number("BODY"), -1);
    EXPECT_EQ(Layers::current().number("Default"), 0);
}

} // namespace
