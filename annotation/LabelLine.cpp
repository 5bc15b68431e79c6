/*
 * Draws a straight line between two screen points as a stretched texture strip. The strip is laid
 * flat with its right end on A, and the GUI matrix, turned about A, swings it towards B. The
 * matrix is put back at the end, while the GUI colour is left with alpha 1.
 */
#include "annotation/LABELS_lib.h"

#include "platform/gfx/Screen.h"
#include "platform/gui/Gui.h"

#include <cmath>

namespace KES::LABELS_lib {

namespace {

bool Finite(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

void DrawLine(glm::vec2 A, glm::vec2 B, float width, float alpha, const platform::Texture* texture) {
    if (!Finite(A) || !Finite(B) || !std::isfinite(width) || !std::isfinite(alpha)) return;
    const float H = static_cast<float>(platform::Screen::height());
    matrix = platform::Gui::matrix();
    pivotPoint = A;
    mousePOS = B;
    float degrees = AngleBetween(glm::vec3(baseAngle, 0.0f), glm::vec3(A - B, 0.0f));
    if (A.y > B.y) degrees = 360 - degrees;
    // GUI y runs down from the top: with a screen height of 1080, an A.y of 200 becomes 880.
    platform::Gui::rotateAroundPivot(degrees, {A.x, H - A.y});
    tamano = glm::distance(A, B);
    const platform::Color current = platform::Gui::color();
    GC = {current.r, current.g, current.b, alpha};
    platform::Gui::setColor({GC.r, GC.g, GC.b, GC.a});
    platform::Gui::drawTexture({A.x - tamano, H - A.y, tamano, width}, texture);
    GC.a = 1;
    platform::Gui::setColor({GC.r, GC.g, GC.b, GC.a});
    platform::Gui::setMatrix(*matrix);
}

} // namespace KES::LABELS_lib
