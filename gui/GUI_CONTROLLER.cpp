/*
 * Sets up the interface controller and changes some of its shared switches. The constructor fills
 * the icon lists by name; onCreate then hands over the audio source, collects raw pointers to the
 * other components through FindPeers, and registers this object's error handlers with the network
 * layer. A peer that is not found stays null, so code using one has to test it first, as
 * SetCurrentStep and Show_ResgisterPanel do. The remaining methods are short setters that derive
 * public flags from an argument or from the shared packs, and those flags change only when a
 * setter is called again.
 */
#include "gui/GUI_CONTROLLER.h"

#include "annotation/GUI_ENVIRONMENT.h"
#include "annotation/GUI_LabelsRenderer.h"
#include "annotation/GUI_TESTCREATOR.h"
#include "annotation/GUI_TIMELINE.h"
#include "annotation/LABELS_Script.h"
#include "annotation/TEST_Script.h"
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HOTCOMP.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "browser/GUI_TABLEVIEWER.h"
#include "composition/COMPS_Script.h"
#include "composition/ContentAnchors.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/LOADER_Script.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "core/StagePacks.h"
#include "core/TRANSLATIONS_Script.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_AJUSTES.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "dialogs/GUI_PERSONAL.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_ERROR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_FileBrowser.h"
#include "gui/GUI_LOGIN.h"
#include "gui/GUI_SHORTCUTS.h"
#include "gui/GUI_SOCIAL.h"
#include "gui/GUI_STYLES.h"
#include "gui/GUI_TOOLTIP.h"
#include "gui/GUI_TUTORIAL.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GUI_PICKERCOLOR.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/MouseOrbit.h"
#include "net/Deserializador_Script.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Renderer.h"
#include "platform/scene/DeveloperForm.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"
#include "render/GUI_HISTOLOGY.h"
#include "render/GUI_SCREENSHOT.h"
#include "render/ViewMODE_Script.h"

namespace {

// Frame numbers start at 0, so a count of 8 gives the names TimeIcon_0 to TimeIcon_7.
constexpr int kTimeIconFrames = 8;
constexpr int kDownloaderIconFrames = 8;

// Looks up a component on one object and returns null if either the object or the component is
// absent, so callers can pass the result of a failed find directly. Each failure appends the name
// to the shared list, with a comma only when something is already there: "GUI_BAR" followed by a
// missing GUI_CURSOR becomes "GUI_BAR, GUI_CURSOR".
template <class T> T* Peer(platform::SceneObject* object, const char* name, std::string& missing) {
    T* found = object ? object->getComponent<T>().get() : nullptr;
    if (!found) missing += std::string(missing.empty() ? "" : ", ") + name;
    return found;
}

} // namespace

GUI_CONTROLLER::GUI_CONTROLLER() {
    for (int i = 0; i < kTimeIconFrames; ++i)
        TimeIcon.push_back({"TimeIcon_" + std::to_string(i)});
    for (int i = 0; i < kDownloaderIconFrames; ++i)
        DownloaderIcon.push_back({"DownloaderIcon_" + std::to_string(i)});
    GUI_FOLDERthumbs.pimg = {{"logo128"}, {"bw_html"}, {"bw_table"}};
}

void GUI_CONTROLLER::onCreate() {
    // Without an audio source set in the scene, the global sound source keeps whatever it held
    // before.
    if (AudioSource) KES::Pack::SOUND().fuente = AudioSource;
    FindPeers();
    // The author's panels that only a developer switches on.
    platform::DeveloperForm::declareBool(*this, "GUI_HISTOLOGY", GUI_HISTOLOGY);
    auto& enlacer = KES::Pack::ENLACER();
    // Both handlers capture this object by pointer, so it must stay alive for as long as the
    // network layer can call them.
    enlacer.SetErrorFX([this](const KES::FxArgs& e) { ErrorFX(e); });
    enlacer.SetErrorFX_close([this](const KES::FxArgs& e) { ErrorFX_close(e); });
    OrientationCube = platform::Scene::current().find("OrientationCube");
    // The cube is optional: without it the renderer pointer is null too, and code using either
    // must check.
    OrientationRenderer = OrientationCube ? OrientationCube->getComponentPtr<platform::Renderer>() : nullptr;
    OrientationScale = glm::vec3(1.0f);
}

