// The colour-ball painting: a structure's shapes become its overlay texture. Shapes whose texel
// cache is valid are copied from it; the others are cut into two-point segments, the mesh
// triangles near a segment's line are referenced, and only their texels are tested against only
// their segments.
#include "annotation/ColorBallPainting.h"

#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/LocalClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/SceneObject.h"
#include "render/MaterialState.h"
#include "render/RenderPacks.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using KES::ASIGNADORES_lib::kBlack;
using KES::ASIGNADORES_lib::SameColor;
using KES::LABELS_lib::affectedpixelFAST;
using KES::LABELS_lib::CloudPoint;
using KES::LABELS_lib::ColorShape;
using KES::LABELS_lib::ColorShapeType;

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Texel table: one slot per texel of the painting, empty or holding a colour and its order.
using TexelTable = std::vector<std::optional<affectedpixelFAST>>;
using SegmentList = std::vector<std::unique_ptr<ColorShape>>;

void Progress(const char* marker) {
    const int64_t ms = platform::LocalClock::nowTicks() / (platform::LocalClock::kTicksPerSecond / 1000);
    platform::Log::message(std::string(marker) + std::to_string(ms / 1000 % 60) + "  " +
                           std::to_string(ms % 1000));
}

int Resolution(bool HD) {
    if (!HD) return 128;
    return KES::Pack::QUALITYs().Current_AQ_int < 3 ? 512 : 1024;
}

// A one-point shape's segment whose ends coincide in single precision (coordinates past about
// 256 swallow the offset): it is tested as a ball round its point, not as a line.
bool DegenerateBall(const ColorShape& segment) {
    return segment.reference_shape && segment.reference_shape->points.size() == 1 &&
           segment.points[0]->V == segment.points[1]->V;
}

// Points are stored in world space; the mesh is in its own frame. The placement's mean scale
// carries the radii.
struct MeshFrame {
    glm::mat4 toMesh{1.0f};
    float radiusScale = 1.0f;
};

MeshFrame FrameOf(const KES::ObjDat& OD) {
    MeshFrame f;
    if (!OD.gameObject) return f;
    const glm::mat4 world = OD.gameObject->localToWorld();
    const float det = std::fabs(glm::determinant(glm::mat3(world)));
    if (!(det > 0.0f) || !std::isfinite(det)) return f;
    f.toMesh = glm::inverse(world);
    f.radiusScale = 1.0f / std::cbrt(det);
    return f;
}

std::shared_ptr<CloudPoint> InMeshFrame(const CloudPoint& p, const MeshFrame& f) {
    auto copy = std::make_shared<CloudPoint>(p);
    copy->V = glm::vec3(f.toMesh * glm::vec4(p.V, 1.0f));
    copy->paintradius = p.paintradius * f.radiusScale;
    return copy;
}

std::unique_ptr<ColorShape> NewSegment(ColorShape& source, int order, std::shared_ptr<CloudPoint> a,
                                       std::shared_ptr<CloudPoint> b) {
    auto s = std::make_unique<ColorShape>();
    s->shape = ColorShapeType::capsule;
    s->order = order;
    s->simetric = source.simetric;
    s->reference_shape = &source;
    s->points = {std::move(a), std::move(b)};
    return s;
}

// A shape of one point gives one short segment along (1, 1, 1); a chain one per link.
void AppendSegments(ColorShape& shape, int order, const MeshFrame& f, SegmentList& S) {
    const auto n = shape.points.size();
    if (n == 1) {
        auto p = InMeshFrame(*shape.points[0], f);
        auto q = std::make_shared<CloudPoint>(*p);
        q->V = p->V + glm::vec3(0.00001f);
        S.push_back(NewSegment(shape, order, std::move(p), std::move(q)));
        return;
    }
    std::shared_ptr<CloudPoint> prev = n ? InMeshFrame(*shape.points[0], f) : nullptr;
    for (std::size_t k = 1; k < n; ++k) {
        auto next = InMeshFrame(*shape.points[k], f);
        S.push_back(NewSegment(shape, order, prev, next));
        prev = std::move(next);
    }
}

