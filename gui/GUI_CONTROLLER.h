#pragma once
// The hub of the interface (on "GUI"): the interface mode, the switches that say which parts of
// the interface are drawn, the scaling of the GUI to a virtual screen, the look resources, and
// the one GUI pass that draws everything in order.
#include "core/FxHandler.h"
#include "gui/DragHelper.h"
#include "gui/GUIGAL.h"
#include "gui/GUI_lib.h"
#include "gui/InterfaceSounds.h"
#include "gui/ThumbsGallery.h"
#include "platform/audio/AudioSource.h"
#include "platform/gui/GuiRect.h"
#include "platform/gui/GuiSkin.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AccionActual;
class COMPS_Script;
class GUI_ADDS;
class GUI_AJUSTES;
class GUI_BAR;
class GUI_BROWSER;
class GUI_EXTENSION;
class GUI_HOTCOMP;
class GUI_HTML;
class GUI_IMGCREATOR;
class GUI_LOGIN;
class GUI_MODALWINDOW;
class GUI_PERSONAL;
class GUI_SCREENSHOT;
class GUI_SOCIAL;
class GUI_HISTOLOGY;
class GUI_ENVIRONMENT;
class GUI_PICKERCOLOR;
class GUI_SHORTCUTS;
class GUI_TESTCREATOR;
class GUI_TIMELINE;
class GUI_TOOLS;
class GUI_TUTORIAL;
class LOADER_Script;
class MouseOrbit;
class STATER_Script;
class ViewMODE_Script;
class GUI_CURSOR;
class GUI_FLASH;
class GUI_TABLEVIEWER;
class GUI_LabelsRenderer;
class LABELS_Script;
class GUI_STYLES;
class GUI_TOOLTIP;
class GUI_TRANSEDITOR;
class GUI_ERROR;
class GUI_KEYBOARD;
class GUI_FileBrowser;
class TEST_Script;
class TRANSLATIONS_Script;
class TEXTURES_Script;
class Deserializador_Script;

namespace KES {
namespace BROWSER_lib {
struct bw_item;
}
class ERROR_arg;
class FxArgs;
namespace GUI_lib {
struct InterfaceWindow;
class ERROR_data;
} // namespace GUI_lib
} // namespace KES
namespace platform {
class AudioSource;
class Renderer;
} // namespace platform

class GUI_CONTROLLER final : public platform::Component {
  public:
    using GUIStep = KES::GUI_lib::GUIStep;

    std::optional<std::string> TransPack; // the built-in GUI text pack, set in the scene
    // The "GUI" object's audio source, set in the scene; the global sound source from creation.
    std::shared_ptr<platform::AudioSource> AudioSource;
    // The click sound, played at every pointer release.
    std::shared_ptr<platform::AudioClip> sx_click =
        std::make_shared<platform::AudioClip>(platform::AudioClip{"sx_click"});
    // The quiz's right (rising) and wrong (falling, low) answer sounds.
    std::shared_ptr<platform::AudioClip> sx_correct =
        KES::GUI_lib::InterfaceTone("sx_correct", {660, 880}, 0.12);
    std::shared_ptr<platform::AudioClip> sx_wrong = KES::GUI_lib::InterfaceTone("sx_wrong", {220, 165}, 0.18);
    GUIStep Current_GUIStep = GUIStep::undefined;
    bool unfocus = false;
    int unfocus_hotcomp = 0, unfocus_hotkeyboard = 0;
    int currentfocus_hotcomp = 0, currentfocus_hotkeyboard = 0;

