#pragma once
// The painting's own records: a mesh triangle with the segments that may reach it, and the
// barycentric weights of a texture-space point.
#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"

#include <glm/glm.hpp>

#include <vector>

struct LABELS_Script::Triangle {
    Triangle(int tindex_, int v1_, int v2_, int v3_, const std::vector<KES::LABELS_lib::ColorShape*>& refs)
        : tindex(tindex_), v1(v1_), v2(v2_), v3(v3_), references(refs) {}

    int tindex = 0;
    int v1 = 0, v2 = 0, v3 = 0;
    // Segments whose capsule may reach the triangle, in the order they were found.
    std::vector<KES::LABELS_lib::ColorShape*> references;
};

struct LABELS_Script::Barycentric {
    Barycentric(float u_, float v_, float w_) : u(u_), v(v_), w(w_) {}
    // The weights of q in the 2D triangle (a, b, c).
    Barycentric(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 q);

    bool IsInside() const { return u >= 0 && u <= 1 && v >= 0 && v <= 1 && w >= 0; }
    glm::vec3 Interpolate(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3) const {
        return p1 * u + p2 * v + p3 * w;
    }

    float u = 0, v = 0, w = 0;
};
