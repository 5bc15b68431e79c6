// Curve helpers: the Bernstein basis at its ends, a Bezier through three control points, the
// Catmull-Rom spline's point count and end, the factorial's range, and the hull self-test.
#include "annotation/ShapeCurves.h"
#include "annotation/HullSelfTest.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace KES::SHAPES_lib;

// At t = 0 and t = 1 one factor is zero to the power of zero, which has to count as 1. In between,
// the value is the usual product: 3 * 0.5 * 0.25 = 0.375.
TEST(ShapeCurves, BernsteinAtBothEndsAndABezierThroughThreeControlPoints) {
    EXPECT_FLOAT_EQ(BezierCurve::Bernstein(3, 0, 0).value, 1.0f);
    EXPECT_FLOAT_EQ(BezierCurve::Bernstein(3, 3, 1).value, 1.0f);
    EXPECT_FLOAT_EQ(BezierCurve::Bernstein(3, 1, 0.5f).value, 0.375f);
    // Points go in and come out as flat x, y pairs; the second argument is the number of curve
    // points wanted. The middle one, at t = 0.5, is 0.25 * (0, 0) + 0.5 * (1, 2) + 0.25 * (2, 0) =
    // (1, 1).
    const auto p = BezierCurve::Bezier2D({0, 0, 1, 2, 2, 0}, 3);
    ASSERT_TRUE(p) << p.error;
    const std::vector<float> want = {0, 0, 1, 1, 2, 0};
    ASSERT_EQ(p.value.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(p.value[i], want[i], 1e-6f) << i;
    EXPECT_TRUE(BezierCurve::Bezier2D({0, 0, 1, 2}, 0).value.empty());
    // 34 control points make a curve of degree 33, one more than the factorials reach.
    EXPECT_EQ(BezierCurve::Bezier2D(std::vector<float>(2 * 34, 1.0f), 2).error, "n is greater than 32");
}

TEST(ShapeCurves, TheFactorialTableHoldsZeroToThirtyTwo) {
    struct Case {
        int n;
        const char* error;
    } cases[] = {{0, ""}, {5, ""}, {32, ""}, {-1, "n is less than 0"}, {33, "n is greater than 32"}};
    for (const auto& c : cases) {
        const auto f = BezierCurve::factorial(c.n);
        EXPECT_EQ(f.error, c.error) << c.n;
    }
    EXPECT_EQ(BezierCurve::factorial(5).value, 120.0f);
    // 32! is about 2.6e35, within a float's range but not exact in it, so the expected value is
    // multiplied up in floats too.
    float f32 = 1;
    for (int i = 2; i <= 32; ++i)
        f32 *= static_cast<float>(i);
    EXPECT_EQ(BezierCurve::factorial(32).value, f32);
}

// The curve covers only the stretch between the two middle points; the outer two just shape it.
// Ten steps give eleven points, as both ends are included.
TEST(ShapeCurves, ASplineOfFourPointsGivesItsSegmentAndEndsAtTheThirdPoint) {
    const std::vector<Point> pts = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    const auto s = CatmullRomSpline::Generate(pts, 10);
    ASSERT_TRUE(s) << s.error;
    ASSERT_EQ(s.value.size(), 11u);
    EXPECT_TRUE(s.value.front().Equals(pts[1]));
    EXPECT_TRUE(s.value.back().Equals(pts[2]));
    EXPECT_EQ(CatmullRomSpline::Generate({{0, 0}, {1, 1}, {2, 0}}, 10).error,
              "CatmullRomSpline requires at least 4 points (argument: points)");
}

// Each bad argument list must give the usage line and nothing else, so the self-test must not
// start on a partly readable number such as "2.5".
TEST(ShapeCurves, TheHullSelfTestRunsOnlyOnAWholeCountAboveZero) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"10", "2"}, {"ten"}, {"0"}, {"-3"}, {"2.5"}}) {
        platform::LogCapture log;
        TestCH::Main(args);
        ASSERT_EQ(log.lines().size(), 1u) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(log.lines()[0].text, "Usage: TestCH <pointcount>\n");
    }
    platform::LogCapture log;
    TestCH::Main({"50"});
    ASSERT_GE(log.lines().size(), 4u);
    // rfind with start 0 can match only at the front, so this tests for a prefix.
    EXPECT_EQ(log.lines()[0].text.rfind("Area is ", 0), 0u);
    EXPECT_EQ(log.lines()[1].text.front(), '(');
    // A 10 x 10 square from its centroid.
    EXPECT_NEAR(TestCH::area({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 100.0, 1e-9);
}

} // namespace
