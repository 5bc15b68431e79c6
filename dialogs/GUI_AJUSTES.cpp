// The settings panel's frame and main page: quality, GUI scale, emptying the cache, double-click
// selection, camera sensitivity and the language switch, each stored the moment it changes.
#include "dialogs/GUI_AJUSTES.h"

#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "dialogs/TextTrim.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_LOGIN.h"
#include "interaction/GUI_KEYBOARD.h"
#include "net/CacheMaintenance.h"
#include "net/CachePlatform.h"
#include "net/CacheStatics.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/SystemInfo.h"
#include "render/RenderPacks.h"
#include "render/ViewMODE_Script.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {
using platform::Gui;
using platform::GuiRect;
namespace T = KES::TRANS_lib;

constexpr int kTitle = 250, kQuality = 251, kScale = 253, kSensitivity = 255, kConsole = 259, kCache = 261,
              kDoubleClick = 262, kDoubleClickOn = 263, kSyncRow = 266, kResolutions = 280;
constexpr float kConsoleTaps = 10;

// Saves at once, so a changed setting does not wait for a later save.
void Store(const char* key, float v) {
    auto& store = platform::SettingsStore::instance();
    store.setFloat(key, v);
    (void)store.save();
}

bool OfflineEdition() {
    return KES::Pack::OFFMODE().offline;
}

} // namespace

void GUI_AJUSTES::onCreate() {
    FindPeers();
}

// Looks up only the peers that are still null, so repeated calls cost little. It runs at creation
// and again before use because a scene component may be built after this panel.
void GUI_AJUSTES::FindPeers() {
    if (!GUI_CONTROLLER_Script) GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
    auto& scene = platform::Scene::current();
    if (!ViewMODE_Script_) ViewMODE_Script_ = scene.findComponent<ViewMODE_Script>().get();
    if (!COMPS_Script_) COMPS_Script_ = scene.findComponent<COMPS_Script>().get();
}

void GUI_AJUSTES::MakeContents(const GuiRect& R) {
    FindPeers();
    auto* gui = GUI_CONTROLLER_Script;
    if (!gui) return;
    // Only the dissection step has a back button here. Leaving also resets the page and the scroll
    // position, so the panel next opens on the main page at its top.
    if (gui->GetCurrentStep() == KES::GUI_lib::GUIStep::dissection) {
        auto* bar = sceneObject().getComponent<GUI_BAR>().get();
        auto* keyboard = sceneObject().getComponent<GUI_KEYBOARD>().get();
        const float x = bar && bar->LeftBarHidden ? 25.0f : 0.0f;
        if (Gui::button({x, 0, 34, 24}, platform::GuiContent(Gui::icon("gui_prev")),
                        Gui::style("b_transparent")) ||
            (keyboard && keyboard->CheckESC())) {
            if (keyboard) keyboard->ListenESC_counter = 0;
            if (bar) bar->Set_ExtensionInterface(nullptr);
            opciones_menu = kMainPage;
            DH_Opciones.ScrollV2 = {0, 0};
        }
    }
    DragHelper& DH = DH_Opciones;
    // A panel 300 wide gives a view of 320, content of 280 and an active area of 290. The active
    // area adds R's origin, which the view rectangle leaves out.
    DH.RECT_EXT = {10, 20, R.width + 20, R.height - 20};
    DH.RECT_int = {0, 0, DH.RECT_EXT.width - 40,
                   std::max(800.0f, static_cast<float>(gui->ScreenHeightCorrected) - 20)};
    DH.RECT_ACTIVE = {R.x + 10, R.y + 20, DH.RECT_EXT.width - 30, DH.RECT_EXT.height};
    // Created once and kept in the member scroll state, so later draws reuse the same handler.
    if (!DH.FxH)
        DH.FxH =
            std::make_shared<KES::FxHandler>([this](const KES::FxArgs& e) { Make_DragablArea_Opciones(e); });
    gui->DraggableScrollView(DH);
}

