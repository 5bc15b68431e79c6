#pragma once
// The label records: one 3D label with its cloud of candidate anchors, the point record that
// labels and colour balls share, the slot list of the scene's labels and a label style. The
// behaviour of a label is split by concern: placement (LabelPlacement.cpp), visibility and hit
// acceptance (LabelAcceptance.cpp), cloud editing (LabelCloud.cpp), hull and lines
// (LabelHull.cpp); the list operations are in LabelList.cpp.
#include "annotation/LabelEvents.h"
#include "annotation/SHAPES_lib.h"
#include "annotation/TimelineKeys.h"
#include "core/AtlasObject.h"
#include "core/TransHelper.h"
#include "interaction/HitPoint.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Font;
class Material;
class Shader;
class SceneObject;
class Texture;
} // namespace platform

namespace KES {
class ObjDat;
}

namespace KES::LABELS_lib {

struct PlacementPass;

enum class ATLAS_Labels_Type {
    undefined = 0,
    simple_surface = 1,
    simple_backface = 2,
    multiple_surface = 3,
    multiple_backface = 4
};

// One point of a label cloud or of a colour ball. The rectangles are in GUI space.
struct CloudPoint {
    glm::vec3 V{0.0f}; // empty marks an entry not in use
    int TriangleHitted = 0;
    platform::Ref<platform::SceneObject> Transform; // the structure under the point
    bool dragging = false;
    float dragging_dist = 0;
    platform::GuiRect rect;
    platform::GuiRect rect_big; // the hover and touch area, larger than the drawn marker
    float paintradius = 1;
    glm::vec4 color{0.0f, 0.0f, 1.0f, 1.0f};
    bool rendered = false;
    float order = 0; // drawing order among colour-ball points: the camera distance
};

using CloudPointPtr = std::shared_ptr<CloudPoint>;
// A fixed-length array; a missing (null) or empty entry ends the cloud.
using Cloud = std::vector<CloudPointPtr>;

class ATLAS_Labels : public ATLAS_OBJECT, public std::enable_shared_from_this<ATLAS_Labels> {
  public:
    // Drawn in the current and in the previous GUI pass: the label, and its cloud points.
    bool rendered = false;
    bool LAST_rendered = false;
    bool rendered_cloud = false;
    bool LAST_rendered_cloud = false;
    std::string FromAutoLabeling;
    TRANS_lib::TransHelper texto;
    TRANS_lib::TransHelper textoLATIN = TRANS_lib::TransHelper::WithOverride("LA");
    std::string textoTRANSLATED_WRAPPED;
    std::string textoTRANSLATED_WRAPPED_LATIN;
    std::string subtexto;
    bool expanded = false;
    std::string associated_ATLAS_Estructure_ID;
    platform::Ref<platform::SceneObject> associated_ATLAS_Estructure_Transform;
    glm::vec3 WorldPosition{0.0f}; // the anchor; empty means none
    int TriangleHitted = 0;
    bool active = true;
    bool LAST_anclaje_visible = true;
    Cloud multiple_surface_POINTARRAY;
    int Last_BOLZANO = 0;
    float vision_angle = 180; // degrees, from the last acceptance test
    float PuntoDeAnclaje_atenuation = 1;
    bool simetric = false;
    bool Su_Estructure_esta_visible = true;
    bool Su_PuntoDeAnclaje_esta_visible = true;
    float cavity = 0;
    // Screen space (origin bottom left): the anchor, the target and the drawn position.
    glm::vec2 ScreenPoint_Origin{0.5f, 0.5f};
    glm::vec2 Screen_Searched_Position{0.0f};
    glm::vec2 Screen_Actual_Position{0.0f};
    float Screen_Actual_Center = 0;
    float dist = 0.75f; // leader length as a fraction of the placement step
    bool InteractiveMode = false;
    bool EditableMode = false;
    platform::Ref<platform::Component> asociate_AsignadorDeInformacion_Script;
    std::weak_ptr<ObjDat> asociated_OD;
    platform::Ref<platform::Component> asociate_AsignadorDePlano_Script;
    glm::vec4 Self_FORMULADEPLANO_SIN_OFFSET{0.0f};
    glm::vec4 Self_PLANO_OFFSET{0.0f};
    platform::Ref<platform::Component> asociate_AsignadorDeBisturi_Script;
    glm::vec3 Self_E1{0.0f};
    float Self_Er = 0;
    glm::vec4 Self_ESFERICO_OFFSET{0.0f};
    platform::Ref<platform::SceneObject> GUITextLabel;
    platform::Ref<platform::Component> GUITextLabel_Script;
    glm::vec4 GUITextLabel_Color{0.0f};
    glm::vec4 GUITextLabel_Ancho{0.0f};
    glm::vec4 color{0.0f, 0.91f, 0.97f, 1.0f};
    float minOpacidad = 0;
    float maxOpacidad = 1;
    float InverseLumColor = 0;
    int FontSize = 0;
    float sizeCoef = 1;
    glm::vec4 enfatizarWronganswer{1.0f};
    float LabelHash = 0;   // identity while the program runs; 0 means none
    bool answered = false; // answered in the current quiz
    bool answer_correct = false;
    bool erroneus_for_test = false;
    bool atenuar_por_angulo_de_vision = true;
    LabelEvent OnClickHandlerS;
    LabelEvent OnHoverHandlerS;
    LabelEvent OnLargeClickHandlerS;
    LabelEvent OnMegaClickHandlerS;
    LabelEvent OnPressingHandlerS;
    float flashing = 0;
    platform::GuiRect LabelRectangle;          // screen space
    platform::GuiRect LabelRectangle_InverseY; // GUI space
    // The marker grown on every side for touch hits; screen space (origin bottom left).
    platform::GuiRect LabelRectanglemaxi;
    platform::GuiRect LabelRectanglemaxi_InverseY;
    bool pro = false;
    bool show_hull = true;
    float HullZoom = 0;                                  // 0: no hull
    std::vector<SHAPES_lib::Point> ConvexHull_rawpoints; // GUI space
    std::vector<SHAPES_lib::Point> ConvexHull;           // GUI space
    glm::vec2 NearestHullPoint{0.0f};                    // screen space
    std::vector<glm::vec2> ConvexHull_V2;
    std::vector<glm::vec2> HullBezierPoints;
    glm::vec2 ORIGIN{0.0f}; // start of the last leader line drawn
    bool IsAceptable = false;
    bool PlanoActivo = false;
    glm::vec4 FormulaDelPlano{0.0f};
    bool BisturiActivo = false;
    glm::vec4 E_Compuesto{0.0f};
    CloudPointPtr CP;
    CloudPointPtr point;
    CloudPointPtr CP2;
    CloudPointPtr BolzanoPoint;
    HITTING_lib::HitPointPtr punto_de_impacto;
    HITTING_lib::HitPointPtr punto_de_impacto_sim;

