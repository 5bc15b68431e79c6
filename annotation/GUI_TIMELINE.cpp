#include "annotation/GUI_TIMELINE.h"

#include "annotation/LabelRecords.h"
#include "annotation/TimelineKeys.h"
#include "core/AtlasStage.h"
#include "core/FlashMsg.h"
#include "core/GuiTextTable.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_FLASH.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

#include <memory>

void GUI_TIMELINE::StopMovie() {
    auto& stage = KES::Pack::STAGEs().main;
    if (!stage.TIMELINE.Playing) return;
    stage.TIMELINE.Playing = false;
    stage.ACT.AA.moviendo_timeline_playing = false;
    for (const auto& key : stage.TIMELINE.timekeys)
        if (key) key->playing = false;
    platform::Log::message("StopMovie");
}

void GUI_TIMELINE::UnHide() {
    for (const auto& od : KES::Pack::STAGEs().main.GOs.InPlay.objs) {
        if (!od) break;
        od->AdT.active = false;
        od->AdT.Set_visibility(true);
    }
}

bool GUI_TIMELINE::EditingAnimationAlert() {
    if (EditingAnimationAlert_done || KES::Pack::STAGEs().main.TIMELINE.KeyCount <= 0) return false;
    UnHide();
    if (auto flash = sceneObject().getComponent<GUI_FLASH>()) {
        flash->SpaceTime_Counter = 0;
        flash->FH.Clear();
        flash->FH.AddMsg(std::make_shared<FlashMsg>(KES::TRANS_lib::GuiText(322), 20.0f, flashtype::warning,
                                                    flashpos::bottom, flashover::stage, 0.0f, 0.0f, nullptr));
    }
    EditingAnimationAlert_done = true;
    return true;
}

bool GUI_TIMELINE::HidenObjectsAlert() {
    if (KES::Pack::STAGEs().main.GOs.InPlay.n_hidden > 0) UnHide();
    if (HidenObjectsAlert_done) return false;
    if (auto flash = sceneObject().getComponent<GUI_FLASH>()) {
        flash->SpaceTime_Counter = 0;
        flash->FH.Clear();
    }
    HidenObjectsAlert_done = true;
    return false;
}

void GUI_TIMELINE::PLAY(int loops) {
    if (loops != -1) Loops = loops;
    KES::Pack::STAGEs().main.TIMELINE.Playing = true;
}

void GUI_TIMELINE::TranslateMsgs() {
    ++translationRequests;
}

void GUI_TIMELINE::CorregirTimeline() {
    auto& timeline = KES::Pack::STAGEs().main.TIMELINE;
    const auto& inPlay = KES::Pack::STAGEs().main.GOs.InPlay;
    for (std::size_t i = 0; i < timeline.timekeys.size() && timeline.timekeys[i]; ++i) {
        auto& key = *timeline.timekeys[i];
        key.KeyIndex = static_cast<int32_t>(i);
        for (const auto& E : key.eventos.eventos)
            if (auto* hide = dynamic_cast<KES::TIMELINE_lib::EventoInf_hide*>(E.get());
                hide && !hide->TargetEstructure_OD.lock())
                hide->TargetEstructure_OD = inPlay.FindByVisualID(hide->TargetEstructure_ID);
    }
}

void GUI_TIMELINE::CountTotalDuration() {
    TotalDuration = 0;
    for (const auto& key : KES::Pack::STAGEs().main.TIMELINE.timekeys) {
        if (!key) break;
        TotalDuration += key->PauseDelay;
    }
}
