#include "annotation/GUI_TIMELINE.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"

void GUI_TIMELINE::StopMovie() {
    auto& stage = KES::Pack::STAGEs().main;
    if (!stage.TIMELINE.Playing) return;
    stage.TIMELINE.Playing = false;
    stage.ACT.AA.moviendo_timeline_playing = false;
    platform::Log::message("StopMovie");
}
