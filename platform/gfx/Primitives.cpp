#include "platform/gfx/Primitives.h"

namespace platform {

std::shared_ptr<Mesh> Primitives::plane() {
    auto mesh = std::make_shared<Mesh>();
    constexpr int n = 10;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            mesh->positions.emplace_back(5.0f - 10.0f * u, 0.0f, 5.0f - 10.0f * v);
            mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
            mesh->tangents.emplace_back(-1.0f, 0.0f, 0.0f, -1.0f);
            mesh->uv.emplace_back(u, v);
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const uint32_t a = static_cast<uint32_t>(j * (n + 1) + i), b = a + 1, c = a + n + 1, d = c + 1;
            // Clockwise seen from above (+y), the front side.
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

std::shared_ptr<Mesh> Primitives::cube() {
    auto mesh = std::make_shared<Mesh>();
    // Per face: outward normal, and the two axes u, v along it such that u x v = normal.
    struct Face {
        glm::vec3 n, u, v;
    };
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Face& f : faces) {
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            mesh->positions.push_back(0.5f * (f.n + c.x * f.u + c.y * f.v));
            mesh->normals.push_back(f.n);
            mesh->tangents.emplace_back(f.u, 1.0f);
            mesh->uv.emplace_back(c.x * 0.5f + 0.5f, c.y * 0.5f + 0.5f);
        }
        // cross(b - a, c - a) points along the normal, which is clockwise seen from outside in
        // this left-handed world.
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

} // namespace platform
