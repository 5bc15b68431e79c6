#pragma once
// The flash window (on "GUI"): owns the flash-message queue and shows its messages one at a
// time. Each frame it advances the current message (pause, translate, fade in, hold, fade out,
// remove); in the GUI pass it draws it as a small window on top of every other, sized to its
// text and placed by the message's position.
#include "core/FlashHelper.h"
#include "platform/gfx/Color.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the flash window needs of the GUI shell around it, in GUI units. The defaults stand for
// a shell without toolbars or side panel over the whole screen.
struct FlashSurroundings {
    float W = 0, H = 0; // 0: the screen's size
    bool LeftBarHidden = true;
    platform::GuiRect LEFT_windowRectangle, RIGHT_windowRectangle;
    std::optional<platform::GuiRect> MainArea; // none: the whole screen
    bool MoreThanHalfScreen = false;
    float ScreenWidthRel = 1;                   // GUI units per screen pixel
    std::optional<platform::GuiRect> SidePanel; // the open side panel's area
    bool ErrorWindowOpen = false;
};

class GUI_FLASH : public platform::Component {
  public:
    using MsgPtr = FlashHelper::MsgPtr;
    static constexpr int window_number_flash = 9100;
    static constexpr const char* kTranslationsError = " *****  translations error ***** ";

    FlashHelper FH;
    MsgPtr CurrentMsg = std::make_shared<FlashMsg>();
    float SpaceTime = 1;
    float SpaceTime_Counter = 1;
    // Icons of the message types, by name.
    std::string TX_inf = "gui_info", TX_warning = "gui_exclamation", TX_error = "gui_exclamation";
    platform::GuiContent GC, GC_sub;
    float GC_height = 0;
    platform::Color ColorGUI{1.0f};
    platform::GuiRect FLASH_windowRectangle;
    FlashSurroundings Around;
    // The window manager draws the window among its own; otherwise this component does.
    bool DrawnByWindowManager = false;
    // Opens a related link in the content browser (as a new step of its history).
    std::function<void(const std::string&)> OpenRelatedUrl;

    GUI_FLASH();
    void update() override;
    void onGui() override;

    // Empties the queue and shows FM from the next frame, with no pause.
    void RefreshFlashMsg(const MsgPtr& FM);
    void RefreshFlashMsg(const std::string& msg_translated, float totalduration, float fadeIN, float fadeOUT);
    void RefreshFlashMsg(const std::string& msg_translated, float totalduration);
    bool IsAFHReady() const;
    void MakeFLASH_window(platform::GuiRect& WindowRectangle, int WindowId);
    void Cargar_FLASH_Window(int windowID);
    void CheckStyleALigment(const std::string& text);
    void CalculateAlpha(const FlashMsg& FM);
    // Queues one of the usage tips (GUI texts 501 to 514).
    void Generate_Random_Instruction();

  private:
    platform::Routine TranslateMsg(MsgPtr FM);
    // The message whose translation routine is running.
    MsgPtr translating_;
};