// The button is evaluated first and so is drawn even during a drag; the drag test only keeps a
// scroll that ends on a row from counting as a click. A null icon gives a row with text alone.
bool GUI_AJUSTES::Row(float y, float W, const std::string& caption, const GuiIconRef* icon) {
    const platform::GuiContent content(caption, icon ? icon->get() : nullptr);
    return Gui::button({0, y, W, 50}, content, Gui::style(SettingButton)) && !DH_Opciones.dragging;
}

void GUI_AJUSTES::Make_DragablArea_Opciones(const KES::FxArgs&) {
    const float W = DH_Opciones.RECT_int.width;
    // The title is drawn as a button so that its clicks can be counted towards the hidden console.
    if (Gui::button({10, 0, W - 80, 40}, T::GuiText(kTitle), Gui::style("h1_left")))
        ++advanced_params_counter;
    if (opciones_menu == kLocalePage)
        LocalePage(W);
    else if (opciones_menu == kSyncPage)
        SyncPage(W);
    else
        MainPage(W);
}

void GUI_AJUSTES::ConsoleBlock(float W) {
    Gui::label({20, 50, W - 60, 32}, T::GuiText(kConsole));
    // With `ShowParamButt` off the button is not even drawn, so the commands cannot be started
    // from here.
    if (ShowParamButt && Gui::button({W - 52, 50, 32, 32}, platform::GuiContent(Gui::icon("gui_next")),
                                     Gui::style("b_transparent")))
        ParseParameters();
    // Trimmed before each draw, so blanks at either end of a parameter do not last beyond the draw
    // in which they were typed.
    Param1 = Gui::textField({10, 100, W - 20, 40}, KES::DIALOGS_lib::Trim(Param1));
    Param2 = Gui::textField({10, 140, W - 20, 40}, KES::DIALOGS_lib::Trim(Param2));
    Param3 = Gui::textField({10, 180, W - 20, 40}, KES::DIALOGS_lib::Trim(Param3));
}

