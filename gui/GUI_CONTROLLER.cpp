#include "gui/GUI_CONTROLLER.h"

#include "annotation/GUI_LabelsRenderer.h"
#include "annotation/LABELS_Script.h"
#include "annotation/TEST_Script.h"
#include "composition/ContentAnchors.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "core/StagePacks.h"
#include "core/TRANSLATIONS_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_ERROR.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_FileBrowser.h"
#include "gui/GUI_STYLES.h"
#include "gui/GUI_TOOLTIP.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "net/Deserializador_Script.h"
#include "platform/base/Log.h"
#include "platform/gfx/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AccionActual.h"

namespace {

constexpr int kTimeIconFrames = 8;
constexpr int kDownloaderIconFrames = 8;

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
    if (AudioSource) KES::Pack::SOUND().fuente = AudioSource;
    FindPeers();
    auto& enlacer = KES::Pack::ENLACER();
    enlacer.SetErrorFX([this](const KES::FxArgs& e) { ErrorFX(e); });
    enlacer.SetErrorFX_close([this](const KES::FxArgs& e) { ErrorFX_close(e); });
    OrientationCube = platform::Scene::current().find("OrientationCube");
    OrientationRenderer = OrientationCube ? OrientationCube->getComponentPtr<platform::Renderer>() : nullptr;
    OrientationScale = glm::vec3(1.0f);
}

// Peers of later parts of the interface are not on the scene yet: they are named once here and
// every call through them is skipped.
void GUI_CONTROLLER::FindPeers() {
    auto& scene = platform::Scene::current();
    std::string missing;
    AccionActual_Script = scene.findComponent<AccionActual>().get();
    if (!AccionActual_Script) missing = "AccionActual";
    TEST_Script_ = scene.findComponent<TEST_Script>().get();
    if (!TEST_Script_) missing += std::string(missing.empty() ? "" : ", ") + "TEST_Script";
    platform::SceneObject* arrays = scene.find("ARRAYS");
    TRANSLATIONS_Script_ = Peer<TRANSLATIONS_Script>(arrays, "TRANSLATIONS_Script", missing);
    TEXTURES_Script_ = Peer<TEXTURES_Script>(arrays, "TEXTURES_Script", missing);
    LABELS_Script_ = Peer<LABELS_Script>(arrays, "LABELS_Script", missing);
    platform::SceneObject* own = &sceneObject();
    GUI_BAR_Script = Peer<GUI_BAR>(own, "GUI_BAR", missing);
    GUI_CURSOR_Script = Peer<GUI_CURSOR>(own, "GUI_CURSOR", missing);
    GUI_TOOLTIP_Script = Peer<::GUI_TOOLTIP>(own, "GUI_TOOLTIP", missing);
    GUI_FLASH_Script = Peer<GUI_FLASH>(own, "GUI_FLASH", missing);
    GUI_ERROR_Script = Peer<::GUI_ERROR>(own, "GUI_ERROR", missing);
    GUI_KEYBOARD_Script = Peer<GUI_KEYBOARD>(own, "GUI_KEYBOARD", missing);
    GUI_FileBrowser_Script = Peer<GUI_FileBrowser>(own, "GUI_FileBrowser", missing);
    GUI_LabelsRenderer_ = Peer<GUI_LabelsRenderer>(own, "GUI_LabelsRenderer", missing);
    GSS = Peer<GUI_STYLES>(own, "GUI_STYLES", missing);
    GUI_TRANSEDITOR_Script = Peer<::GUI_TRANSEDITOR>(own, "GUI_TRANSEDITOR", missing);
    Deserializador_Script_ =
        Peer<Deserializador_Script>(scene.find("DESERIALIZADOR"), "Deserializador_Script", missing);
    if (!missing.empty()) platform::Log::message("GUI_CONTROLLER: not on the scene, skipped: " + missing);
}

void GUI_CONTROLLER::SetCurrentStep(GUIStep newGS) {
    Current_GUIStep = newGS;
    if (GUI_BAR_Script) GUI_BAR_Script->CheckVisibilities();
}

void GUI_CONTROLLER::SetAllGuiTextures(bool new_State) {
    GUI_HEADER = GUI_ZOOM = GUI_STATER = GUI_OPCIONES = GUI_TIMER = GUI_TOOLS = !new_State;
}

void GUI_CONTROLLER::Check_GUI_SPEED() {
    const auto& enlacer = KES::Pack::ENLACER();
    GUI_SPEED = !(enlacer.AverageSpeed != 0 && enlacer.AverageSpeed < enlacer.Minimum_Bytes_per_Second);
}

void GUI_CONTROLLER::Check_GUI_ANTICOPY() {
    GUI_ANTICOPY = !KES::Pack::STAGEs().main.anticopy;
}
