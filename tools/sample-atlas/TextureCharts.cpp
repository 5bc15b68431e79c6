#include "TextureCharts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace sample {
namespace {

// Six directions: +x, -x, +y, -y, +z, -z.
int Direction(const glm::vec3& n) {
    const glm::vec3 a = glm::abs(n);
    const int axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
    return axis * 2 + (n[axis] < 0 ? 1 : 0);
}

class Charts {
  public:
    explicit Charts(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    std::size_t find(std::size_t i) {
        while (parent_[i] != i)
            i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b) { parent_[find(a)] = find(b); }

  private:
    std::vector<std::size_t> parent_;
};

// Each triangle's chart: triangles sharing an edge and facing the same direction are one chart.
std::vector<std::size_t> ChartOfTriangle(const platform::Mesh& m, const std::vector<int>& direction) {
    const std::size_t triangles = m.indices.size() / 3;
    Charts charts(triangles);
    std::unordered_map<std::uint64_t, std::size_t> firstOfEdge;
    for (std::size_t t = 0; t < triangles; ++t)
        for (std::size_t e = 0; e < 3; ++e) {
            const std::uint64_t a = m.indices[t * 3 + e], b = m.indices[t * 3 + (e + 1) % 3];
            const std::uint64_t key = std::min(a, b) << 32 | std::max(a, b);
            auto [it, added] = firstOfEdge.try_emplace(key, t);
            if (!added && direction[it->second] == direction[t]) charts.join(it->second, t);
        }
    std::vector<std::size_t> chart(triangles);
    std::unordered_map<std::size_t, std::size_t> number;
    for (std::size_t t = 0; t < triangles; ++t)
        chart[t] = number.try_emplace(charts.find(t), number.size()).first->second;
    return chart;
}

struct Rect {
    glm::vec2 lo{1e30f}, hi{-1e30f}, at{0.0f};
    glm::vec2 size() const { return hi - lo; }
};

// Shelves, tallest chart first, in a square of side `side`; false when they do not fit.
bool Pack(std::vector<Rect>& rects, const std::vector<std::size_t>& order, float side, float gap) {
    float x = gap, y = gap, shelf = 0;
    for (std::size_t i : order) {
        const glm::vec2 s = rects[i].size();
        if (x + s.x + gap > side) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        if (x + s.x + gap > side || y + s.y + gap > side) return false;
        rects[i].at = {x, y};
        x += s.x + gap;
        shelf = std::max(shelf, s.y);
    }
    return true;
}

glm::vec3 Axis(int direction) {
    glm::vec3 a(0.0f);
    a[direction / 2] = direction % 2 == 1 ? -1.0f : 1.0f;
    return a;
}

// A folded surface (a brain's gyri) breaks into many charts of a few triangles, each one more
// seam of split vertices: a triangle of a small chart joins the larger chart across one of its
// edges when it faces that chart's direction well enough to be laid flat with it.
void MergeSmallCharts(const platform::Mesh& m, const std::vector<glm::vec3>& normal,
                      std::vector<int>& direction, std::vector<std::size_t>& chart) {
    constexpr std::size_t kSmall = 16;
    constexpr float kFacing = 0.2f;
    const std::size_t triangles = chart.size();
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byEdge;
    for (std::size_t t = 0; t < triangles; ++t)
        for (std::size_t e = 0; e < 3; ++e) {
            const std::uint64_t a = m.indices[t * 3 + e], b = m.indices[t * 3 + (e + 1) % 3];
            byEdge[std::min(a, b) << 32 | std::max(a, b)].push_back(t);
        }
    for (int round = 0; round < 8; ++round) {
        std::unordered_map<std::size_t, std::size_t> size;
        for (std::size_t c : chart)
            ++size[c];
        bool moved = false;
        for (std::size_t t = 0; t < triangles; ++t) {
            if (size[chart[t]] >= kSmall) continue;
            for (std::size_t e = 0; e < 3; ++e) {
                const std::uint64_t a = m.indices[t * 3 + e], b = m.indices[t * 3 + (e + 1) % 3];
                bool joined = false;
                for (std::size_t u : byEdge[std::min(a, b) << 32 | std::max(a, b)]) {
                    if (chart[u] == chart[t] || size[chart[u]] < kSmall) continue;
                    if (glm::dot(normal[t], Axis(direction[u])) < kFacing) continue;
                    --size[chart[t]];
                    ++size[chart[u]];
                    chart[t] = chart[u];
                    direction[t] = direction[u];
                    joined = moved = true;
                    break;
                }
                if (joined) break;
            }
        }
        if (!moved) break;
    }
    // Chart numbers from 0 again, without gaps.
    std::unordered_map<std::size_t, std::size_t> number;
    for (std::size_t& c : chart)
        c = number.try_emplace(c, number.size()).first->second;
}

using Flat = std::array<glm::vec2, 3>;

// A triangle's corners seen from outside along its direction, u to the right and v up.
Flat Flatten(const platform::Mesh& m, std::size_t t, int direction) {
    const int axis = direction / 2;
    Flat f;
    for (std::size_t k = 0; k < 3; ++k) {
        const glm::vec3& p = m.positions[m.indices[t * 3 + k]];
        f[k] = {p[(axis + 1) % 3], p[(axis + 2) % 3]};
        if (direction % 2 == 1) f[k].x = -f[k].x;
    }
    return f;
}

// True when the two triangles' insides overlap by more than `slack` along every separating
// direction their edges give (corners and edges they share do not count).
bool Overlap(const Flat& a, const Flat& b, float slack) {
    for (const Flat* f : {&a, &b})
        for (std::size_t e = 0; e < 3; ++e) {
            const glm::vec2 d = (*f)[(e + 1) % 3] - (*f)[e];
            const glm::vec2 n(-d.y, d.x);
            const float len = glm::length(n);
            if (!(len > 0)) continue;
            float loA = 1e30f, hiA = -1e30f, loB = 1e30f, hiB = -1e30f;
            for (std::size_t k = 0; k < 3; ++k) {
                const float pa = glm::dot(a[k], n) / len, pb = glm::dot(b[k], n) / len;
                loA = std::min(loA, pa), hiA = std::max(hiA, pa);
                loB = std::min(loB, pb), hiB = std::max(hiB, pb);
            }
            if (hiA <= loB + slack || hiB <= loA + slack) return false;
        }
    return true;
}

// A chart whose flattened triangles fold over one another would paint one texel at two places:
// each triangle that overlaps an earlier one of its chart leaves it for a new chart (grown from
// the leavers that share an edge), until no chart folds.
void Unfold(const platform::Mesh& m, const std::vector<int>& direction, std::vector<std::size_t>& chart) {
    const std::size_t triangles = chart.size();
    std::vector<Flat> flat(triangles);
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (std::size_t t = 0; t < triangles; ++t) {
        flat[t] = Flatten(m, t, direction[t]);
        for (const glm::vec2& p : flat[t])
            lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-6f});
    const float cell = extent / 64, slack = extent * 1e-5f;
    for (int round = 0; round < 16; ++round) {
        // Cells of the flat boxes, by chart: the triangles kept so far in each.
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> kept;
        std::vector<bool> leaves(triangles, false);
        bool any = false;
        for (std::size_t t = 0; t < triangles; ++t) {
            glm::vec2 a = flat[t][0], b = flat[t][0];
            for (const glm::vec2& p : flat[t])
                a = glm::min(a, p), b = glm::max(b, p);
            const auto x0 = static_cast<std::uint64_t>((a.x - lo.x) / cell),
                       x1 = static_cast<std::uint64_t>((b.x - lo.x) / cell);
            const auto y0 = static_cast<std::uint64_t>((a.y - lo.y) / cell),
                       y1 = static_cast<std::uint64_t>((b.y - lo.y) / cell);
            auto key = [&](std::uint64_t x, std::uint64_t y) {
                return (static_cast<std::uint64_t>(chart[t]) << 32) | (y << 16) | x;
            };
            for (std::uint64_t y = y0; y <= y1 && !leaves[t]; ++y)
                for (std::uint64_t x = x0; x <= x1 && !leaves[t]; ++x)
                    for (std::size_t o : kept[key(x, y)])
                        if (Overlap(flat[t], flat[o], slack)) {
                            leaves[t] = true;
                            break;
                        }
            if (leaves[t]) {
                any = true;
                continue;
            }
            for (std::uint64_t y = y0; y <= y1; ++y)
                for (std::uint64_t x = x0; x <= x1; ++x)
                    kept[key(x, y)].push_back(t);
        }
        if (!any) return;
        // The leavers of one chart that share an edge make one new chart.
        Charts joined(triangles);
        std::unordered_map<std::uint64_t, std::size_t> firstOfEdge;
        for (std::size_t t = 0; t < triangles; ++t) {
            if (!leaves[t]) continue;
            for (std::size_t e = 0; e < 3; ++e) {
                const std::uint64_t a = m.indices[t * 3 + e], b = m.indices[t * 3 + (e + 1) % 3];
                const std::uint64_t k = std::min(a, b) << 32 | std::max(a, b);
                auto [it, added] = firstOfEdge.try_emplace(k, t);
                if (!added && chart[it->second] == chart[t]) joined.join(it->second, t);
            }
        }
        std::size_t next = *std::max_element(chart.begin(), chart.end()) + 1;
        std::unordered_map<std::size_t, std::size_t> number;
        for (std::size_t t = 0; t < triangles; ++t)
            if (leaves[t]) chart[t] = number.try_emplace(joined.find(t), next + number.size()).first->second;
    }
}

} // namespace

