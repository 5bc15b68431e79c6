// Pinning labels to picks and the edits of the scene's label store.
#include "annotation/LABELS_Script.h"
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"

#include "composition/AsignadorDeInformacion.h"
#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/EncUniqueName.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace {

using KES::LABELS_lib::ATLAS_Labels;
using KES::LABELS_lib::LabelPtr;

KES::GV_packs::LABELs& Labels() {
    return KES::Pack::STAGEs().main.LABELs;
}

std::string FaceText(KES::HITTING_lib::HitFaceView face) {
    return face == KES::HITTING_lib::HitFaceView::forward ? "forward" : "backward";
}

// The label text refers to the structure's numbered name translation: "t_" becomes "*".
std::string NameReference(const KES::HITTING_lib::ATLAS_HitPoint& hit) {
    const auto* info = dynamic_cast<AsignadorDeInformacion*>(hit.AsignadorDeInformacion.get());
    auto record = info ? info->informacion : nullptr;
    if (!record) {
        // The component and the scene record share the structure record once it has arrived.
        const auto OD = hit.objDat();
        record = OD ? OD->informacion : nullptr;
    }
    if (!record) return "";
    // Works on a copy, so the shared record keeps its "t_" form. For example "t_12_t_5" becomes
    // "*12_t_5" and then "*12_*5"; the search resumes just behind the inserted star.
    std::string id = record->Translation_ID;
    for (std::size_t at = id.find("t_"); at != std::string::npos; at = id.find("t_", at + 1))
        id.replace(at, 2, "*");
    return id;
}

// The structure under the pick, its components and its record with the cuts as they are now.
void LinkToStructure(ATLAS_Labels& L, const KES::HITTING_lib::ATLAS_HitPoint& hit) {
    // The picked object may be gone by now; the label then gets an empty structure id and no plane
    // or scalpel component.
    const auto object = hit.RaycastHit.object.lock();
    L.associated_ATLAS_Estructure_ID = object ? object->name : "";
    L.associated_ATLAS_Estructure_Transform = hit.RaycastHit.object;
    L.asociate_AsignadorDeInformacion_Script = hit.AsignadorDeInformacion;
    if (object) {
        L.asociate_AsignadorDePlano_Script = object->getComponent("AsignadorDePlano");
        L.asociate_AsignadorDeBisturi_Script = object->getComponent("AsignadorDeBisturi");
    }
    const auto OD = hit.objDat();
    L.asociated_OD = OD;
    // Without a record the two cut offsets keep the values a new label starts with.
    if (!OD) return;
    L.Self_PLANO_OFFSET = OD->AdP.FormulaDelPlano;
    L.Self_ESFERICO_OFFSET = OD->AdE.E_Compuesto;
}

LabelPtr NewLabel(const KES::HITTING_lib::ATLAS_HitPoint& hit) {
    auto L = std::make_shared<ATLAS_Labels>();
    // The quiz drawing ends its walk at the first label with this flag set, so a listed label must
    // have it off.
    L->NULL_ = false;
    // The list takes a slot whose label has an empty ID as free, so without an ID this label would
    // be overwritten by the next one added.
    L->SetID(KES::ENC_lib::Generate_Unique_Name("lb"));
    L->FromAutoLabeling.clear();
    L->texto.SetAllMsg(NameReference(hit));
    L->Su_Estructure_esta_visible = true;
    L->active = true;
    L->WorldPosition = hit.RaycastHit.point;
    L->TriangleHitted = hit.RaycastHit.triangleIndex;
    L->minOpacidad = 1;
    // Zero distance puts the label right on its anchor and makes it jump there instead of easing.
    L->dist = 0;
    // The first cloud point is the hit; adding it also builds the hull.
    L->Anadir_Punto_al_multiple_surfaceBackface_POINTARRAY(hit, Labels().multiple_POINTARRAY_Length);
    LinkToStructure(*L, hit);
    // The duplicate check stops at a listed label whose hash is 0 and skips one with an equal
    // hash, so the hash has to be set before the label is checked or stored.
    L->LabelHash = KES::LABELS_lib::NewLabelHash();
    return L;
}

} // namespace

bool LABELS_Script::LabelsFull() const {
    const auto& labels = Labels();
    // Two places stay unused: with a maximum of 200, a count of 197 still accepts a label and 198
    // is full. A missing list reads as not full, so callers test for the list themselves.
    return labels.selectedLL && labels.selectedLL->count >= labels.Max_LabelsCOUNT - 2;
}

LabelPtr LABELS_Script::SetearLabel(const KES::HITTING_lib::HitPointPtr& hit) {
    platform::Log::message("HitLabel  " + (hit ? FaceText(hit->direccion) : std::string()));
    if (!hit || hit->NULL_hit) return nullptr;
    // The one cap of Anadir_Label, tested before anything is built.
    if (!Labels().selectedLL || LabelsFull()) return nullptr;
    auto L = NewLabel(*hit);
    // A duplicate is returned but neither stored nor selected, so a non-null result does not prove
    // that the label is in the list.
    if (CheckDuplicateLabel(*L)) return L;
    Anadir_Label(L);
    // Must come before the translation request, which takes its label from this field.
    Labels().selectedLabel = L;
    Translate_selectedLabel();
    L->Refresh_Label_Position();
    // Starts the drawn position on its target, so the new label does not glide in from elsewhere.
    L->Screen_Actual_Position = L->Get_Screen_Searched_Position();
    L->Refresh_ConvexHull();
    return L;
}

void LABELS_Script::Anadir_Label(const LabelPtr& label) {
    // A label that cannot be stored is dropped without a message or a result; a caller that needs
    // to know must test beforehand, as SetearLabel does.
    if (!label || !Labels().selectedLL || LabelsFull()) return;
    Labels().selectedLL->Anadir_Label(label);
}

bool LABELS_Script::CheckDuplicateLabel(const ATLAS_Labels& label) const {
    return Labels().selectedLL && Labels().selectedLL->CheckDuplicateLabel(label);
}

LabelPtr LABELS_Script::GetLabel_By_Hash(float hash) const {
    return Labels().selectedLL ? Labels().selectedLL->GetLabel_By_Hash(hash) : nullptr;
}

void LABELS_Script::Borrar_Label(const ATLAS_Labels& label) {
    if (Labels().selectedLL) Labels().selectedLL->Delete_Label_From_List(label);
    // Done after the deletion, because the argument may refer to the selected label, which this
    // line releases. The selection becomes a blank label rather than null, whichever label was
    // deleted.
    Labels().selectedLabel = std::make_shared<ATLAS_Labels>();
}

void LABELS_Script::Eliminar_Nubes_Para_TEST() {
    const auto& list = Labels().selectedLL;
    if (!list) return;
    for (const auto& label : list->Labels) {
        // Deleting moves the last label into the gap, so the first empty slot marks the end of the
        // used ones.
        if (!label) break;
        label->Initilize_clouds(Labels().multiple_POINTARRAY_Length);
    }
}