// Peers missing from a reduced scene are named once here and every call through them is skipped.
void GUI_CONTROLLER::FindPeers() {
    auto& scene = platform::Scene::current();
    std::string missing;
    // This search covers the whole scene, so the component may sit on any object, unlike the
    // lookups below that are tied to one object.
    AccionActual_Script = scene.findComponent<AccionActual>().get();
    if (!AccionActual_Script) missing = "AccionActual";
    TEST_Script_ = scene.findComponent<TEST_Script>().get();
    if (!TEST_Script_) missing += std::string(missing.empty() ? "" : ", ") + "TEST_Script";
    // If this object is absent, the four peers looked up on it, COMPS_Script at the end included,
    // all stay null and are each listed as missing.
    platform::SceneObject* arrays = scene.find("ARRAYS");
    TRANSLATIONS_Script_ = Peer<TRANSLATIONS_Script>(arrays, "TRANSLATIONS_Script", missing);
    TEXTURES_Script_ = Peer<TEXTURES_Script>(arrays, "TEXTURES_Script", missing);
    LABELS_Script_ = Peer<LABELS_Script>(arrays, "LABELS_Script", missing);
    // The interface panels are expected on the same scene object as this controller; one placed
    // elsewhere counts as missing.
    platform::SceneObject* own = &sceneObject();
    GUI_BAR_Script = Peer<GUI_BAR>(own, "GUI_BAR", missing);
    GUI_CURSOR_Script = Peer<GUI_CURSOR>(own, "GUI_CURSOR", missing);
    // The leading :: matters where a switch has the same name as the peer's class: inside this
    // member function plain GUI_TOOLTIP would find the bool, not the type.
    GUI_TOOLTIP_Script = Peer<::GUI_TOOLTIP>(own, "GUI_TOOLTIP", missing);
    GUI_FLASH_Script = Peer<GUI_FLASH>(own, "GUI_FLASH", missing);
    GUI_ERROR_Script = Peer<::GUI_ERROR>(own, "GUI_ERROR", missing);
    GUI_KEYBOARD_Script = Peer<GUI_KEYBOARD>(own, "GUI_KEYBOARD", missing);
    GUI_FileBrowser_Script = Peer<GUI_FileBrowser>(own, "GUI_FileBrowser", missing);
    GUI_LabelsRenderer_ = Peer<GUI_LabelsRenderer>(own, "GUI_LabelsRenderer", missing);
    GSS = Peer<GUI_STYLES>(own, "GUI_STYLES", missing);
    GUI_TRANSEDITOR_Script = Peer<::GUI_TRANSEDITOR>(own, "GUI_TRANSEDITOR", missing);
    GUI_TOOLS_Script = Peer<::GUI_TOOLS>(own, "GUI_TOOLS", missing);
    GUI_BROWSER_Script = Peer<::GUI_BROWSER>(own, "GUI_BROWSER", missing);
    GUI_HOTCOMP_Script = Peer<::GUI_HOTCOMP>(own, "GUI_HOTCOMP", missing);
    GUI_PERSONAL_Script = Peer<::GUI_PERSONAL>(own, "GUI_PERSONAL", missing);
    GUI_TIMELINE_Script = Peer<::GUI_TIMELINE>(own, "GUI_TIMELINE", missing);
    GUI_EXTENSION_Script = Peer<::GUI_EXTENSION>(own, "GUI_EXTENSION", missing);
    GUI_SHORTCUTS_Script = Peer<::GUI_SHORTCUTS>(own, "GUI_SHORTCUTS", missing);
    GUI_ADDS_Script = Peer<::GUI_ADDS>(own, "GUI_ADDS", missing);
    GUI_TUTORIAL_Script = Peer<::GUI_TUTORIAL>(own, "GUI_TUTORIAL", missing);
    GUI_MODALWINDOW_Script = Peer<::GUI_MODALWINDOW>(own, "GUI_MODALWINDOW", missing);
    GUI_AJUSTES_Script = Peer<::GUI_AJUSTES>(own, "GUI_AJUSTES", missing);
    GUI_LOGIN_Script = Peer<::GUI_LOGIN>(own, "GUI_LOGIN", missing);
    GUI_TESTCREATOR_Script = Peer<::GUI_TESTCREATOR>(own, "GUI_TESTCREATOR", missing);
    GUI_IMGCREATOR_Script = Peer<::GUI_IMGCREATOR>(own, "GUI_IMGCREATOR", missing);
    GUI_HTML_Script = Peer<::GUI_HTML>(own, "GUI_HTML", missing);
    GUI_TABLEVIEWER_Script = Peer<::GUI_TABLEVIEWER>(own, "GUI_TABLEVIEWER", missing);
    GUI_SCREENSHOT_Script = Peer<::GUI_SCREENSHOT>(own, "GUI_SCREENSHOT", missing);
    GUI_SOCIAL_Script = Peer<::GUI_SOCIAL>(own, "GUI_SOCIAL", missing);
    GUI_HISTOLOGY_Script = Peer<::GUI_HISTOLOGY>(own, "GUI_HISTOLOGY", missing);
    GUI_ENVIRONMENT_Script = Peer<::GUI_ENVIRONMENT>(own, "GUI_ENVIRONMENT", missing);
    GUI_PICKERCOLOR_Script = Peer<::GUI_PICKERCOLOR>(own, "GUI_PICKERCOLOR", missing);
    Deserializador_Script_ =
        Peer<Deserializador_Script>(scene.find("DESERIALIZADOR"), "Deserializador_Script", missing);
    LOADER_Script_ = Peer<LOADER_Script>(scene.find("LOADER"), "LOADER_Script", missing);
    auto* camera = platform::Camera::main();
    // With no main camera this is null, and both camera peers are then reported missing instead of
    // being looked up.
    platform::SceneObject* cameraObject = camera ? &camera->sceneObject() : nullptr;
    MouseOrbit_Script = Peer<MouseOrbit>(cameraObject, "MouseOrbit", missing);
    ViewMode_Script = Peer<ViewMODE_Script>(cameraObject, "ViewMODE_Script", missing);
    // The undo history sits on the main camera or, in this scene, beside the controller.
    STATER_Script_ = scene.findComponent<STATER_Script>().get();
    if (!STATER_Script_) missing += std::string(missing.empty() ? "" : ", ") + "STATER_Script";
    COMPS_Script_ = Peer<COMPS_Script>(arrays, "COMPS_Script", missing);
    // A single message lists everything in lookup order, for example "TEST_Script, GUI_BAR"; a
    // complete scene logs nothing.
    if (!missing.empty()) platform::Log::message("GUI_CONTROLLER: not on the scene, skipped: " + missing);
}

