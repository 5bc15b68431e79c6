#pragma once
// The labels controller on "ARRAYS": every change to the scene's 3D labels (pinning, cloud
// edits, deleting, reading them out of a composition, their translations), their drawing and
// input, and the visibility pass. One concern per file: pinning and edits (LabelPinning.cpp),
// composition labels and label lists (LabelLoading.cpp), drawing (LabelDrawing.cpp), input
// (LabelInput.cpp), the visibility pass (LabelVisibilityPass.cpp).
#include "annotation/LabelRecords.h"
#include "core/TaskItem.h"
#include "platform/gfx/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include "interaction/HitPoint.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace KES {
class ObjDat;
}
namespace platform {
class Camera;
class Mesh;
class Texture;
} // namespace platform
namespace KES::LABELS_lib {
class ATLAS_Labels;
class ColorShape;
struct CloudPoint;
} // namespace KES::LABELS_lib

class LABELS_Script : public platform::Component {
  public:
    // Pixels compared by their index alone (for pixel sets).
    struct ItemEqualityComparer {
        bool operator()(const KES::LABELS_lib::affectedpixel& a,
                        const KES::LABELS_lib::affectedpixel& b) const {
            return a.index == b.index;
        }
        std::size_t operator()(const KES::LABELS_lib::affectedpixel& p) const;
    };

    // Peers, found when the component is created (none when absent).
    platform::Ref<platform::Component> MouseOrbit, ControlZoom, TEST_Script, ViewMODE_Script, AccionActual;
    platform::Ref<platform::Component> Deserializador_Script, TESTCREATOR_Script, GUI_TESTCREATOR_Script;
    platform::Ref<platform::Component> GUI_CONTROLLER_Script, TRANSLATIONS_Script, HISTOLOGYS_Script;
    platform::Ref<platform::Component> LOADER_Script;

    // The scene starts with an empty label store; a missing list is made again every frame.
    void onCreate() override;
    void update() override;

    // The look of the drawn labels: sizes in virtual GUI pixels, the icon names of the markers,
    // the hover ring and the leader band, and the style of the text box.
    float size_label = 20;
    float size_cloudpoint = 24;
    float LineWidth = 3;
    std::string GUI_Circle_white = "GUI_Circle_white";
    std::string GUI_Circle_cavity = "GUI_Circle_cavity";
    std::string GUI_Circle_diane = "GUI_Circle_diane";
    std::string LineWhite = "LineWhite";
    // The quiz drawing's markers and bands.
    std::string GUI_Circle_blue = "GUI_Circle_blue";
    std::string GUI_Circle_green = "GUI_Circle_green";
    std::string GUI_Circle_red = "GUI_Circle_red";
    std::string GUI_Circle_pro = "GUI_Circle_pro";
    std::string LineBlue = "LineBlue";
    std::string LineGreen = "LineGreen";
    std::string LineRed = "LineRed";
    std::string LabelTextStyle = "label_text";
    // A visibility pass in progress (the drawing waits for it).
    int comprobando_visibilidad = 0;

    // The GUI pass, by the open floating panel: the colour-ball editor's points, the label
    // editor's label with its cloud, or else every label of the scene's list with its marker,
    // leader line and text box; in screen pixels (drawn before the GUI scaling).
    void MakeGUI_Etiquetas();
    // One label: placed, then its marker and, from its second pass on, its outlines.
    void Render_Label(KES::LABELS_lib::ATLAS_Labels& label);
    // The same with the main camera's projection found once for the whole pass; the text box
    // beside the marker only when asked.
    void Render_Label(KES::LABELS_lib::ATLAS_Labels& label, const KES::LABELS_lib::PlacementPass& pass,
                      bool textBox);
    // The quiz's label views (LabelQuizDrawing.cpp), markers and lines without names: the
    // results, the unanswered labels to click, and the asked label's marker alone.
    void MakeGUI_Test_WrongAnswer();
    void MakeGUI_Test_FindPoint();
    void MakeGUI_Test_FindWord();
    // The GUI colour kept while a marker is tinted, and where the camera and its target stood
    // at the last quiz drawing.
    platform::Color GuiColor{1.0f};
    glm::vec3 LAST_CameraPosition{0.0f};
    glm::vec3 LAST_CameraTargetPosition{0.0f};
    void KeepCameraMemory();
    // The labels drawn in this or the previous GUI pass.
    int32_t CountRenderedLabels() const;

    int visibilityChecks = 0;
    bool lastCheckInBackground = false;
    // Raised while the camera moves: the label placement waits for it to settle.
    bool waiting_to_finish_visibility = false;

    // Every listed label's anchor is marked hidden until the next visibility check, so no label
    // is drawn while the camera turns.
    void Hide_GUITextLabels();
    // The visibility pass: every label's anchor checked, its hull rebuilt, then every label
    // placed again and crowded markers shrunk. In the background the checks are spread over
    // frames, five labels a frame; a request while another pass is checking is dropped.
    void Comprobar_visibilidad_del_labels(bool enBackground = false);
    platform::Routine Comprobar_visibilidad_del_labels_SUB(bool segundoplano);