    // Events raised with the label's arguments, each callback in registration order.
    void OnClick(const FxArgs& args) const { OnClickHandlerS.Raise(args); }
    void OnHover(const FxArgs& args) const { OnHoverHandlerS.Raise(args); }
    void OnLargeClick(const FxArgs& args) const { OnLargeClickHandlerS.Raise(args); }
    void OnMegaClick(const FxArgs& args) const { OnMegaClickHandlerS.Raise(args); }
    void OnPressing(const FxArgs& args) const { OnPressingHandlerS.Raise(args); }

    // Forgets the anchor and the structure and mirrors every present cloud entry (x negated).
    void Simetrize();

    // Placement (screen space).
    glm::vec2 Get_Screen_Searched_Position();
    void Refresh_Label_Position();
    // The same with what the pass found once for all its labels, projecting the anchor once.
    void Refresh_Label_Position(const PlacementPass& pass);
    platform::GuiRect Set_LabelRectangles(float x, float y, float w, float h);
    platform::GuiRect Set_LabelRectangles(const platform::GuiRect& r);
    void WrapText(int width);
    // Wraps again, at the width of the last wrap, when a text changed since it (a translation
    // that arrived after the label was wrapped); an unwrapped label stays as it is.
    void RefreshWrap();
    HITTING_lib::HitPointPtr get_HitPoint(const glm::vec3& world) const;

    // Visibility and hit acceptance.
    bool CheckIfHitIs_Aceptable(const CloudPoint& P, const HITTING_lib::ATLAS_HitPoint& R, float maxAngle,
                                float cavityDistance);
    void Comprobar_Visibilidad();
    CloudPointPtr buscar_punto_visible_en_la_nube();

    // Cloud editing.
    void Initilize_clouds(int length);
    void Initilize_surface_cloud(int length);
    void Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(const HITTING_lib::ATLAS_HitPoint& R,
                                                             int length);
    void Borrar_Punto_de_la_nube(const CloudPoint& P);
    int Borrar_Punto_de_la_nube(int index);
    // Entries before the first missing or empty one.
    int CloudCount() const;

    // Hull and lines (the drawing runs in the GUI pass).
    void Refresh_ConvexHull();
    void FindNearestHull_To_ScreenPosition();
    void DrawShapes_Conditioned(float width, const platform::Texture* texture);
    void DrawLine(float width, const platform::Texture* texture);
    void DrawHull(float width, const platform::Texture* texture);
    // Puts this label in the scene's list in place of the listed one with the same hash.
    void RefreshAtlasLabel_In_selectedLL();
    // The line and hull opacity from the last measured angle.
    float LineOpacity() const;

  private:
    // The texts and width of the last wrap; width 0 before the first.
    std::string wrappedFrom_, wrappedFromLatin_;
    int wrapWidth_ = 0;
};

using LabelPtr = std::shared_ptr<ATLAS_Labels>;

class ATLAS_LabelList : public ATLAS_OBJECT {
  public:
    static constexpr int kDefaultSlots = 200;
    ATLAS_LabelList() : Labels(kDefaultSlots) {}
    explicit ATLAS_LabelList(int slots) : Labels(static_cast<std::size_t>(slots > 0 ? slots : 0)) {}

    // Used slots come first; the first slot without a label ends the list.
    std::vector<LabelPtr> Labels;
    int count = 0;

    // Into the first free slot (none, or a label without id); a full list is left unchanged.
    void Anadir_Label(const LabelPtr& label);
    // The label with the same id makes way for the last one.
    void Delete_Label_From_List(const ATLAS_Labels& label);
    // By the hashes' 7-significant-digit texts.
    LabelPtr GetLabel_By_Hash(float hash) const;
    bool CheckDuplicateLabel(const ATLAS_Labels& label) const;
    void hide_labels();
    void Simetrize();
    // Builds the label list document (root "LABELLIST") into `doc`, replacing the previous one.
    void RefreshXMLDocument();
};

// One pixel of a painted texture: its index in the texture, its colour and painting order.
struct affectedpixel {
    int index = 0;
    glm::vec4 color{0.0f};
    float order = 0;
    void Set_order(int o) { order = static_cast<float>(o); }
};

struct Labels_GUIStyle_Resources {
    std::shared_ptr<platform::Font> EtiquetaFONT;
    std::shared_ptr<platform::Shader> EtiquetaSHADER;
    std::shared_ptr<platform::Texture> EtiquetaSHADER_texture;
    std::shared_ptr<platform::Material> material;
    int EtiquetaFONTSIZE = 10;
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
