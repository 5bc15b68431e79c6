#pragma once
// The environment editor (on "GUI"): the side panel where an author edits the composition's
// environment, an info page and a frame page with the key strip, the key, caption and indicator
// sections and the structures' visibility at each key. Every edit goes to the scene's timeline
// through the player at once; the page and the fold flags outlive the panel.
#include "gui/DragHelper.h"
#include "gui/GUIGAL.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <memory>

class GUI_CONTROLLER;
class GUI_TIMELINE;
class MouseOrbit;
namespace KES {
class ObjDat;
class FxArgs;
} // namespace KES
namespace KES::TIMELINE_lib {
class EventoInf_visibility;
enum class EventoType;
} // namespace KES::TIMELINE_lib

class GUI_ENVIRONMENT : public platform::Component {
  public:
    enum class enviroment_stage {
        undefined = 0,
        estructures = 1,
        labels = 2,
        camera = 3,
        test = 4,
        bones = 5,
        frame = 6,
        info = 7
    };
    using EventPtr = std::shared_ptr<KES::TIMELINE_lib::EventoInf_visibility>;

    enviroment_stage stage = enviroment_stage::info;
    DragHelper DH_Environment;
    // Layout cursor inside the scrolled content; h at a page's end is its content height.
    float h = 0, w = 0;
    bool menu_newenvironment = false, menu_environmentinfo = false;
    bool menu_timeline = false, menu_key = false, menu_caption = false, menu_indicator = false,
         menu_models = false;
    // Key widths follow the key pauses instead of being equal.
    bool adjust_keysize = false;
    GuiIconRef TX_size{"TX_size"}, TX_angle{"TX_angle"}, selected_to_unique{"selected_to_unique"},
        visibility_to_selected{"visibility_to_selected"}, restore_visibility{"restore_visibility"};

    // The page icons and the scrolled page (GUI_ENVIRONMENT.cpp).
    void Make_MAIN(const platform::GuiRect& WindowRect);
    void Make_ESTRUCTURES_DragablArea(const KES::FxArgs& e);
    // Width of the scrolled content.
    float W() const { return DH_Environment.RECT_int.width; }

    // The info page (GUI_ENVIRONMENT_InfoPage.cpp).
    void Make_INFO_DragablArea(const KES::FxArgs& e);

    // The frame page and its key strip (GUI_ENVIRONMENT_FramePage.cpp).
    void Make_FRAME_DragablArea(const KES::FxArgs& e);
    void MakeTIMELINE(const platform::GuiRect& r);
    // Cell width of the visibility rows; 0 without keys.
    float keycell = 0;

    // The "Camera and Icon" section's indicator editor (GUI_ENVIRONMENT_Indicator.cpp).
    void MakeIndicatorEditor();
    // The camera matches the current key: close angles, target and size.
    static bool CameraMatchesKey();

    // The structures' visibility at each key (GUI_ENVIRONMENT_Visibility.cpp).
    void MakeVisibilitySection();
    void CreateRow(KES::TIMELINE_lib::EventoType eventotype, const std::shared_ptr<KES::ObjDat>& OD,
                   float RowWidth, float keysize);
    void VisibilityClick(const EventPtr& EV, const std::shared_ptr<KES::ObjDat>& OD, int i);
    void PropagateClick_to_selected(const EventPtr& EV, int i);
    void PurgarTimeline_OD();
    // The structure of the last click on the stage, when still in play.
    std::shared_ptr<KES::ObjDat> LastClicked() const;

  private:
    GUI_CONTROLLER* controller();
    GUI_TIMELINE* timeline();
    MouseOrbit* orbit();
    // A section header: toggles its flag.
    void Header(const char* text, bool& flag);
    // Buttons of the visibility section.
    void ShowOnlySelected();
    void SelectVisible();
    void DeleteVisibilityKeys();
};
