/*
 * Evaluates points on a Bezier curve and on a Catmull-Rom spline. Bezier2D steps the parameter
 * from 0 to 1 and sums the control points weighted by Bernstein, whose coefficient comes through
 * Ni from the factorial table; a failure there is passed back up to the caller. Generate does not
 * use that path: it slides a window of four points along its input and has PointOnCurve evaluate
 * each window.
 */
#include "annotation/ShapeCurves.h"

#include <cmath>

namespace KES::SHAPES_lib {

// 32! is about 2.6e35, still inside the range of a float; from 14! on the entries are rounded.
std::array<float, 33> BezierCurve::CreateFactorialTable() {
    std::array<float, 33> table{};
    float f = 1;
    table[0] = 1;
    for (std::size_t n = 1; n < table.size(); ++n) {
        f *= static_cast<float>(n);
        table[n] = f;
    }
    return table;
}

const std::array<float, 33>& BezierCurve::FactorialLookup() {
    static const std::array<float, 33> table = CreateFactorialTable();
    return table;
}

platform::Result<float> BezierCurve::factorial(int32_t n) {
    if (n < 0) return platform::Result<float>::failure("n is less than 0");
    if (n > 32) return platform::Result<float>::failure("n is greater than 32");
    return platform::Result<float>::success(FactorialLookup()[static_cast<std::size_t>(n)]);
}

platform::Result<float> BezierCurve::Ni(int32_t n, int32_t i) {
    const auto a = factorial(n);
    const auto b = factorial(i);
    // An i above n makes this argument negative, so Ni fails with the text for a negative n.
    const auto c = factorial(n - i);
    for (const auto* r : {&a, &b, &c})
        if (!r->ok()) return *r;
    return platform::Result<float>::success(a.value / (b.value * c.value));
}

platform::Result<float> BezierCurve::Bernstein(int32_t n, int32_t i, float t) {
    const auto ni = Ni(n, i);
    if (!ni) return ni;
    const float ti = (t == 0 && i == 0) ? 1.0f : std::pow(t, static_cast<float>(i));
    const float tni = (n == i && t == 1) ? 1.0f : std::pow(1 - t, static_cast<float>(n - i));
    return platform::Result<float>::success(ni.value * ti * tni);
}

platform::Result<std::vector<float>> BezierCurve::Bezier2D(const std::vector<float>& b, int32_t cpts) {
    using R = platform::Result<std::vector<float>>;
    std::vector<float> p;
    if (cpts <= 0) return R::success(p);
    p.assign(static_cast<std::size_t>(cpts) * 2, 0.0f);
    const int32_t npts = static_cast<int32_t>(b.size() / 2);
    // One point alone would divide by zero here; with step 0 it lies at t = 0, on the first
    // control point.
    const float step = cpts > 1 ? 1.0f / static_cast<float>(cpts - 1) : 0.0f;
    float t = 0;
    for (std::size_t k = 0; k < p.size(); k += 2) {
        // Repeated addition of step can miss 1 by rounding, so a t within 5e-6 of 1, or past it,
        // becomes exactly 1.
        if (1 - t < 5e-6f) t = 1;
        for (int32_t j = 0; j < npts; ++j) {
            const auto basis = Bernstein(npts - 1, j, t);
            if (!basis) return R::failure(basis.error);
            p[k] += basis.value * b[static_cast<std::size_t>(2 * j)];
            p[k + 1] += basis.value * b[static_cast<std::size_t>(2 * j + 1)];
        }
        t += step;
    }
    return R::success(std::move(p));
}

platform::Result<std::vector<Point>> CatmullRomSpline::Generate(const std::vector<Point>& points,
                                                                int32_t pointsPerSegment) {
    using R = platform::Result<std::vector<Point>>;
    if (points.size() < 4)
        return R::failure("CatmullRomSpline requires at least 4 points (argument: points)");
    std::vector<Point> out;
    for (std::size_t i = 0; i + 3 < points.size(); ++i)
        for (int32_t j = 0; j < pointsPerSegment; ++j)
            out.push_back(PointOnCurve(points[i], points[i + 1], points[i + 2], points[i + 3],
                                       static_cast<float>(j) / static_cast<float>(pointsPerSegment)));
    // j stops short of pointsPerSegment, so the last segment's end is added here: 5 points at 10
    // per segment give 2 * 10 + 1 = 21.
    out.push_back(points[points.size() - 2]);
    return R::success(std::move(out));
}

Point CatmullRomSpline::PointOnCurve(const Point& p0, const Point& p1, const Point& p2, const Point& p3,
                                     float t) {
    const double t2 = static_cast<double>(t) * t;
    const double t3 = t2 * t;
    auto at = [&](double a, double b, double c, double d) {
        // This reduces to b at t = 0 and to c at t = 1, and the slope at b is (c - a) / 2, so
        // neighbouring segments join without a kink.
        return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {at(p0.x, p1.x, p2.x, p3.x), at(p0.y, p1.y, p2.y, p3.y)};
}

} // namespace KES::SHAPES_lib