    // Peers, found at creation; the scene owns them.
    AccionActual* AccionActual_Script = nullptr;
    TEST_Script* TEST_Script_ = nullptr;
    TRANSLATIONS_Script* TRANSLATIONS_Script_ = nullptr;
    TEXTURES_Script* TEXTURES_Script_ = nullptr;
    Deserializador_Script* Deserializador_Script_ = nullptr;
    GUI_BAR* GUI_BAR_Script = nullptr;
    GUI_CURSOR* GUI_CURSOR_Script = nullptr;
    ::GUI_TOOLTIP* GUI_TOOLTIP_Script = nullptr;
    GUI_FLASH* GUI_FLASH_Script = nullptr;
    ::GUI_ERROR* GUI_ERROR_Script = nullptr;
    GUI_KEYBOARD* GUI_KEYBOARD_Script = nullptr;
    GUI_FileBrowser* GUI_FileBrowser_Script = nullptr;
    GUI_LabelsRenderer* GUI_LabelsRenderer_ = nullptr;
    LABELS_Script* LABELS_Script_ = nullptr;
    GUI_STYLES* GSS = nullptr;
    ::GUI_TRANSEDITOR* GUI_TRANSEDITOR_Script = nullptr;
    MouseOrbit* MouseOrbit_Script = nullptr;
    ViewMODE_Script* ViewMode_Script = nullptr;
    STATER_Script* STATER_Script_ = nullptr;
    COMPS_Script* COMPS_Script_ = nullptr;
    LOADER_Script* LOADER_Script_ = nullptr;
    ::GUI_TOOLS* GUI_TOOLS_Script = nullptr;
    ::GUI_BROWSER* GUI_BROWSER_Script = nullptr;
    ::GUI_HOTCOMP* GUI_HOTCOMP_Script = nullptr;
    ::GUI_PERSONAL* GUI_PERSONAL_Script = nullptr;
    ::GUI_TIMELINE* GUI_TIMELINE_Script = nullptr;
    ::GUI_EXTENSION* GUI_EXTENSION_Script = nullptr;
    ::GUI_SHORTCUTS* GUI_SHORTCUTS_Script = nullptr;
    ::GUI_ADDS* GUI_ADDS_Script = nullptr;
    ::GUI_TUTORIAL* GUI_TUTORIAL_Script = nullptr;
    ::GUI_MODALWINDOW* GUI_MODALWINDOW_Script = nullptr;
    ::GUI_AJUSTES* GUI_AJUSTES_Script = nullptr;
    ::GUI_LOGIN* GUI_LOGIN_Script = nullptr;
    ::GUI_TESTCREATOR* GUI_TESTCREATOR_Script = nullptr;
    ::GUI_IMGCREATOR* GUI_IMGCREATOR_Script = nullptr;
    ::GUI_HTML* GUI_HTML_Script = nullptr;
    ::GUI_TABLEVIEWER* GUI_TABLEVIEWER_Script = nullptr;
    ::GUI_SCREENSHOT* GUI_SCREENSHOT_Script = nullptr;
    // The classes share their names with the switches below.
    ::GUI_SOCIAL* GUI_SOCIAL_Script = nullptr;
    ::GUI_HISTOLOGY* GUI_HISTOLOGY_Script = nullptr;
    ::GUI_ENVIRONMENT* GUI_ENVIRONMENT_Script = nullptr;
    ::GUI_PICKERCOLOR* GUI_PICKERCOLOR_Script = nullptr;

    platform::SceneObject* OrientationCube = nullptr;
    platform::Renderer* OrientationRenderer = nullptr;
    glm::vec3 OrientationScale{1.0f};
    bool OrientationEnabled = false; // authored
    float OrientationSize = 30;
    glm::vec2 OrientationViewportPoint{0.0f};
    platform::GuiRect OrientationRect;
    // Camera layer masks, authored from the layer table; carried.
    uint32_t CullingMask_NOTHING = 0, CullingMask_ESTRUCTURES_LABELS = 0, CullingMask_GUI = 0,
             CullingMask_ATLAS = 0, CullingMask_Dissection = 0, CullingMask_ESTRUCTURES_BG = 0;
    bool GUILaoyoutEnabled = true;
    bool RenderGUI = true; // authored
    bool INTERFAZLITE = false;
    GuiIconRef INTERFAZLITE_TX{"INTERFAZLITE_TX"};
    std::string site_address; // opened by the lite interface's button

    // Interface switches.
    bool GUI_HEADER = false, GUI_ZOOM = false, GUI_STATER = false, GUI_OPCIONES = false, GUI_TIMER = false,
         GUI_SPEED = false, GUI_SOCIAL = false, GUI_ANTICOPY = false, GUI_ATLAS = false, GUI_TIMELINE = false,
         GUI_CENTRAL = false, GUI_INFORMACION = false, GUI_TOOLS = false, GUI_SHORTCUTS = false,
         GUI_LABELS = false, GUI_CAMERATARGETCIRCLE = false, GUI_WRONGANWERSINDICATOR = false,
         GUI_LAST_WRONGANWERSINDICATOR = false, GUI_CURSOR_CUSTOMIZED = false, GUI_TOOLTIP = false,
         GUI_PERSONAL = false, GUI_HISTOLOGY = false, GUI_PICKERCOLOR = false, GUI_MODALWINDOW = false,
         GUI_LOGIN = false, GUI_ERROR = false, GUI_TESTCREATOR = false, GUI_IMGCREATOR = false,
         GUI_TESTERRORMAKER = false;

    KES::GUI_lib::GUIGAL GG;
    KES::GUI_lib::ThumbsGallery GUI_FOLDERthumbs;
    std::string ToolTipMsg, ToolTipMsg_submsg;
    float ToolTipCounter = 0;
    int pointTimer = 0;
    std::string pointTimer_String;
    std::string FrustumFrame = "FrustumFrame"; // style name
    std::vector<GuiIconRef> TimeIcon;
    float TimeStep = 0;
    std::vector<GuiIconRef> DownloaderIcon;
    GuiIconRef DownloaderWaiting{"DownloaderWaiting"};
    float DownloaderWaiting_LAST = 0, DownloaderWaiting_Timing = 0, DownloaderStep = 0;
    GuiIconRef ConnectionLostIcon{"ConnectionLostIcon"};
    GuiIconRef ConnectionLostImage{"ConnectionLostImage"};
    glm::vec2 LAST_Screen{0.0f};
    int ScreenHeightCorrected = 0, ScreenWidthCorrected = 600;
    float DpiSimulated = 0, DpiCorrected = 600;
    float GUIScale = 1; // read clamped to [0.5, 1.5]
    platform::GuiRect MainArea;
    float ScreenWidthRel = 1, ScreenHeightRel = 1;
    float DPIEMULATOR = 1;
    glm::mat4 OriginalMatrix{0.0f}, CorrectedMatrix{0.0f};
    std::optional<platform::GuiSkin> Skin; // authored; none keeps the GUI layer's
    bool SIMULATESCREEN = false;
    float sim_dpi = 156, sim_width = 600;
    bool ShowFRUSTRUM = true;
    KES::FxHandler DraggableFxH;
    float Last_ScrollV2_Y = 0;
    KES::GUI_lib::InterfaceWindow* FinalizarTest_ReturnExtension = nullptr; // owned by the panel table