    // What the pointer's clicks hand over. The quiz and the painting take them up; until then
    // they keep what was asked.
    std::weak_ptr<KES::LABELS_lib::ColorShape> selectedColorShape;
    std::weak_ptr<KES::LABELS_lib::CloudPoint> selectedColorShape_CP;
    std::weak_ptr<KES::LABELS_lib::ATLAS_Labels> ClickedLabel, LargeClickedLabel;
    int CloudPointsAdded = 0;

    // A click on an unanswered label during a find-the-point quiz answers it. A long press in
    // dissection (not in the lite interface) makes the label the edited one, takes its colour as
    // the painting colour and opens the label editor in the mode EditingLabel.
    void OnLabelClick(const std::shared_ptr<KES::LABELS_lib::ATLAS_Labels>& AL);
    void OnLabelLargeClick(const std::shared_ptr<KES::LABELS_lib::ATLAS_Labels>& AL);
    // A label placed outside the 3D view and under an open side panel, a bar or the flash
    // window, or any label while a tooltip shows; false while no side panel is open.
    bool IsOverWindow(const KES::LABELS_lib::ATLAS_Labels& AL) const;

    // Pins a new label to the pick and makes it the edited one: none for an empty hit or a full
    // list (one cap with Anadir_Label, so a label is never selected without being stored). A
    // duplicate of a listed label is returned as built, not stored and not selected.
    KES::LABELS_lib::LabelPtr SetearLabel(const KES::HITTING_lib::HitPointPtr& hit);
    // Stores the label while the list holds fewer than Max_LabelsCOUNT - 2 labels.
    void Anadir_Label(const KES::LABELS_lib::LabelPtr& label);
    bool LabelsFull() const;
    bool CheckDuplicateLabel(const KES::LABELS_lib::ATLAS_Labels& label) const;
    KES::LABELS_lib::LabelPtr GetLabel_By_Hash(float hash) const;
    // Asks for the translations the edited label's text names, then rewraps it.
    void Translate_selectedLabel();
    // Takes the label out of the list (by id) and leaves a new empty label edited.
    void Borrar_Label(const KES::LABELS_lib::ATLAS_Labels& label);
    // Gives every listed label a new empty cloud.
    void Eliminar_Nubes_Para_TEST();
    // Adds the hit to the label's cloud (an empty hit adds nothing), then rechecks the label's
    // anchor and rebuilds its hull; without a label, the edited one.
    void Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(const KES::HITTING_lib::HitPointPtr& hit);
    void Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(const KES::LABELS_lib::LabelPtr& label,
                                                             const KES::HITTING_lib::HitPointPtr& hit);
    // Colour balls (ColorBallEditing.cpp). Editing starts only in dissection outside the lite
    // interface; it records where to return, opens the editor panel and paints at 128 texels.
    void Open_EditingColorBalls(const std::shared_ptr<KES::ObjDat>& OD);
    // A point at the pick (world, 4 decimals), appended to the selected shape when `append` and
    // that shape belongs to the edited structure, else a new ball; then a 128-texel repaint.
    void Anadir_ColorShape(const std::shared_ptr<KES::ObjDat>& OD, const KES::HITTING_lib::HitPointPtr& hit,
                           bool append);

    // The painting (ColorBallPainting.cpp): the structure's shapes into a new overlay texture of
    // 128 texels a side, or with HD 512 (1024 from quality preset 3 on), reusing every shape's
    // valid texel cache. Points are carried into the mesh frame by the structure's placement.
    struct Triangle;
    struct Barycentric;
    // Colour tests one painting makes at most. A shared composition may hold any number of large
    // balls and the painting runs at once on the main thread: past this the rest of the painting
    // is left out (logged) and the shapes' caches are dropped.
    static constexpr long long kColourTestLimit = 1LL << 22;
    void Refresh_TEXURECOLOR(const std::shared_ptr<KES::ObjDat>& OD, bool HD);
    // Distance from P to the line through R1 and R2; not a number when R1 = R2.
    static float Distance_PR(const glm::vec3& P, const glm::vec3& R1, const glm::vec3& R2);
    // The two-point segment's colour at q, or opaque black outside its capsule.
    static glm::vec4 MustAddColor(const glm::vec3& q, const KES::LABELS_lib::ColorShape& segment);
    static bool PointInTriangle(const glm::vec2& q, const glm::vec2& a, const glm::vec2& b,
                                const glm::vec2& c);
    // Blur filters (BlurFilters.cpp): offered, nothing calls them. The simple blur averages the
    // pixels of a run that are darker in green than its centre; its accumulators are fields.
    class LinearBlur;
    float avgR = 0, avgG = 0, avgB = 0, avgA = 0, blurPixelCount = 0;
    std::shared_ptr<platform::Texture> FastBlur(std::shared_ptr<platform::Texture> image, int radius,
                                                int iterations);
    std::shared_ptr<platform::Texture> BlurImage(const platform::Texture& image, int blurSize,
                                                 bool horizontal);
    void ResetPixel();
    void AddPixel(const glm::vec4& pixel);
    void CalcPixel();

