// The play buttons of the small timeline panel and of the editor's key strip.
#include "annotation/GUI_TIMELINE.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "gui/InterfaceWindow.h"
#include "platform/gui/Gui.h"

#include <cmath>
#include <string>

using platform::Gui;
using platform::GuiRect;

void GUI_TIMELINE::MakeCONTENTS_easy(KES::GUI_lib::InterfaceWindow& IFW) {
    MakePlayButtons(IFW.MainArea);
}

void GUI_TIMELINE::MakeCONTENTS(KES::GUI_lib::InterfaceWindow&) {}

// The early return comes before beginGroup, so each group that is opened is also closed at the
// end.
void GUI_TIMELINE::MakePlayButtons(const GuiRect& Area) {
    const auto& timeline = KES::Pack::STAGEs().main.TIMELINE;
    if (timeline.KeyCount < 2) return;
    const float H = Area.height;
    const auto& style = Gui::style("w_easy_butt");
    // Squares as tall as the area, relative to the group's corner: at height 30 column 2 starts at
    // x = 60.
    auto at = [H](int column) { return GuiRect{H * static_cast<float>(column), 0, H, H}; };
    Gui::beginGroup(Area);
    if (!timeline.Playing) {
        const int current = timeline.CurrK_index;
        if (current > 0 && Gui::button(at(0), TX_RW.get(), style)) GoKey(current - 1);
        // While structures are hidden the middle button releases them instead of playing; play
        // returns once n_hidden is 0.
        if (KES::Pack::STAGEs().main.GOs.InPlay.n_hidden > 0) {
            if (Gui::button(at(1), TX_UNHIDE.get(), style)) UnHide();
        } else if (Gui::button(at(1), TX_Play.get(), style)) {
            PLAY(-1);
        }
        // With 4 keys, index 3 is the last and offers the return to key 0. An index of -1, left by
        // deleting the last key, makes this button go to key 0.
        if (current + 1 < timeline.KeyCount) {
            if (Gui::button(at(2), TX_FF.get(), style)) GoKey(current + 1);
        } else if (Gui::button(at(2), TX_REPEAT.get(), style)) {
            GoKey(0);
        }
    } else if (RepeatCountDown > 0) {
        Gui::button(at(1), TX_REPEAT.get(), style);
        // Rounds to the nearest second, so 4.6 left shows 5 and 0.4 shows 0.
        const int seconds = static_cast<int>(std::nearbyint(RepeatCountDown));
        Gui::label(at(1), std::to_string(seconds), Gui::style("PercentPlayed"));
    } else {
        if (Gui::button(at(1), TX_Pause.get(), style)) StopMovie();
        Gui::label(at(1), std::to_string(timeline.CurrK_index) + "/" + std::to_string(timeline.KeyCount),
                   Gui::style("PercentPlayed"));
    }
    Gui::endGroup();
}
