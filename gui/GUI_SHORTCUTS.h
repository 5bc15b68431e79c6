#pragma once
// The puzzle shortcuts (on "GUI"): which pieces of the scene's puzzle are near the place the
// camera looks at, their order by distance, the piece under a press, the floating panel with
// its plus and minus buttons, and the merge of the marked pieces' documents.
#include "gui/DragHelper.h"
#include "gui/GUIGAL.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <pugixml.hpp>

#include <memory>

namespace platform {
struct GuiRect;
}
namespace KES::BROWSER_lib {
struct bw_div;
struct bw_item;
} // namespace KES::BROWSER_lib
class GUI_CONTROLLER;

class GUI_SHORTCUTS : public platform::Component {
  public:
    using ItemPtr = std::shared_ptr<KES::BROWSER_lib::bw_item>;

    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    // Counters no operation reads.
    int ShortCutsGroups = 0, ShortCutsEnvironments = 0, ShortCutsInScreen = 0, ShortCutsSelected = 0;
    bool ShowMoreItemsIcon = false;
    DragHelper DH;
    bool forzarChequeoDeDistancia = true;
    bool WaitUnitlNextClick = false;
    GuiIconRef TX_plus_big{"puzzle_help"}, TX_plus{"puzzle_plus"}, TX_less{"puzzle_less"};

    void onCreate() override;
    // Refreshes each piece's nearness, only when forced; clears the flag.
    void CheckearCercania();
    // Each piece's distance to the camera, then the pieces by that distance; a piece without a
    // record stops it before the sort.
    void Short(const std::shared_ptr<KES::BROWSER_lib::bw_div>& Div, bool forzar);
    // The piece whose icon takes the press, or null.
    ItemPtr FindNearestShortcutOnClick();
    void Make_EASY(const platform::GuiRect& WindowRect);
    platform::Routine Click_PLUS();
    platform::Routine Click_LESS();
    // The marked pieces' structures and tissues in one document (each once), framed by the first
    // marked piece's; null when no piece was marked. The pieces are unmarked.
    std::shared_ptr<pugi::xml_document> FusionateDocs();
    // Marks or unmarks a piece for the merge.
    platform::Routine ClickOnItem(ItemPtr item);

  private:
    GUI_CONTROLLER* controller();
    platform::Routine LoadMerged(int mode);
};