    // Geometry (SurfaceGeometry.cpp): offered, nothing calls them.
    struct Intersection {
        bool lines_intersect = false;
        bool segments_intersect = false;
        glm::vec2 intersection{0.0f}, close_p1{0.0f}, close_p2{0.0f};
    };
    static float sign(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3);
    static float Area(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3);
    static glm::vec3 GetBarycentric(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c,
                                    const glm::vec2& p);
    static glm::vec3 GetClosestPointOnLineSegment(const glm::vec3& origin, const glm::vec3& end,
                                                  const glm::vec3& point);
    // Parallel lines give no intersection and points of not-a-number coordinates.
    static Intersection FindIntersection(const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3,
                                         const glm::vec2& p4);
    static std::vector<glm::vec2> GetEnlargedPolygon(const std::vector<glm::vec2>& points, float offset);
    // The surface point at a texture coordinate, placed as this component's object; (0, 0, 0)
    // when no triangle holds it.
    glm::vec3 UvTo3D(const glm::vec2& uv, const platform::Mesh& mesh) const;

    // Takes the point out of the edited label's cloud (never its last point); the later points
    // move up, then the anchor is rechecked and the hull rebuilt.
    void Borrar_Punto_de_la_nube(const std::shared_ptr<KES::LABELS_lib::CloudPoint>& CP);
    void Borrar_Punto_de_la_nube(const KES::LABELS_lib::LabelPtr& label,
                                 const std::shared_ptr<KES::LABELS_lib::CloudPoint>& CP);

    // A new empty edited label and a new empty list of Max_LabelsCOUNT slots.
    void Resetar_Labels();
    // Toggles the pointer tool that adds cloud points to labels.
    void Toogle_EtiquetarNuevoPunto();
    // The composition's labels: each label element is read; with GenerarEtiqueta it is added at
    // once, kept switched off while the composition loads (then as saved), and rewrapped. The task item
    // completes when the translations a label's text names have arrived, and at once for a
    // duplicate or an unreadable label, so that a load never waits for nothing. A duplicate is
    // returned as read, not added; an unreadable label gives none.
    KES::LABELS_lib::LabelPtr Deserializar_LABEL_from_DOC(const std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI,
                                                          pugi::xml_node element, bool GenerarEtiqueta);
    platform::Routine WaitToLoadComp_to_Add_Label(std::shared_ptr<KES::TASK_lib::TASK_ITEM> TI,
                                                  KES::LABELS_lib::LabelPtr label);
    // Asks for the translations that the texts and Latin names of a list's labels name, as a
    // task of its own that nothing waits for; no list asks for nothing.
    void TranslateLabels(const std::shared_ptr<KES::LABELS_lib::ATLAS_LabelList>& list);
    // Asks for a prepared label list per structure ("l" + the structure id past its first
    // character + the kind's suffix) and watches each request: a failed "_acc" list is asked
    // for once more in its plain form.
    void Autoetiquetar(const std::string& kind, const std::vector<std::shared_ptr<KES::ObjDat>>& ODs);
    platform::Routine Check_AUTOETIQUETADO(std::shared_ptr<KES::TASK_lib::TASK_ITEM> TI);
    // The grid cloud: a label on every point of a 64 x 64 screen grid (8 pixels apart, centred
    // on the view) whose four neighbours hit the same structure close by; one row a frame.
    platform::Routine GenerateRandomCloud_CORR1();
    // The sampled cloud: at most one well-seen label on each selected structure (those in view
    // when none is selected), up to 20, found by random triangles scored by rings of picks
    // around them. It leaves nothing selected.
    platform::Routine GenerateRandomCloud_CORR2();
    // A quiz on the composition's labels: an undo snapshot first; with fewer than 4 labels drawn
    // in the last GUI pass the sampled cloud makes them, then the quiz creator runs.
    void GenerateRandomTest();
    platform::Routine GenerateRandomTest_SUB();
    // Tries on one structure: a tenth of its vertex count, 10 to 200.
    static int RandomCloudTries(int vertexCount);
    // Asks the resource lookup for a label list document, for the receiver "LOAD_LL".
    void Redescargar_LabelList(const std::string& itemID,
                               const std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI);

  private:
    void MakeGUI_ColorBallPoints(const platform::Camera& camera, float widthRel);
    void MakeGUI_EditedLabelCloud(const platform::Camera& camera, float widthRel,
                                  const KES::LABELS_lib::PlacementPass& pass);
    static void Translate(const std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI,
                          const KES::LABELS_lib::LabelPtr& label, KES::TRANS_lib::TransHelper& text);
};
