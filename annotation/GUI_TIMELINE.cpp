#include "annotation/GUI_TIMELINE.h"

#include "annotation/LabelRecords.h"
#include "annotation/TimelineKeys.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"

namespace {

KES::GV_packs::TIMELINE& Timeline() {
    return KES::GV::get().STAGEs.main.TIMELINE;
}

} // namespace

void GUI_TIMELINE::StopMovie() {
    auto& timeline = Timeline();
    timeline.Playing = false;
    for (const auto& key : timeline.timekeys)
        if (key) key->playing = false;
}

void GUI_TIMELINE::PLAY(int loops) {
    if (loops != -1) Loops = loops;
    Timeline().Playing = true;
}

void GUI_TIMELINE::TranslateMsgs() {
    ++translationRequests;
}

void GUI_TIMELINE::CorregirTimeline() {
    auto& timeline = Timeline();
    const auto& inPlay = KES::GV::get().STAGEs.main.GOs.InPlay;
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
    for (const auto& key : Timeline().timekeys) {
        if (!key) break;
        TotalDuration += key->PauseDelay;
    }
}
