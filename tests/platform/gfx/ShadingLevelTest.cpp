// The shading-language level the start-up compares with 30: the version text a context reports,
// as its number times 100, so that a 3.30 context (llvmpipe's least) passes.
#include "GlFixture.h"

#include "platform/gfx/GlContext.h"

#include <gtest/gtest.h>

namespace {

TEST(ShadingLevel, TheVersionTextGivesItsNumberTimes100) {
    const std::pair<const char*, int> cases[] = {
        {"3.30", 330}, {"4.60 Mesa 23.2.1", 460}, {"4.6", 460}, {"1.10", 110}, {"", 0}, {"OpenGL", 0},
        {"3.", 0},     {"12345.00", 0},
    };
    for (const auto& [text, level] : cases)
        EXPECT_EQ(platform::GlContext::parseShadingLanguageLevel(text), level) << text;
}

class GlShadingLevel : public atlas::test::GlFixture {};

TEST_F(GlShadingLevel, TheHeadlessContextReportsAtLeast330) {
    EXPECT_GE(context->shadingLanguageLevel(), 330);
}

} // namespace