// The new step is stored before the bar is called, so CheckVisibilities runs with it already in
// place. Writing Current_GUIStep directly would skip that refresh.
void GUI_CONTROLLER::SetCurrentStep(GUIStep newGS) {
    Current_GUIStep = newGS;
    if (GUI_BAR_Script) GUI_BAR_Script->CheckVisibilities();
}

void GUI_CONTROLLER::Show_ResgisterPanel() {
    if (!GUI_LOGIN_Script) return;
    // The two module flags are switched as a pair so that the login and registration forms are not
    // both on. The controller's own GUI_LOGIN switch is left as it is.
    GUI_LOGIN_Script->SHOW_LOGIN_Module = false;
    GUI_LOGIN_Script->SHOW_REG_Module = true;
}

// The argument is inverted: passing true clears these six switches and passing false sets them.
// Every other switch keeps its value.
void GUI_CONTROLLER::SetAllGuiTextures(bool new_State) {
    GUI_HEADER = GUI_ZOOM = GUI_STATER = GUI_OPCIONES = GUI_TIMER = GUI_TOOLS = !new_State;
}

void GUI_CONTROLLER::Check_GUI_SPEED() {
    const auto& enlacer = KES::Pack::ENLACER();
    // The flag turns false only for a measured speed below the minimum. An average of 0 counts as
    // no measurement and gives true; with a minimum of 1000, an average of 400 gives false and
    // exactly 1000 gives true.
    GUI_SPEED = !(enlacer.AverageSpeed != 0 && enlacer.AverageSpeed < enlacer.Minimum_Bytes_per_Second);
}

void GUI_CONTROLLER::Check_GUI_ANTICOPY() {
    // The flag holds the opposite of the main stage's setting, copied at the time of the call, so
    // it must be refreshed after that setting changes.
    GUI_ANTICOPY = !KES::Pack::STAGEs().main.anticopy;
}