void GUI_AJUSTES::MainPage(float W) {
    auto* gui = GUI_CONTROLLER_Script;
    const bool console = advanced_params_counter >= kConsoleTaps;
    if (console) ConsoleBlock(W);
    // The console's last field ends at 220, so the rows start at 300 below it, or at 50 without
    // the console.
    const float b = console ? 300 : 50;
    const auto& q = KES::Pack::QUALITYs();
    const GuiIconRef* icons[] = {&Quality0, &Quality1, &Quality2, &Quality3};
    // The clamp keeps the index inside the four icons; a level of 7 would show the last one.
    selectedQ = *icons[std::clamp(q.Current_AQ_int, 0, 3)];
    if (Row(b, W, "    " + T::GuiText(kQuality) + "  (FPS " + KES::NumberText::General(q.FPS) + ")",
            &selectedQ)) {
        // Clicks step through 0 to 3 and wrap: 2 becomes 3, and 3 becomes 0.
        const int next = static_cast<int>(quality) + 1;
        ChangeQuality(next >= 4 ? 0 : next);
    }
    if (Row(b + 60, W, "    " + T::GuiText(kScale), &GUIScaleIcon) && gui) {
        // The scale runs from 0.5 to 1.5 and wraps: after 1.5 the sum is 1.75, which goes back to
        // 0.5. Quarter steps are exact in binary, so 1.5 itself is reached and kept.
        gui->GUIScale += 0.25f;
        if (gui->GUIScale > 1.5f) gui->GUIScale = 0.5f;
        Store("GUIScale", gui->GUIScale);
    }
    // `c` is the top of the next row, and each optional row moves it on by 60. Without the console
    // it starts at 170; with both cache rows it becomes 290, which puts double-click at 290,
    // sensitivity at 350 and the following rows from 410.
    float c = b + 120;
    if (KES::CACHE_lib::SuitablePlatform() && !OfflineEdition()) {
        if (Row(c, W, "    " + T::GuiText(kCache), &CacheDelete)) (void)KES::CACHE_lib::EmptyCache();
        c += 60;
        // The synchronisation page is offered once the welcome has named a server.
        if (!KES::DIALOGS_lib::Trim(KES::CACHE_lib::SyncCacheURL).empty()) {
            if (Row(c, W, "    " + T::GuiText(kSyncRow), &CacheSync)) {
                opciones_menu = kSyncPage;
                // The pages share one scroll state, so it is reset to show the new page from its
                // top.
                DH_Opciones.ScrollV2 = {0, 0};
            }
            c += 60;
        }
    }
    // Read before the row is drawn, so the caption shows the state before a click and the new one
    // appears with the next draw.
    const bool dc = KES::Pack::TOOLS().DoubleClickSelection;
    if (Row(c, W, "    " + T::GuiText(kDoubleClick) + (dc ? "ON" : "OFF"), nullptr))
        Toggle_DobleClickSelection();
    auto& cam = KES::Pack::STAGEs().main.CAMARA;
    if (Row(c + 60, W,
            "    " + T::GuiText(kSensitivity) + " : x " + KES::NumberText::General(cam.Sensibilidad),
            nullptr)) {
        cam.Sensibilidad += 0.25f;
        // Wraps to 0.25 rather than 0, so the camera keeps responding: 1.75 becomes 2, and the
        // next click gives 0.25.
        if (cam.Sensibilidad > 2) cam.Sensibilidad = 0.25f;
        Store("Sensibilidad", cam.Sensibilidad);
    }
    float y = c + 120;
    if (KES::Pack::GUIs().show_LANG_switcher) {
        if (auto* login = sceneObject().getComponent<GUI_LOGIN>().get())
            login->Make_LangSelectorButts_COMPACT({0, y, W, 50}, SettingButton);
        y += 60;
    }
    // The desktop's window can go full screen at one of the display's sizes.
    if (platform::SystemInfo::platform() == platform::PlatformKind::LinuxDesktop) {
        if (Row(y, W, "    " + T::GuiText(kResolutions), nullptr)) {
            auto* bar = sceneObject().getComponent<GUI_BAR>().get();
            auto* ext = sceneObject().getComponent<GUI_EXTENSION>().get();
            if (bar && ext) bar->Set_ExtensionInterface(&ext->IF_EXT_RESOLUTIONS);
        }
        y += 60;
    }
}

// The view mode component applies the level when there is one. Without it only the `quality` field
// changes, which still lets the next click on the row move on from the new value.
void GUI_AJUSTES::ChangeQuality(int newQuality) {
    FindPeers();
    if (ViewMODE_Script_)
        ViewMODE_Script_->Load_Quality(newQuality);
    else
        quality = static_cast<float>(newQuality);
}

void GUI_AJUSTES::Toggle_DobleClickSelection() {
    auto& tools = KES::Pack::TOOLS();
    tools.DoubleClickSelection = !tools.DoubleClickSelection;
    auto& store = platform::SettingsStore::instance();
    // Kept as the string "1" or "0", so it does not go through Store, which writes floats.
    store.setString("DoubleClickSelection", tools.DoubleClickSelection ? "1" : "0");
    (void)store.save();
    // The message is for switching on; switching off is stored without one.
    if (!tools.DoubleClickSelection) return;
    if (auto* flash = sceneObject().getComponent<GUI_FLASH>().get())
        flash->RefreshFlashMsg(T::GuiText(kDoubleClickOn), 10);
}

// The request is logged even when no view mode component is found, in which case nothing else
// happens.
void GUI_AJUSTES::ChangeBackColor(int newBackColor) {
    platform::Log::message("ChangeBackColor " + std::to_string(newBackColor));
    FindPeers();
    if (ViewMODE_Script_) ViewMODE_Script_->Load_BackColor(newBackColor);
}
