/*
 * Builds a unit sphere as an indexed triangle mesh: the vertices go in first, pole, rings, pole,
 * and the triangles then refer to them by index, each winding checked as it is added.
 */
#pragma once
// Meshes shared by the benchmarks.
#include "platform/gfx/Mesh.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

namespace atlas::bench {

// A closed sphere of `stacks` rings and 2 x `stacks` slices, facing out.
inline std::shared_ptr<platform::Mesh> sphere(int stacks) {
    // `stacks` must be at least 2, since the poles join to ring 1 and ring stacks - 1. With 2
    // there are 4 slices, 6 vertices and 8 triangles.
    auto mesh = std::make_shared<platform::Mesh>();
    const int slices = 2 * stacks;
    mesh->positions.emplace_back(0.0f, 1.0f, 0.0f);
    for (int i = 1; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(stacks);
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(slices);
            mesh->positions.emplace_back(std::sin(theta) * std::cos(phi), std::cos(theta),
                                         std::sin(theta) * std::sin(phi));
        }
    mesh->positions.emplace_back(0.0f, -1.0f, 0.0f);
    // Vertex 0 is the top pole, so ring 1 starts at index 1. The modulo closes the seam: with 4
    // slices ring(1, 4) is 1 again, the same vertex as ring(1, 0).
    const auto ring = [&](int i, int j) {
        return static_cast<uint32_t>(1 + (i - 1) * slices + (j % slices));
    };
    const auto bottom = static_cast<uint32_t>(mesh->positions.size() - 1);
    auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 &pa = mesh->positions[a], &pb = mesh->positions[b], &pc = mesh->positions[c];
        // The front side, cross(b - a, c - a), must face out of the sphere.
        if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) < 0.0f) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    };
    for (int j = 0; j < slices; ++j) {
        add(0, ring(1, j), ring(1, j + 1));
        add(bottom, ring(stacks - 1, j + 1), ring(stacks - 1, j));
        for (int i = 1; i + 1 < stacks; ++i) {
            add(ring(i, j), ring(i + 1, j), ring(i + 1, j + 1));
            add(ring(i, j), ring(i + 1, j + 1), ring(i, j + 1));
        }
    }
    return mesh;
}

} // namespace atlas::bench
