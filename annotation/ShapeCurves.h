#pragma once
// Curve evaluators of the shape library: a Bezier curve over all its control points and a
// uniform Catmull-Rom spline. Nothing in the atlas draws with them yet.
#include "annotation/SHAPES_lib.h"
#include "platform/base/Result.h"

#include <array>
#include <cstdint>
#include <vector>

namespace KES::SHAPES_lib {

class BezierCurve {
  public:
    // n! for n = 0 to 32 in single precision, filled on first use.
    static const std::array<float, 33>& FactorialLookup();

    // Fails below 0 ("n is less than 0") and above 32 ("n is greater than 32").
    static platform::Result<float> factorial(int32_t n);
    // n! / (i! (n - i)!); the factorial's failures pass through.
    static platform::Result<float> Ni(int32_t n, int32_t i);
    // Ni(n, i) t^i (1 - t)^(n - i), with 0^0 read as 1 at both ends.
    static platform::Result<float> Bernstein(int32_t n, int32_t i, float t);
    // `cpts` points of the curve through the control points b (x0, y0, x1, y1, ...) at evenly
    // spaced parameters, as x, y pairs; none for 0 points. More than 33 control points fail.
    static platform::Result<std::vector<float>> Bezier2D(const std::vector<float>& b, int32_t cpts);

  private:
    static std::array<float, 33> CreateFactorialTable();
};

class CatmullRomSpline {
  public:
    // `pointsPerSegment` points of each segment, then the end of the last segment. Fewer than 4
    // points fail.
    static platform::Result<std::vector<Point>> Generate(const std::vector<Point>& points,
                                                         int32_t pointsPerSegment);
    // The point at t of the segment from p1 (t = 0) to p2 (t = 1).
    static Point PointOnCurve(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float t);
};

} // namespace KES::SHAPES_lib
