// The player's set-up, its peers, the key lookup, the release of the structures and the two
// one-time alerts of structure clicks.
#include "annotation/GUI_TIMELINE.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "annotation/TimelineKeys.h"
#include "core/AtlasStage.h"
#include "core/FlashMsg.h"
#include "core/GuiTextTable.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_FLASH.h"
#include "interaction/MouseOrbit.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <memory>

// All slots exist from the start and are empty, so keys can be stored by index without growing the
// list. KeyCount alone tells how many are in use.
void GUI_TIMELINE::onCreate() {
    auto& timeline = KES::Pack::STAGEs().main.TIMELINE;
    timeline.timekeys.assign(KES::TIMELINE_lib::kTimeKeySlots, nullptr);
    timeline.KeyCount = 0;
}

// The result points to a member of this player, so it must not outlive it, and callers have to
// test for null before they draw.
const GuiIconRef* GUI_TIMELINE::IndicatorPicture(KES::TIMELINE_lib::TimeIndicatorType kind) const {
    using KES::TIMELINE_lib::TimeIndicatorType;
    switch (kind) {
    case TimeIndicatorType::flecha:
        return &TX_Indicator_flecha;
    case TimeIndicatorType::circulo:
        return &TX_Indicator_circulo;
    case TimeIndicatorType::recta:
        return &TX_Indicator_recta;
    case TimeIndicatorType::arco1:
        return &TX_Indicator_arco1;
    case TimeIndicatorType::arco2:
        return &TX_Indicator_arco2;
    case TimeIndicatorType::arco3:
        return &TX_Indicator_arco3;
    case TimeIndicatorType::rotacionDCH:
        return &TX_Indicator_rotacionDCH;
    case TimeIndicatorType::rotacionIZQ:
        return &TX_Indicator_rotacionIZQ;
    case TimeIndicatorType::angulacion90DCH:
        return &TX_Indicator_angulacion90DCH;
    case TimeIndicatorType::angulacion90IZQ:
        return &TX_Indicator_angulacion90IZQ;
    case TimeIndicatorType::movstep:
        return &TX_Indicator_movstep;
    default:
        return nullptr; // undefined and the three angle kinds show nothing
    }
}

MouseOrbit* GUI_TIMELINE::orbit() const {
    return platform::Scene::current().findComponent<MouseOrbit>().get();
}

LABELS_Script* GUI_TIMELINE::labels() {
    return platform::Scene::current().findComponent<LABELS_Script>().get();
}

// Taken from the player's own object, unlike the orbit and the labels, which are searched for in
// the whole scene; null when it has none.
GUI_FLASH* GUI_TIMELINE::flash() {
    return sceneObject().getComponent<GUI_FLASH>().get();
}

// The one checked way to a key, and callers must test the result. With a KeyCount of 3, index 2 is
// looked up and index 3 gives null although its slot exists; an empty slot or a key flagged NULL_
// gives null too. The shared pointer keeps the key alive for the caller even if it leaves the
// timeline meanwhile.
GUI_TIMELINE::KeyPtr GUI_TIMELINE::KeyAt(int index) {
    const auto& timeline = KES::Pack::STAGEs().main.TIMELINE;
    if (index < 0 || index >= timeline.KeyCount || index >= static_cast<int>(timeline.timekeys.size()))
        return nullptr;
    auto key = timeline.timekeys[static_cast<std::size_t>(index)];
    return key && !key->NULL_ ? key : nullptr;
}

// Releases each structure in play from the timeline's hold and shows it, up to the first empty
// entry. The visibility check comes last so that it works with the flags just set.
void GUI_TIMELINE::UnHide() {
    for (const auto& od : KES::Pack::STAGEs().main.GOs.InPlay.objs) {
        if (!od) break;
        od->AdT.active = false;
        od->AdT.Set_visibility(true);
        od->AdVM.Comprobar_Visibilidad();
    }
}

bool GUI_TIMELINE::EditingAnimationAlert() {
    // Without keys the alert is not used up, so it can still come once the timeline has some.
    // After it has been given, the structures are no longer released here.
    if (EditingAnimationAlert_done || KES::Pack::STAGEs().main.TIMELINE.KeyCount <= 0) return false;
    UnHide();
    // Older messages are cleared first, so the warning stands alone. Without a flash component the
    // alert still counts as done and true is returned.
    if (auto* f = flash()) {
        f->SpaceTime_Counter = 0;
        f->FH.Clear();
        f->FH.AddMsg(std::make_shared<FlashMsg>(KES::TRANS_lib::GuiText(322), 20.0f, flashtype::warning,
                                                flashpos::bottom, flashover::stage, 0.0f, 0.0f, nullptr));
    }
    EditingAnimationAlert_done = true;
    return true;
}

// Hidden structures are shown again on every call; the flag limits only the clearing of messages
// to the first one. The result is false on each path, while EditingAnimationAlert returns true the
// one time it acts.
bool GUI_TIMELINE::HidenObjectsAlert() {
    if (KES::Pack::STAGEs().main.GOs.InPlay.n_hidden > 0) UnHide();
    if (HidenObjectsAlert_done) return false;
    if (auto* f = flash()) {
        f->SpaceTime_Counter = 0;
        f->FH.Clear();
    }
    HidenObjectsAlert_done = true;
    return false;
}
