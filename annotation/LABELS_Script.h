#pragma once
// The labels controller on "ARRAYS". For now it keeps what the camera asks of it: the text labels
// hidden while the camera turns, and a request to re-check which labels are visible.
#include "annotation/LabelRecords.h"
#include "core/TaskItem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include "interaction/HitPoint.h"

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace KES {
class ObjDat;
}
namespace KES::LABELS_lib {
class ATLAS_Labels;
class ColorShape;
struct CloudPoint;
} // namespace KES::LABELS_lib

class GUI_CONTROLLER;

class LABELS_Script : public platform::Component {
  public:
    // The look of the drawn labels: sizes in virtual GUI pixels, the icon names of the markers,
    // the hover ring and the leader band, and the style of the text box.
    float size_label = 20;
    float size_cloudpoint = 24;
    float LineWidth = 3;
    std::string GUI_Circle_white = "GUI_Circle_white";
    std::string GUI_Circle_cavity = "GUI_Circle_cavity";
    std::string GUI_Circle_diane = "GUI_Circle_diane";
    std::string LineWhite = "LineWhite";
    std::string LabelTextStyle = "label_text";
    // A visibility pass in progress (the drawing waits for it).
    int comprobando_visibilidad = 0;

    // The GUI pass: every label of the scene's list with its marker, leader line and text box,
    // in screen pixels (drawn before the GUI scaling).
    void MakeGUI_Etiquetas();
    void Render_Label(KES::LABELS_lib::ATLAS_Labels& label);
    // The same with the main camera's projection found once for the whole pass.
    void Render_Label(KES::LABELS_lib::ATLAS_Labels& label, const KES::LABELS_lib::PlacementPass& pass);
    // The labels drawn in this or the previous GUI pass.
    int32_t CountRenderedLabels() const;

    // Frame in which the text labels were last hidden; they show again on the next frame.
    int64_t GUITextLabelsHiddenFrame = -1;
    int visibilityChecks = 0;
    bool lastCheckInBackground = false;
    // Raised while the camera moves: the label placement waits for it to settle.
    bool waiting_to_finish_visibility = false;

    void Hide_GUITextLabels();
    bool GUITextLabelsHidden() const;
    // The visibility pass: every label's anchor checked, its hull rebuilt, then every label
    // placed again and crowded markers shrunk. In the background the checks are spread over
    // frames, five labels a frame; a request while another pass is checking is dropped.
    void Comprobar_visibilidad_del_labels(bool enBackground = false);
    platform::Routine Comprobar_visibilidad_del_labels_SUB(bool segundoplano);

    // What the pointer's clicks hand over. The label editor, the quiz and the painting take
    // them up; until then they keep what was asked.
    std::weak_ptr<KES::LABELS_lib::ColorShape> selectedColorShape;
    std::weak_ptr<KES::LABELS_lib::CloudPoint> selectedColorShape_CP;
    std::weak_ptr<KES::LABELS_lib::ATLAS_Labels> ClickedLabel, LargeClickedLabel;
    int LabelsSet = 0, CloudPointsAdded = 0, ColorShapesAdded = 0, TextureRefreshes = 0;

    // A click on a label is kept for the quiz; a long press in dissection (not in the lite
    // interface) makes the label the edited one and takes its colour as the painting colour,
    // and is kept for the label editor.
    void OnLabelClick(const std::shared_ptr<KES::LABELS_lib::ATLAS_Labels>& AL);
    void OnLabelLargeClick(const std::shared_ptr<KES::LABELS_lib::ATLAS_Labels>& AL);
    void SetearLabel(const KES::HITTING_lib::HitPointPtr& /*hit*/) { ++LabelsSet; }
    // Adds the hit to the edited label's cloud (an empty hit adds nothing), then rechecks the
    // label's anchor and rebuilds its hull.
    void Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(const KES::HITTING_lib::HitPointPtr& hit);
    void Anadir_ColorShape(const std::shared_ptr<KES::ObjDat>& /*OD*/,
                           const KES::HITTING_lib::HitPointPtr& /*hit*/, bool /*append*/) {
        ++ColorShapesAdded;
    }
    void Refresh_TEXURECOLOR(const std::shared_ptr<KES::ObjDat>& /*OD*/, bool /*HD*/) { ++TextureRefreshes; }
    // Takes the point out of the edited label's cloud (never its last point); the later points
    // move up, then the anchor is rechecked and the hull rebuilt.
    void Borrar_Punto_de_la_nube(const std::shared_ptr<KES::LABELS_lib::CloudPoint>& CP);

    // The composition's labels: the scene's list starts empty, then each label element is read
    // into it. The task item completes when the translations a taken label's text names have
    // arrived, and at once for a duplicate or an unreadable label, so that a load never waits
    // for nothing.
    void Resetar_Labels();
    // Toggles the pointer tool that adds cloud points to labels.
    void Toogle_EtiquetarNuevoPunto();
    KES::LABELS_lib::LabelPtr Deserializar_LABEL_from_DOC(const std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI,
                                                          pugi::xml_node element, bool GenerarEtiqueta);
    // Asks for the translations that the texts and Latin names of the scene's labels name, as a
    // task of its own that nothing waits for.
    void TranslateLabels();

  private:
    static void Translate(const std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI,
                          const KES::LABELS_lib::LabelPtr& label, KES::TRANS_lib::TransHelper& text);
};