void AppendMirrors(SegmentList& S) {
    const std::size_t count = S.size();
    for (std::size_t i = 0; i < count; ++i) {
        ColorShape& s = *S[i];
        if (!s.simetric) continue;
        auto mirror = [](const CloudPoint& p) {
            auto m = std::make_shared<CloudPoint>(p);
            m->V.x = -p.V.x;
            return m;
        };
        auto copy = NewSegment(*s.reference_shape, s.order, mirror(*s.points[0]), mirror(*s.points[1]));
        copy->simetric = false;
        S.push_back(std::move(copy));
    }
}

// Step 3: cached shapes go straight into the table; the others become segments.
void CollectShapes(std::vector<std::shared_ptr<ColorShape>>& shapes, int R, const MeshFrame& f, TexelTable& P,
                   SegmentList& S) {
    const std::size_t N = static_cast<std::size_t>(R) * static_cast<std::size_t>(R);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        ColorShape& shape = *shapes[i];
        const int order = static_cast<int>(i);
        if (shape.afectedpixels_res != R) {
            shape.afectedpixels_array.assign(N, std::nullopt);
            shape.afectedpixels_res = R;
            shape.afectedpixels_array_count = 0;
        }
        shape.order = order;
        if (shape.afectedpixels_array_count >= 1) {
            for (std::size_t t = 0; t < N; ++t) {
                auto& cached = shape.afectedpixels_array[t];
                if (!cached) continue;
                cached->Set_order(order);
                if (!P[t] || P[t]->order < order) P[t] = cached;
            }
            continue;
        }
        AppendSegments(shape, order, f, S);
    }
}

// Step 5: a triangle is referenced by a segment when one of its corners lies within 2.5 paint
// radii of the segment's line.
bool Reaches(const ColorShape& s, const glm::vec3& v) {
    const glm::vec3& A = s.points[0]->V;
    const float reach = 2.5f * s.points[0]->paintradius;
    if (DegenerateBall(s)) return glm::length(v - A) < reach;
    return LABELS_Script::Distance_PR(v, A, s.points[1]->V) < reach;
}

std::vector<std::optional<LABELS_Script::Triangle>>
ReferenceTriangles(const platform::Mesh& mesh, const SegmentList& S, int& referenced) {
    const int count = mesh.triangleCount();
    const int vertices = mesh.vertexCount();
    std::vector<std::optional<LABELS_Script::Triangle>> table(static_cast<std::size_t>(count));
    std::vector<ColorShape*> refs;
    for (int k = 0; k < count; ++k) {
        const int v1 = static_cast<int>(mesh.indices[3 * k]);
        const int v2 = static_cast<int>(mesh.indices[3 * k + 1]);
        const int v3 = static_cast<int>(mesh.indices[3 * k + 2]);
        if (v1 >= vertices || v2 >= vertices || v3 >= vertices) continue;
        refs.clear();
        for (const auto& s : S)
            if (Reaches(*s, mesh.positions[v1]) || Reaches(*s, mesh.positions[v2]) ||
                Reaches(*s, mesh.positions[v3]))
                refs.push_back(s.get());
        if (refs.empty()) continue;
        table[k].emplace(3 * k, v1, v2, v3, refs);
        ++referenced;
    }
    return table;
}

// Step 6 for one texel of a referenced triangle; each colour test is taken from `budget`. False
// when a test was left out.
bool PaintTexel(const LABELS_Script::Triangle& tri, const platform::Mesh& mesh, glm::vec2 q, std::size_t t,
                TexelTable& P, long long& budget) {
    const glm::vec2 a = mesh.uv[tri.v1], b = mesh.uv[tri.v2], c = mesh.uv[tri.v3];
    if (!LABELS_Script::PointInTriangle(q, a, b, c)) return true;
    const LABELS_Script::Barycentric w(a, b, c, q);
    const glm::vec3 s3 =
        w.Interpolate(mesh.positions[tri.v1], mesh.positions[tri.v2], mesh.positions[tri.v3]);
    std::optional<glm::vec4> chosen;
    int o = 0;
    for (ColorShape* g : tri.references) {
        if (g->order < o) continue;
        if (budget <= 0) return false;
        --budget;
        const glm::vec4 answer = LABELS_Script::MustAddColor(s3, *g);
        if (SameColor(answer, kBlack)) continue;
        chosen = answer;
        o = std::max(o, g->order);
        ColorShape* source = g->reference_shape;
        source->afectedpixels_array[t] = affectedpixelFAST(answer, g->order);
        ++source->afectedpixels_array_count;
    }
    if (chosen)
        P[t] = affectedpixelFAST(*chosen, o);
    else if (!P[t])
        P[t] = affectedpixelFAST(kWhite, 0);
    return true;
}

