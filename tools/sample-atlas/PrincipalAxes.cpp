/*
 * Averages a point cloud to its centre, builds the 3x3 covariance of the offsets from it and
 * diagonalises that with JacobiEigen. The eigenpairs come back unordered, so ComputePrincipalAxes
 * sorts them by variance before filling the result. An axis has no preferred sign: a vector and
 * its negative are equally valid, so callers must not read a direction into it.
 */
#include "PrincipalAxes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sample {
namespace {

using Mat3 = std::array<Vec3, 3>;

// Cyclic Jacobi rotations: for a 3x3 symmetric matrix a handful of sweeps reach float precision.
void JacobiEigen(Mat3 a, std::array<double, 3>& values, Mat3& vectors) {
    vectors = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; // columns are the eigenvectors
    for (int sweep = 0; sweep < 50; ++sweep) {
        // The matrix stays symmetric, so the three entries above the diagonal tell how far it is
        // from diagonal.
        double off = std::abs(a[0][1]) + std::abs(a[0][2]) + std::abs(a[1][2]);
        if (off < 1e-15) break;
        for (std::size_t p = 0; p < 2; ++p) {
            for (std::size_t q = p + 1; q < 3; ++q) {
                // An entry this small is already zero in effect, and theta below divides by it.
                if (std::abs(a[p][q]) < 1e-300) continue;
                // The rotation is chosen to zero a[p][q]. With a[p][p] = a[q][q] = 2 and a[p][q] =
                // 1, theta is 0, t is 1 and c = s = 0.707, which leaves 1 and 3 on the diagonal.
                double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                double t = (theta >= 0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1));
                double c = 1 / std::sqrt(t * t + 1);
                double s = t * c;
                for (std::size_t k = 0; k < 3; ++k) { // a = a * J
                    double akp = a[k][p];
                    double akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (std::size_t k = 0; k < 3; ++k) { // a = J^T * a
                    double apk = a[p][k];
                    double aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                // The same rotation gathers in `vectors`, so column k stays paired with a[k][k].
                for (std::size_t k = 0; k < 3; ++k) {
                    double vkp = vectors[k][p];
                    double vkq = vectors[k][q];
                    vectors[k][p] = c * vkp - s * vkq;
                    vectors[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
    values = {a[0][0], a[1][1], a[2][2]};
}

} // namespace

double Dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

PrincipalAxes ComputePrincipalAxes(const std::vector<std::array<float, 3>>& points) {
    PrincipalAxes result;
    // An empty cloud gives all zeros, so its axes are not unit vectors.
    if (points.empty()) return result;
    for (const auto& p : points)
        for (std::size_t k = 0; k < 3; ++k)
            result.centre[k] += p[k];
    for (double& c : result.centre)
        c /= static_cast<double>(points.size());
    Mat3 cov{};
    for (const auto& p : points) {
        Vec3 d{p[0] - result.centre[0], p[1] - result.centre[1], p[2] - result.centre[2]};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                cov[i][j] += d[i] * d[j];
    }
    // Divides by n, not n - 1: x values 0 and 2 have variance 1.
    for (auto& row : cov)
        for (double& v : row)
            v /= static_cast<double>(points.size());
    std::array<double, 3> values{};
    Mat3 vectors{};
    JacobiEigen(cov, values, vectors);
    // Sorts indices rather than values, so each variance keeps its own eigenvector column.
    std::array<std::size_t, 3> order{0, 1, 2};
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
    for (std::size_t i = 0; i < 3; ++i) {
        result.spread[i] = values[order[i]];
        result.axes[i] = {vectors[0][order[i]], vectors[1][order[i]], vectors[2][order[i]]};
    }
    return result;
}

} // namespace sample
