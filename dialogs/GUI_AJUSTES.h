#pragma once
// The settings panel (on "GUI"): display and input preferences, each written to the settings
// store the moment it changes; a hidden command console behind ten taps on the title; the
// locale list, the cache synchronisation page and the screen-resolution window.
#include "gui/DragHelper.h"
#include "gui/GUIGAL.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <string>

class COMPS_Script;
class GUI_CONTROLLER;
class ViewMODE_Script;
namespace KES {
class FxArgs;
}
namespace platform {
struct GuiRect;
}

class GUI_AJUSTES : public platform::Component {
  public:
    // Pages of the panel.
    static constexpr int kMainPage = 0, kLocalePage = 2, kSyncPage = 3;

    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    ViewMODE_Script* ViewMODE_Script_ = nullptr;
    COMPS_Script* COMPS_Script_ = nullptr;
    GuiIconRef Quality0{"Quality0"}, Quality1{"Quality1"}, Quality2{"Quality2"}, Quality3{"Quality3"},
        selectedQ{"Quality2"};
    std::string SettingButton = "SettingButton"; // style of every row
    GuiIconRef GUIScaleIcon{"GUIScaleIcon"}, CacheSync{"CacheSync"}, CacheDelete{"CacheDelete"};
    DragHelper DH_Opciones; // the settings list's scroll state
    int opciones_menu = kMainPage;
    float advanced_params_counter = 0; // taps on the title; the console shows from 10 on
    std::string Param1, Param2, Param3;
    bool ShowParamButt = true;
    float SyncCache_percent = 0;
    float quality = 2;

    void onCreate() override;
    // The side panel: back button (in dissection only) and the scroll view.
    void MakeContents(const platform::GuiRect& WindowRect);
    void Make_DragablArea_Opciones(const KES::FxArgs& e);
    void ChangeQuality(int newQuality);
    void Toggle_DobleClickSelection();
    void ChangeBackColor(int newBackColor);
    // The resolutions window (dialogs/ResolutionModes.cpp).
    void Show_ResolutionModes(const platform::GuiRect& WindowRect);
    // The console's run (dialogs/CommandConsole.cpp).
    void ParseParameters();
    // The cache synchronisation (dialogs/CacheSync.cpp).
    void SyncCache_Corr();

  private:
    void FindPeers();
    void MainPage(float W);
    void ConsoleBlock(float W);
    void LocalePage(float W);
    void SyncPage(float W);
    bool Row(float y, float W, const std::string& caption, const GuiIconRef* icon);
    platform::Routine ParseParameters_CORR();
    platform::Routine SyncCache_Routine();
};
