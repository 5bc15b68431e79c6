/*
 * Reduces a mesh to small point sets and sizes for later tests. Calcular_Vertex_Spherical_Bounds
 * has to succeed first: the nearest-point search reads its two bound sets, and the size test reads
 * the largest side it stores. Camera position and view size come from the main stage, so the
 * results of those two hold for the view at the time of the call and need a new run when it
 * changes.
 */
#include "render/ObjectBounds.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/Random.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/Renderer.h"
#include "render/RenderPacks.h"

#include <algorithm>

namespace KES::ASIGNADORES_lib {

namespace {

// Eight corners, then six face centres. The box points use them unscaled, so a component of 1
// reaches the face; for the spherical points they are normalized, which puts all 14 at one
// distance.
constexpr std::array<glm::vec3, 14> kDirections{{{1, 1, 1},
                                                 {-1, -1, -1},
                                                 {-1, 1, 1},
                                                 {-1, -1, 1},
                                                 {1, -1, 1},
                                                 {1, -1, -1},
                                                 {1, 1, -1},
                                                 {-1, 1, -1},
                                                 {1, 0, 0},
                                                 {0, 1, 0},
                                                 {0, 0, 1},
                                                 {-1, 0, 0},
                                                 {0, -1, 0},
                                                 {0, 0, -1}}};

platform::Bounds SceneBox(const ObjDat& od) {
    // The renderer's box is preferred; without a renderer the mesh's own box is moved to the
    // scene, and without a mesh the result is a default box.
    if (auto* renderer = dynamic_cast<platform::Renderer*>(od.renderer.get())) return renderer->bounds();
    auto filter = od.meshFilter.lock();
    auto object = od.gameObject.lock();
    if (!filter || !filter->mesh) return {};
    return filter->mesh->bounds().transformed(object ? object->localToWorld() : glm::mat4(1.0f));
}

glm::mat4 ToScene(const ObjDat& od) {
    auto object = od.gameObject.lock();
    return object ? object->localToWorld() : glm::mat4(1.0f);
}

// The first point strictly nearest to `from`.
glm::vec3 Nearest(const std::vector<glm::vec3>& points, const glm::vec3& from) {
    // Needs at least one point, since front() of an empty vector is undefined; the caller tests
    // first.
    glm::vec3 best = points.front();
    float bestDistance = glm::distance(best, from);
    for (const auto& p : points) {
        const float d = glm::distance(p, from);
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

void AdVSB::Calcular_Vertex_Spherical_Bounds() {
    // An early return keeps the earlier point sets and leaves listo_para_calcular_bounds as it
    // was.
    if (!Root_ObjDat) return;
    auto filter = Root_ObjDat->meshFilter.lock();
    if (!filter || !filter->mesh || filter->mesh->positions.empty()) return;
    const auto& positions = filter->mesh->positions;
    const platform::Bounds box = SceneBox(*Root_ObjDat);
    const glm::vec3 M = box.center;
    const glm::vec3 size = box.size;
    Maximun_Bound_Side = std::max({size.x, size.y, size.z});
    Bounds_Center = M;
    Spherical_Bounds = platform::Bounds{M, glm::vec3(Maximun_Bound_Side)};
    auto spherical = std::make_shared<std::vector<glm::vec3>>();
    auto cubical = std::make_shared<std::vector<glm::vec3>>();
    // For a size of (2, 4, 1) the side is 4: with the default multiplier the spherical points lie
    // 1.5 * 4 = 6 from the centre, and the box point for (1, 1, 1) is M + (1, 2, 0.5).
    for (const auto& d : kDirections) {
        spherical->push_back(M + glm::normalize(d) * K_multipler_of_bounds * Maximun_Bound_Side);
        cubical->push_back(M + 0.5f * d * size);
    }
    Vertex_Sferical_Bounds = spherical;
    Vertex_Cubical_Bounds = cubical;
    // Samples are kept in scene coordinates: the frustum test projects them as they are.
    const glm::mat4 toScene = ToScene(*Root_ObjDat);
    const int count = static_cast<int>(positions.size());
    auto samples = std::make_shared<std::vector<glm::vec3>>();
    samples->reserve(static_cast<std::size_t>(std::min(count, kMaxSamples)));
    for (int i = 0; i < std::min(count, kMaxSamples); ++i) {
        // Draws may repeat, so 40 vertices give 40 samples but not surely 40 different ones. With
        // 500 vertices a value of 0.5 gives index 249; the clamp keeps the index inside the mesh.
        const int index = std::clamp(
            static_cast<int>(platform::Random::value() * static_cast<float>(count - 1)), 0, count - 1);
        samples->push_back(glm::vec3(toScene * glm::vec4(positions[static_cast<std::size_t>(index)], 1.0f)));
    }
    Vertex_Morphological_Bounds = samples;
    listo_para_calcular_bounds = false;
}

void AdVSB::Calcular_Punto_mas_cercano() {
    const glm::vec3 camera = Pack::STAGEs().main.CAMARA.WorldSpaceCameraPos;
    const bool sphere = Vertex_Sferical_Bounds && !Vertex_Sferical_Bounds->empty();
    const bool cube = Vertex_Cubical_Bounds && !Vertex_Cubical_Bounds->empty();
    if (!sphere && !cube) return;
    if (sphere) punto_mas_cercano = prepunto = Nearest(*Vertex_Sferical_Bounds, camera);
    if (cube) punto_mas_cercano_cubical = prepunto = Nearest(*Vertex_Cubical_Bounds, camera);
    // A missing set takes the last candidate of the other search.
    if (!sphere) punto_mas_cercano = prepunto;
    if (!cube) punto_mas_cercano_cubical = prepunto;
}

void AdVSB::Calcular_IsBig() {
    const float ortho = Pack::STAGEs().main.CAMARA.CurrentOrthoSize;
    // The quality setting is a floor for the side, so a tiny object counts as at least that large.
    const float side = std::max(Maximun_Bound_Side, Pack::QUALITYs().Current_AQ.minimum_IsBigEnough_size);
    // A degenerate view counts every object as big rather than dividing by zero.
    const float s = ortho > 0 ? side / ortho : 1.0f;
    IsBigEnoughtFor2PassShader = s >= 0.25f;
    const int vertices = Root_ObjDat ? Root_ObjDat->VertexCount() : 0;
    // With an ortho size of 20, a side of 4 gives 0.2: visible, but too small for the flag above.
    // A side of 2 gives 0.1 and stays visible only with at most 2000 vertices.
    IsBigEnoughtForVisibility = s >= 0.15f || vertices <= kLightMeshVertices;
}

} // namespace KES::ASIGNADORES_lib
