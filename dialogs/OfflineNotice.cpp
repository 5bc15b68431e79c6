// The offline edition's notice, shown while a composition loads: a click anywhere on it counts
// the click on the server and opens the offline edition's store page.
#include "core/GuiTextTable.h"
#include "core/MultiTASK.h"
#include "core/TASK_lib.h"
#include "core/TaskItem.h"
#include "dialogs/GUI_ADDS.h"
#include "net/AtlasInstruction.h"
#include "net/ComunicateWithSever.h"
#include "platform/gui/Gui.h"

#include <memory>

namespace {
constexpr int kText = 337;
}

void GUI_ADDS::OfflinePage(float W, float H) {
    using platform::Gui;
    const platform::GuiRect F{0, 0, W, H - 45};
    if (Gui::button(F, "", Gui::style("b_transparent"))) {
        auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>("ANALITICYS"));
        if (MT) {
            auto item = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("MAIN"));
            KES::ENLACER_lib::ComunicateWithSever(item, KES::ENLACER_lib::ATLAS_Instruction::ANALYTICS,
                                                  {"OFFADD_CLICK", ""});
        }
        OpenStorePage(true);
    }
    Gui::drawTexture({4, 4, W / 2 - 48, H - 53}, kestrovaoff.get(), platform::ScaleMode::ScaleAndCrop);
    Gui::label({W / 2 - 50, 0, W / 2 + 30, H - 45}, KES::TRANS_lib::GuiText(kText), Gui::style("h4_left"));
}
