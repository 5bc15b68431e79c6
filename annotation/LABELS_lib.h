#pragma once
// The labels library: the scratch values its operations leave behind (nobody else reads them),
// the shared helpers of the label code, and the operations that are not a label's own.
#include "annotation/LabelRecords.h"
#include "platform/gfx/Camera.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

namespace KES::LABELS_lib {

// Scratch results.
inline bool IsAceptable = false;
inline float LimiteReal = 0;
inline float DistanciaReal = 0;
inline float angle = 0;
inline float atenuacion = 0;
inline glm::vec3 Vector_PuntoImpanto_a_CentroEsfera{0.0f};
inline glm::vec3 RelativePosition{0.0f};
inline glm::vec3 AbsolutoScreenPosition{0.0f};
inline glm::vec2 baseAngle{1.0f, 0.0f};
inline std::optional<glm::mat4> matrix; // the saved GUI matrix while a line is drawn
inline glm::vec2 pivotPoint{0.0f};
inline glm::vec2 mousePOS{0.0f};
inline float tamano = 0;
inline glm::vec4 GC{0.0f};

// Two positions are the same when the squared distance is below 1e-10.
bool SamePosition(const glm::vec3& a, const glm::vec3& b);
// The unset point: (0, 0, 0), or a position that is not finite (a damaged document).
bool IsEmptyPosition(const glm::vec3& v);
// Degrees between two directions, 0 to 180; 0 when either is (nearly) zero.
float AngleBetween(const glm::vec3& a, const glm::vec3& b);
// The hash as compared by text: invariant, at most 7 significant digits.
std::string HashText(float hash);
// A fresh label identity: in (0, 1), never 0, and distinct (also as text) from every other
// identity given out in this run.
float NewLabelHash();

// The unit vector from `from` towards `to`; zero when they are not more than 1e-5 apart.
inline glm::vec2 UnitTowards(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    return length > 1e-5f ? d / length : glm::vec2(0.0f);
}
// The base length of label offsets: min(W div 5, H div 5) pixels.
int PlacementStep();
// The screen projection through the main camera (x, y pixels from the bottom left, z depth);
// none without a camera or for a point that is not finite.
std::optional<glm::vec3> ToScreen(const glm::vec3& world);
// ToScreen through a projection found before.
std::optional<glm::vec3> ToScreen(const glm::vec3& world, const platform::ScreenProjection& projection);

// What placing a label reads of the camera and the screen, found once for a pass over many
// labels: the main camera's projection (none without a camera), the screen centre the labels
// move away from, the placement step and the screen width.
struct PlacementPass {
    std::optional<platform::ScreenProjection> projection;
    glm::vec2 centre{0.0f};
    float step = 0.0f;
    float width = 0.0f;

    static PlacementPass Now();
};

// Each label's anchor projected and its positions moved, as Refresh_Label_Position does, in one
// loop over the list; null entries are skipped.
void PlaceLabels(const std::vector<LabelPtr>& labels, const PlacementPass& pass);

// Where a label would sit for an anchor at P (screen space), used by the acceptance test.
glm::vec2 SearchIdel_Label_Position(glm::vec2 P);
// The shown label nearest M (screen space) within 5000 pixels, or none.
LabelPtr FindNearestLabel(const glm::vec3& M, const ATLAS_LabelList& list);
glm::vec3 RelativePosition_FromAbsolutoScreenPosition(const glm::vec3& p);
glm::vec3 AbsolutoScreenPosition_FromRelativeScreenPosition(const glm::vec3& p);

// The acceptance test of cloud point P against the pick R through it.
bool CheckIfHitIs_Aceptable_SUBFUNCTION(ATLAS_Labels& L, const CloudPoint& P,
                                        const HITTING_lib::ATLAS_HitPoint& R, float maxAngle,
                                        bool planoActivo, const glm::vec4& formulaDelPlano,
                                        bool bisturiActivo, const glm::vec4& eCompuesto, float orthoSize);

// A straight textured band from A to B (screen space) in the GUI colour at `alpha`. The GUI
// matrix and colour are restored before it returns; a band with a point that is not finite is
// not drawn.
void DrawLine(glm::vec2 A, glm::vec2 B, float width, float alpha, const platform::Texture* texture);

} // namespace KES::LABELS_lib
