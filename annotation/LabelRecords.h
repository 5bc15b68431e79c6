#pragma once
// Label records as the scene packs hold them; label behaviour comes with the annotation subsystem.
#include "annotation/TimelineKeys.h"
#include "core/AtlasObject.h"
#include "core/TransHelper.h"
#include "platform/gui/GuiRect.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KES {
class ObjDat;
}

namespace KES::LABELS_lib {

// One point of a label cloud or of a colour ball. The rectangles are in GUI space.
struct CloudPoint {
    glm::vec3 V{0.0f};
    int TriangleHitted = 0;
    platform::GuiRect rect;
    platform::GuiRect rect_big; // the hover and touch area, larger than the drawn marker
    float paintradius = 1;
    glm::vec4 color{0.0f, 0.0f, 1.0f, 1.0f};
    bool rendered = false;
    float order = 0; // drawing order among colour-ball points: the camera distance
};

class ATLAS_Labels : public ATLAS_OBJECT {
  public:
    // Drawn in the current and in the previous GUI pass: the label, and its cloud points.
    bool rendered = false;
    bool LAST_rendered = false;
    bool rendered_cloud = false;
    bool LAST_rendered_cloud = false;
    std::string FromAutoLabeling;
    TRANS_lib::TransHelper texto;
    TRANS_lib::TransHelper textoLATIN = TRANS_lib::TransHelper::WithOverride("LA");
    std::string subtexto;
    std::string associated_ATLAS_Estructure_ID;
    std::shared_ptr<ObjDat> asociated_OD;
    glm::vec4 Self_FORMULADEPLANO_SIN_OFFSET{0.0f};
    glm::vec4 Self_PLANO_OFFSET{0.0f};
    glm::vec4 Self_ESFERICO_OFFSET{0.0f};
    glm::vec3 Self_E1{0.0f};
    float Self_Er = 0;
    float minOpacidad = 0;
    float maxOpacidad = 1;
    float dist = 0.75f;
    float HullZoom = 0;
    float FontSize = 0;
    float cavity = 0;
    bool simetric = false;
    bool answered = false; // answered in the current quiz
    bool answer_correct = false;
    glm::vec4 color{0.0f, 0.91f, 0.97f, 1.0f};
    bool active = true;
    glm::vec3 WorldPosition{0.0f};
    glm::vec2 Screen_Actual_Position{0.0f};
    // The marker grown on every side for touch hits; screen space (origin bottom left).
    platform::GuiRect LabelRectanglemaxi;
    // A null entry ends the cloud.
    std::vector<std::shared_ptr<CloudPoint>> multiple_surface_POINTARRAY;
    int LabelHash = 0;
};

class ATLAS_LabelList : public ATLAS_OBJECT {
  public:
    std::vector<std::shared_ptr<ATLAS_Labels>> Labels;
};

} // namespace KES::LABELS_lib

namespace KES::TIMELINE_lib {

class TimeKey : public ATLAS_OBJECT {
  public:
    std::string md5_id;
    TRANS_lib::TransHelper msg;
    int32_t KeyIndex = 0;
    glm::vec3 CameraPos{0.0f};
    glm::vec2 CameraRotXY{0.0f};
    glm::vec3 TargetPos{0.0f};
    float Zoom = 0;
    float PauseDelay = 1;
    bool playing = false;
    TimeIndicatorType Indicator = TimeIndicatorType::undefined;
    float IndicatorSize = 2;
    float IndicatorAngle = 0;
    Eventos eventos;
};

} // namespace KES::TIMELINE_lib