// False when the colour tests ran out before every referenced triangle was painted.
bool Rasterise(const std::vector<std::optional<LABELS_Script::Triangle>>& table, const platform::Mesh& mesh,
               int R, TexelTable& P, long long budget) {
    const float Rf = static_cast<float>(R);
    for (const auto& tri : table) {
        if (!tri) continue;
        int maxOrder = 0;
        for (const ColorShape* g : tri->references)
            maxOrder = std::max(maxOrder, g->order);
        const glm::vec2 a = mesh.uv[tri->v1], b = mesh.uv[tri->v2], c = mesh.uv[tri->v3];
        const glm::vec2 lo = glm::min(a, glm::min(b, c)) * Rf, hi = glm::max(a, glm::max(b, c)) * Rf;
        if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
            continue;
        // Texels that coordinates outside [0, 1] would give are not in the table. The box is
        // compared and clamped as floats: far coordinates do not fit an int.
        if (hi.x < 0 || hi.y < 0 || lo.x >= Rf || lo.y >= Rf) continue;
        const int x0 = static_cast<int>(std::max(0.0f, std::floor(lo.x)));
        const int y0 = static_cast<int>(std::max(0.0f, std::floor(lo.y)));
        const float xEnd = std::min(hi.x, Rf), yEnd = std::min(hi.y, Rf);
        for (int x = x0; static_cast<float>(x) < xEnd; ++x)
            for (int y = y0; static_cast<float>(y) < yEnd; ++y) {
                const std::size_t t = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * R;
                if (P[t] && P[t]->order >= maxOrder) continue;
                if (!PaintTexel(*tri, mesh, {static_cast<float>(x) / Rf, static_cast<float>(y) / Rf}, t, P,
                                budget))
                    return false;
            }
    }
    return true;
}

// A painting cut short leaves partial caches: they are dropped so that no later painting copies
// them as whole.
void DropCaches(const SegmentList& S) {
    for (const auto& s : S)
        s->reference_shape->afectedpixels_res = -1;
}

// Step 8: black texels take a painted neighbour in a fixed pattern, or white.
void FillGaps(std::vector<glm::vec4>& K, const TexelTable& P, int R) {
    const long N = static_cast<long>(K.size());
    const long r = R;
    const long offsets[] = {1, -1, r, -r, 2, -2, 2 * r, -2 * r};
    for (long t = 0; t < N; ++t) {
        if (t - 2 * r < 1 || t + 2 * r >= N || !SameColor(K[t], kBlack)) continue;
        K[t] = kWhite;
        for (long d : offsets)
            if (const auto& n = P[t + d]) {
                K[t] = n->color;
                break;
            }
    }
}

// Step 9: two smoothing passes along the rows; what stays black at the ends turns white.
void Smooth(std::vector<glm::vec4>& K, int R) {
    const long N = static_cast<long>(K.size());
    for (long m = 1; m <= 2; ++m)
        for (long t = 0; t < N; ++t) {
            if (t - 2 * m * R >= 1 && t + 2 * m * R < N)
                K[t] = (K[t] + K[t + m]) * 0.5f;
            else if (SameColor(K[t], kBlack))
                K[t] = kWhite;
        }
}

int PointCount(const std::vector<std::shared_ptr<ColorShape>>& shapes) {
    int n = 0;
    for (const auto& s : shapes)
        n += static_cast<int>(s->points.size()) * (s->simetric ? 2 : 1);
    return n;
}

std::string NameOf(const KES::ObjDat& OD) {
    return OD.informacion ? OD.informacion->nameTRANSLATED.GetTransMsg() : std::string();
}

} // namespace

LABELS_Script::Barycentric::Barycentric(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 q) {
    const glm::vec2 e0 = b - c, e1 = a - c, e2 = q - c;
    const float d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
    const float d02 = glm::dot(e0, e2), d12 = glm::dot(e1, e2);
    const float den = d00 * d11 - d01 * d01;
    u = (d00 * d12 - d01 * d02) / den;
    v = (d11 * d02 - d01 * d12) / den;
    w = 1.0f - u - v;
}

float LABELS_Script::Distance_PR(const glm::vec3& P, const glm::vec3& R1, const glm::vec3& R2) {
    return glm::length(glm::cross(P - R1, R1 - R2)) / glm::length(R1 - R2);
}

