/*
 * Keeps a label selection available for the scene and passes edits of point clouds on to it. The
 * selection lives in the shared stage data, not in this component: creation fills it with an empty
 * label and list, and each update restores both if the list has gone. Cloud edits act on a given
 * label or, in the short forms, on the selected one. After an edit the label's visibility is
 * checked first and its hull refreshed last.
 */
#include "annotation/LABELS_Script.h"

#include "annotation/ComponentPeers.h"
#include "annotation/LabelRecords.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "interaction/AA_lib.h"
#include "platform/base/Log.h"

#include <functional>

using KES::LABELS_lib::PeerOn;
using KES::LABELS_lib::PeerOnMainCamera;

void LABELS_Script::onCreate() {
    MouseOrbit = PeerOnMainCamera("MouseOrbit");
    ControlZoom = PeerOnMainCamera("ControlZoom");
    TEST_Script = PeerOnMainCamera("TEST_Script");
    ViewMODE_Script = PeerOnMainCamera("ViewMODE_Script");
    AccionActual = PeerOnMainCamera("AccionActual");
    Deserializador_Script = PeerOn("DESERIALIZADOR", "Deserializador_Script");
    // Both names refer to the same peer.
    TESTCREATOR_Script = GUI_TESTCREATOR_Script = PeerOn("GUI", "GUI_TESTCREATOR");
    GUI_CONTROLLER_Script = PeerOn("GUI", "GUI_CONTROLLER");
    TRANSLATIONS_Script = PeerOn("ARRAYS", "TRANSLATIONS_Script");
    HISTOLOGYS_Script = PeerOn("ARRAYS", "HISTOLOGYS_Script");
    LOADER_Script = PeerOn("LOADER", "LOADER_Script");
    Resetar_Labels();
}

void LABELS_Script::update() {
    // Only a missing list triggers the reset; a missing label alone does not.
    if (!KES::Pack::STAGEs().main.LABELs.selectedLL) Resetar_Labels();
}

std::size_t LABELS_Script::ItemEqualityComparer::operator()(const KES::LABELS_lib::affectedpixel& p) const {
    // Pixels with the same index get the same hash, whatever else they hold.
    return std::hash<int>{}(p.index);
}

void LABELS_Script::Hide_GUITextLabels() {
    if (const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL) list->hide_labels();
}

void LABELS_Script::Borrar_Punto_de_la_nube(const std::shared_ptr<KES::LABELS_lib::CloudPoint>& CP) {
    Borrar_Punto_de_la_nube(KES::Pack::STAGEs().main.LABELs.selectedLabel, CP);
}

void LABELS_Script::Borrar_Punto_de_la_nube(const KES::LABELS_lib::LabelPtr& label,
                                            const std::shared_ptr<KES::LABELS_lib::CloudPoint>& CP) {
    if (!label || !CP) return;
    // The label's own removal keeps its last point; the anchor and hull follow the new cloud.
    label->Borrar_Punto_de_la_nube(*CP);
    label->Comprobar_Visibilidad();
    label->Refresh_ConvexHull();
}

void LABELS_Script::Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(
    const KES::HITTING_lib::HitPointPtr& hit) {
    Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(KES::Pack::STAGEs().main.LABELs.selectedLabel, hit);
}

void LABELS_Script::Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(
    const KES::LABELS_lib::LabelPtr& label, const KES::HITTING_lib::HitPointPtr& hit) {
    // Counts every call, including those turned away below for a missing label or a hit marked as
    // none.
    ++CloudPointsAdded;
    if (!label || !hit || hit->NULL_hit) return;
    label->Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(
        *hit, KES::Pack::STAGEs().main.LABELs.multiple_POINTARRAY_Length);
    label->Comprobar_Visibilidad();
    label->Refresh_ConvexHull();
}

void LABELS_Script::Toogle_EtiquetarNuevoPunto() {
    KES::AA_lib::Toggle_MouseTool(KES::AA_lib::mouseTool::etiquetando_cloud);
}

void LABELS_Script::Resetar_Labels() {
    auto& labels = KES::Pack::STAGEs().main.LABELs;
    // The old labels are hidden before the list is replaced, because afterwards Hide_GUITextLabels
    // reaches only the new one.
    if (labels.selectedLL) labels.selectedLL->hide_labels();
    labels.selectedLabel = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
    labels.selectedLL = std::make_shared<KES::LABELS_lib::ATLAS_LabelList>(labels.Max_LabelsCOUNT);
}
