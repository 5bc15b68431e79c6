/*
 * Checks the plane geometry behind the shapes: point order and signed area, sorting, the linked
 * ring of points, and the convex hull. Most results are turned into one string of points, so a
 * single comparison covers both the points and their order. The sign convention of the area,
 * positive for counter-clockwise with y up, is fixed first and then used to prove that a hull is
 * convex.
 */
#include "annotation/SHAPES_lib.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using namespace KES::SHAPES_lib;

// Joins the points without a separator, so two points read "(1, 1)(1, 2)" and an empty list gives
// an empty string.
std::string Text(const std::vector<Point>& pts) {
    std::string s;
    for (const auto& p : pts)
        s += p.ToString();
    return s;
}

TEST(Shapes, PointsOrderByXThenY) {
    EXPECT_TRUE(Point(1, 5).Less(Point(2, 0)));
    EXPECT_TRUE(Point(1, 0).Less(Point(1, 5)));
    EXPECT_FALSE(Point(1, 5).Less(Point(1, 5)));
    // The result is twice the signed area: this triangle covers 0.5 and gives 1.0, and swapping
    // two corners flips the sign.
    EXPECT_DOUBLE_EQ(Point::Area2({0, 0}, {1, 0}, {0, 1}), 1.0); // counter-clockwise, y up
    EXPECT_DOUBLE_EQ(Point::Area2({0, 0}, {0, 1}, {1, 0}), -1.0);
    EXPECT_EQ(Point(0.5, -2).ToString(), "(0.5, -2)");
    for (int i = 0; i < 200; ++i) {
        const Point p = Point::Random(3, 2);
        // Random points lie on whole numbers with the upper limits left out: x is 0, 1 or 2 and y
        // is 0 or 1.
        ASSERT_TRUE(p.x >= 0 && p.x < 3 && p.y >= 0 && p.y < 2 && p.x == static_cast<int>(p.x));
    }

    std::vector<Point> pts{{3, 1}, {1, 2}, {2, 0}, {1, 1}, {3, 0}, {2, 0}};
    Polysort::Quicksort(pts);
    EXPECT_EQ(Text(pts), "(1, 1)(1, 2)(2, 0)(2, 0)(3, 0)(3, 1)");
}

TEST(Shapes, RingsAppendPrependAndDelete) {
    // A deque, because the ring links nodes by pointer and emplace_back leaves the existing
    // elements of a deque where they are. A vector would move them as it grows.
    std::deque<CDLL> nodes;
    auto make = [&](double x) { return &nodes.emplace_back(Point(x, 0)); };
    CDLL* a = make(1);
    EXPECT_EQ(a->Next(), a);
    EXPECT_EQ(a->Size(), 1);
    // Append returns the node it put in, so the chain builds 1, 2, 3. Prepend then places 0 before
    // the first node, which in a ring is also the end, hence 1, 2, 3, 0.
    a->Append(make(2))->Append(make(3));
    a->Prepend(make(0));
    std::vector<Point> out(4);
    a->CopyInto(out, 0);
    EXPECT_EQ(Text(out), "(1, 0)(2, 0)(3, 0)(0, 0)");
    CDLL* two = a->Next();
    // The removed node is closed into a ring of its own, so its size is 1 and not 0.
    two->Delete();
    EXPECT_EQ(a->Size(), 3);
    EXPECT_EQ(two->Size(), 1);
    EXPECT_EQ(a->Next()->val.x, 3);
}

// Start and direction of the hull are fixed too: it runs clockwise with y up. Repeated and
// collinear points are dropped, and with only two distinct points the smaller comes first.
TEST(Shapes, ConvexHulls) {
    struct Case {
        const char* name;
        std::vector<Point> input;
        std::string hull;
    } cases[] = {
        {"empty", {}, ""},
        {"square and centre: largest x first (largest y among equals), then the upper chain",
         {{0, 0}, {2, 2}, {1, 1}, {0, 2}, {2, 0}},
         "(2, 2)(2, 0)(0, 0)(0, 2)"},
        {"three collinear points: the two ends", {{0, 0}, {2, 2}, {1, 1}}, "(2, 2)(0, 0)"},
        {"coincident points: the one point", {{4, 4}, {4, 4}, {4, 4}}, "(4, 4)"},
        {"two distinct points among repeats", {{1, 0}, {1, 0}, {3, 0}}, "(1, 0)(3, 0)"},
        {"a triangle with an inner point", {{0, 0}, {4, 0}, {2, 3}, {2, 1}}, "(4, 0)(0, 0)(2, 3)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(Convexhull::convexhull(c.input)), c.hull);
    }
}

TEST(Shapes, TheSixteenStampsOfOnePointAreAConvexSixteenGon) {
    const double d[16][2] = {{0.7, 0.7},   {0.7, -0.7},   {-0.7, 0.7},   {-0.7, -0.7},
                             {0, 1},       {1, 0},        {0, -1},       {-1, 0},
                             {0.37, 0.92}, {0.37, -0.92}, {-0.37, 0.92}, {-0.37, -0.92},
                             {0.92, 0.37}, {0.92, -0.37}, {-0.92, 0.37}, {-0.92, -0.37}};
    // The offsets are scaled by 10 around (100, 50), so (0.7, 0.7) becomes (107, 57). They are not
    // listed in ring order; the hull has to find it.
    std::vector<Point> stamps;
    for (const auto& v : d)
        stamps.emplace_back(100 + 10 * v[0], 50 + 10 * v[1]);
    const auto hull = Convexhull::convexhull(stamps);
    ASSERT_EQ(hull.size(), 16u);
    // The indices wrap, so the last triple is corners 15, 0 and 1. The strict sign also rules out
    // three corners in a line.
    for (std::size_t i = 0; i < hull.size(); ++i) // every turn the same way: convex
        EXPECT_LT(Point::Area2(hull[i], hull[(i + 1) % 16], hull[(i + 2) % 16]), 0) << i;
}

} // namespace