glm::vec4 LABELS_Script::MustAddColor(const glm::vec3& q, const ColorShape& segment) {
    const CloudPoint& first = *segment.points[0];
    const glm::vec3& A = first.V;
    const glm::vec3& B = segment.points[1]->V;
    const float r = first.paintradius;
    if (DegenerateBall(segment)) return glm::length(q - A) < r ? first.color : kBlack;
    if (!(Distance_PR(q, A, B) < r)) return kBlack;
    if (glm::length(q - A) < r || glm::length(q - B) < r) return first.color;
    const glm::vec3 M = (A + B) * 0.5f;
    const float h = glm::length(M - A);
    return glm::length(q - M) < std::sqrt(r * r + h * h) ? first.color : kBlack;
}

bool LABELS_Script::PointInTriangle(const glm::vec2& q, const glm::vec2& a, const glm::vec2& b,
                                    const glm::vec2& c) {
    auto side = [](glm::vec2 p1, glm::vec2 p2, glm::vec2 p3) {
        return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
    };
    const bool b1 = side(q, a, b) < 0.0f, b2 = side(q, b, c) < 0.0f, b3 = side(q, c, a) < 0.0f;
    return b1 == b2 && b2 == b3;
}

void LABELS_Script::Refresh_TEXURECOLOR(const std::shared_ptr<KES::ObjDat>& OD, bool HD) {
    if (!OD) return;
    auto& shapes = OD->AdH.colorshapes;
    platform::Log::message("Refresh_TEXURECOLOR  " + NameOf(*OD));
    platform::Log::message("Refresh_TEXURECOLOR  count_cp " + std::to_string(PointCount(shapes)));
    Progress(" 1a ");

    static const platform::Mesh kNoMesh;
    const platform::Mesh& mesh = OD->meshFilter && OD->meshFilter->mesh ? *OD->meshFilter->mesh : kNoMesh;
    // Without a texture coordinate per vertex nothing can be placed on the surface; the
    // structure keeps the overlay it has.
    if (mesh.uv.size() != mesh.positions.size()) {
        platform::Log::warning("Refresh_TEXURECOLOR  the mesh has no texture coordinates: nothing painted");
        return;
    }
    const int R = Resolution(HD);
    const std::size_t N = static_cast<std::size_t>(R) * static_cast<std::size_t>(R);
    TexelTable P(N);
    SegmentList S;
    const MeshFrame frame = FrameOf(*OD);
    CollectShapes(shapes, R, frame, P, S);
    Progress(" 1b ");
    AppendMirrors(S);
    Progress(" 1c ");

    int referenced = 0;
    const auto triangles = ReferenceTriangles(mesh, S, referenced);
    Progress(" 2a ");
    if (referenced > 0) {
        Progress(" 3d ");
        if (!Rasterise(triangles, mesh, R, P, LABELS_Script::kColourTestLimit)) {
            platform::Log::error("Refresh_TEXURECOLOR  " + std::to_string(LABELS_Script::kColourTestLimit) +
                                 " colour tests made: the rest of the painting is left out");
            DropCaches(S);
        }
    }
    Progress(" 4a ");
    Progress(" 4b ");

    auto texture = std::make_shared<platform::Texture>(R, R, false);
    texture->filterMode = platform::FilterMode::Bilinear;
    texture->wrapMode = platform::WrapMode::Clamp;
    std::vector<glm::vec4> K(N, kBlack);
    for (std::size_t t = 0; t < N; ++t)
        if (P[t]) K[t] = P[t]->color;
    Progress(" 4c1 ");
    FillGaps(K, P, R);
    if (HD) Smooth(K, R);
    Progress(" 4c2 ");

    std::vector<platform::Color32> pixels(N);
    for (std::size_t t = 0; t < N; ++t)
        pixels[t] = platform::toColor32(K[t]);
    texture->setPixels(pixels);
    Progress(" 4d ");
    texture->apply();
    Progress(" 4e ");
    OD->AdH._OverlayTex = std::move(texture);
    OD->AdH._OverlayTex_uv = {1.0f, 1.0f};
    OD->AdH.Refresh_OverlayTxt();
    platform::Log::message("Refresh_TEXURECOLOR  triangles " + std::to_string(referenced));
}