    // A pointer position handed with an event; nothing builds one.
    class argumentosGTB : public KES::FxArgs {
      public:
        explicit argumentosGTB(glm::vec2 MousePos) : MousePos(MousePos) {}
        glm::vec2 MousePos;
    };

    GUI_CONTROLLER();
    void onCreate() override;
    void onGui() override;
    void lateUpdate() override;

    GUIStep GetCurrentStep() const { return Current_GUIStep; }
    // Also with the current mode: the toolbar buttons are re-evaluated either way.
    void SetCurrentStep(GUIStep newGS);
    // Fills the GUI text table from the pack: entry i becomes "GUITRANS*" + i with both texts
    // and the value in the user's language; a later entry of the same index wins. Items
    // without an index in 0..1999 or without a text are logged by position and skipped; an
    // unreadable document fills nothing. Returns how many entries were filled.
    int DeserializeTRANSPACK();
    static int DeserializeTRANSPACK(const std::optional<std::string>& pack);
    void SetAllGuiTextures(bool new_State);
    void Check_GUI_SPEED();
    void Check_GUI_ANTICOPY();
    void Vibrate() {}
    // The sign-in window on its registration form.
    void Show_ResgisterPanel();
    // The quiz mode changes: the creator opens; a running quiz ends.
    void OpenTestCreator();
    void FinalizarTest();

    // The error window: the three forms build the network layer's error argument for ErrorFX.
    void ErrorMSG(const std::string& ErrorTITLE, const std::string& ErrorMSG, const std::string& ErrorTXT_ID);
    void ErrorMSG(bool ShowBackButton, const std::string& ErrorTITLE, const std::string& ErrorMSG,
                  const std::string& ErrorTXT_ID);
    void ErrorMSG(bool ShowBackButton, const std::string& ErrorTITLE, const std::string& ErrorMSG,
                  const std::string& ErrorTXT_ID, const std::string& link1_msg, const std::string& link1_url,
                  const std::string& link2_msg, const std::string& link2_url);
    // The handlers given to the network layer: open with fresh content, and close.
    void ErrorFX(const KES::FxArgs& e);
    void ErrorFX_close(const KES::FxArgs& e);
    void TranslateErrorTexts(KES::GUI_lib::ERROR_data& content);
    // The graphics device lacks a capability: an error window without back button.
    void Show_CuttingNotSupported_Error();
    void Show_ShaderNotSupported_Error();

    // Screen helpers of the pass.
    void GenerateScreenFrustrum();
    platform::GuiRect CorrectRectangle(const platform::GuiRect& R) const;
    bool Unfocused() const;
    float CustomSimulated_dpi() const;
    float CustomSimulated_width() const;

    // Kinetic scroll views.
    void DraggableScrollView(DragHelper& DH);
    bool ScrollDrag(DragHelper& DH, float Direction = 1);

    // Busy indicators.
    void CreateTimer(const platform::GuiRect& Area);
    void CreateDownloader(const platform::GuiRect& Area);
    void RefreshPoints();
    void OpeningMSG(const platform::GuiRect& Area, bool Wait);
    void AdvanceIconAnimations();

  private:
    // Steps of the pass.
    void PreviewCaptureViewport(int W, int H);
    void ApplyScreenScaling(int W, int H);
    void PlaceMainArea();
    void DrawLiteButton();
    // The scene overlays, in screen pixels: the puzzle shortcut icons, then the 3D labels or
    // colour balls (when the labels are not drawn the label renderer is switched off), then the
    // current timeline key's indicator.
    void DrawSceneOverlays();
    void DrawShortcutIcons();
    void DrawShortcutIcon(const std::shared_ptr<KES::BROWSER_lib::bw_item>& item, ::GUI_SHORTCUTS& shortcuts);
    void OpenShortcut(::GUI_SHORTCUTS& shortcuts);
    void DrawSceneLabels();
    bool LabelsDrawable() const;
    void DrawTimelineIndicator();
    void DrawTooltip();
    void PlaceOrientationCube(int W, int H);
    void FindPeers();
    bool scaled_ = false; // a scaling has been computed at least once
};
