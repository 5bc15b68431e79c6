/*
 * Turns the argument into a point count, sends that many random points through the hull code and
 * passes the result to both area and print, leaving the log to be judged by eye, as nothing is
 * compared with an expected value.
 */
#include "annotation/HullSelfTest.h"

#include "core/NumberText.h"
#include "platform/base/Log.h"

#include <cmath>

namespace KES::SHAPES_lib {

namespace {

// The point count of the one argument; none for anything but a whole number above 0.
int32_t PointCount(const std::vector<std::string>& args) {
    if (args.size() != 1) return 0;
    const auto n = NumberText::ParseInt(args[0]);
    return n && n.value > 0 ? n.value : 0;
}

} // namespace

void TestCH::Main(const std::vector<std::string>& args) {
    const int32_t n = PointCount(args);
    if (n == 0) {
        platform::Log::message("Usage: TestCH <pointcount>\n");
        return;
    }
    std::vector<Point> pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        pts.push_back(Point::Random(500, 500));
    const auto hull = Convexhull::convexhull(pts);
    platform::Log::message("Area is " + NumberText::General(static_cast<float>(area(hull))));
    print(hull);
}

// The modulo joins the last vertex to the first. A square of side 2 gives four doubled areas of 2,
// so 8 / 2 = 4; the absolute value makes the vertex direction irrelevant.
double TestCH::area(const std::vector<Point>& pts) {
    if (pts.empty()) return 0;
    const Point c = centroid(pts);
    float sum = 0;
    for (std::size_t i = 0; i < pts.size(); ++i)
        sum += static_cast<float>(Point::Area2(c, pts[i], pts[(i + 1) % pts.size()]));
    return std::fabs(sum / 2);
}

// The mean of the vertices, not of the enclosed surface. Returning early on an empty list avoids
// dividing by zero.
Point TestCH::centroid(const std::vector<Point>& pts) {
    if (pts.empty()) return {};
    double x = 0, y = 0;
    for (const auto& p : pts) {
        x += p.x;
        y += p.y;
    }
    const auto n = static_cast<double>(pts.size());
    return {x / n, y / n};
}

void TestCH::print(const std::vector<Point>& pts) {
    for (const auto& p : pts)
        platform::Log::message(p.ToString());
}

} // namespace KES::SHAPES_lib
