#pragma once
// The state of one kinetic scroll view: its rectangles, the shown and the target scroll
// position, and the drag history panels read to tell a drag from a tap. Handed to the view's
// content callback as its argument.
#include "core/FxHandler.h"
#include "platform/gui/GuiRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

class DragHelper : public KES::FxArgs {
  public:
    int64_t LastRenderedFrame = -1;
    glm::vec2 MouseScreenStart{0.0f};
    glm::vec2 ScrollV2_origin{0.0f};
    glm::vec2 ScrollV2_searched{0.0f};
    bool decelerando = false;
    glm::vec2 ScrollV2{0.0f};
    glm::vec2 LAST_ScrollV2{0.0f};
    glm::vec2 deltaScrollV2{0.0f};
    bool dragging = false;
    bool LAST_dragging = false;
    bool LAST2_dragging = false;
    bool MouserOverActArea = false;
    bool LAST_MouserOverActArea = false;
    bool LAST2_MouserOverActArea = false;
    platform::GuiRect RECT_EXT;    // viewport, in the drawing window's coordinates
    platform::GuiRect RECT_ACTIVE; // where the pointer acts, in virtual screen coordinates
    platform::GuiRect RECT_int;    // the content; only its size matters
    glm::vec2 Aceleration{0.0f};
    glm::vec2 LAST_Aceleration{0.0f};
    glm::vec2 LAST2_Aceleration{0.0f};
    glm::vec2 deltaAceleration{0.0f};
    float Velocidad = 0;
    std::shared_ptr<KES::FxHandler> FxH;

    float Get_DecelerationPercent() const { return DecelerationPercent; }
    void Set_DecelerationPercent(float val) { DecelerationPercent = val; }
    float Get_AccelerationMultipler() const { return AccelerationMultipler; }
    void Set_AccelerationMultipler(float val) { AccelerationMultipler = val; }

  private:
    float DecelerationPercent = 1.2f;
    float AccelerationMultipler = 1;
};