platform::Mesh WithTextureCharts(const platform::Mesh& welded, int texels, int paddingTexels) {
    const std::size_t triangles = welded.indices.size() / 3;
    std::vector<int> direction(triangles);
    std::vector<glm::vec3> normal(triangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        const glm::vec3& a = welded.positions[welded.indices[t * 3]];
        const glm::vec3& b = welded.positions[welded.indices[t * 3 + 1]];
        const glm::vec3& c = welded.positions[welded.indices[t * 3 + 2]];
        normal[t] = glm::cross(b - a, c - a);
        direction[t] = Direction(normal[t]);
        const float length = glm::length(normal[t]);
        if (length > 0) normal[t] /= length;
    }
    std::vector<std::size_t> chart = ChartOfTriangle(welded, direction);
    MergeSmallCharts(welded, normal, direction, chart);
    if (triangles > 0) Unfold(welded, direction, chart);
    const std::size_t chartCount = triangles == 0 ? 0 : *std::max_element(chart.begin(), chart.end()) + 1;

    // One vertex per welded vertex and chart, its position projected onto the chart's plane.
    platform::Mesh out;
    std::vector<std::size_t> vertexChart;
    std::unordered_map<std::uint64_t, std::uint32_t> copies;
    std::vector<Rect> rects(chartCount);
    for (std::size_t t = 0; t < triangles; ++t) {
        const Flat corners = Flatten(welded, t, direction[t]);
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t v = welded.indices[t * 3 + k];
            auto [it, added] = copies.try_emplace(static_cast<std::uint64_t>(chart[t]) << 32 | v,
                                                  static_cast<std::uint32_t>(out.positions.size()));
            if (added) {
                const glm::vec2 flat = corners[k];
                out.positions.push_back(welded.positions[v]);
                if (v < welded.normals.size()) out.normals.push_back(welded.normals[v]);
                out.uv.push_back(flat);
                vertexChart.push_back(chart[t]);
                Rect& r = rects[chart[t]];
                r.lo = glm::min(r.lo, flat);
                r.hi = glm::max(r.hi, flat);
            }
            out.indices.push_back(it->second);
        }
    }
    if (out.normals.size() != out.positions.size()) out.normals.clear();

    float area = 0, widest = 0;
    for (const Rect& r : rects) {
        area += r.size().x * r.size().y;
        widest = std::max({widest, r.size().x, r.size().y});
    }
    std::vector<std::size_t> order(chartCount);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return rects[a].size().y > rects[b].size().y; });
    // The gap is a number of texels, so it grows with the square: try larger squares until all fit.
    const float share = static_cast<float>(paddingTexels) / static_cast<float>(std::max(texels, 1));
    float side = std::max(std::sqrt(area) * 1.1f, widest) / (1.0f - 2.0f * share);
    while (chartCount > 0 && !Pack(rects, order, side, side * share))
        side *= 1.05f;
    for (std::size_t v = 0; v < out.uv.size(); ++v) {
        const Rect& r = rects[vertexChart[v]];
        out.uv[v] = (out.uv[v] - r.lo + r.at) / side;
    }
    return out;
}

} // namespace sample
