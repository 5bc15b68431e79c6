#pragma once
// The principal axes of a point cloud: the eigenvectors of its covariance, longest spread first.
#include <array>
#include <vector>

namespace sample {

using Vec3 = std::array<double, 3>;

struct PrincipalAxes {
    Vec3 centre{};
    std::array<Vec3, 3> axes{};     // unit vectors, axes[0] along the largest spread
    std::array<double, 3> spread{}; // the variances along them, descending
};

PrincipalAxes ComputePrincipalAxes(const std::vector<std::array<float, 3>>& points);

double Dot(const Vec3& a, const Vec3& b);

} // namespace sample
