#include "app/AuthoredScene.h"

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
#include "composition/AssetsCreator.h"
#include "composition/COMPS_Script.h"
#include "composition/ContentAnchors.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/LOADER_Script.h"
#include "core/RESOURCES_Script.h"
#include "core/SPEED_Counter.h"
#include "core/STATER_Script.h"
#include "core/TRANSLATIONS_Script.h"
#include "core/WELCOME_Script.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_AJUSTES.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "dialogs/GUI_PERSONAL.h"
#include "gui/FPS_Counter.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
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
#include "gui/GuiTextPack.h"
#include "interaction/ControlZoom.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/GUI_KEYBOARD.h"
#include "interaction/GUI_PICKERCOLOR.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/MouseOrbit.h"
#include "interaction/OrientarBisturi.h"
#include "interaction/OrientarPlano.h"
#include "interaction/PosicionDelBisturi.h"
#include "interaction/PosicionDelPlano.h"
#include "net/Deserializador_Script.h"
#include "platform/audio/AudioSource.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Euler.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Scene.h"
#include "render/AccionActual.h"
#include "render/BackCulling.h"
#include "render/CameraProjecter_Script.h"
#include "render/GUI_HISTOLOGY.h"
#include "render/GUI_SCREENSHOT.h"
#include "render/HISTOLOGYS_Script.h"
#include "render/Illumination_Script.h"
#include "render/LargeScreenshot.h"
#include "render/ScreenShot_Script.h"
#include "render/ShadowCulling.h"
#include "render/ViewMODE_Script.h"

#include <string_view>

namespace atlas {
namespace {

// A card picture from the GUI's icons, or a small square of one colour when the icons are not
// loaded (a scene built without the GUI layer).
std::shared_ptr<platform::Texture> Badge(std::string_view icon, platform::Color32 colour) {
    if (auto picture = platform::Gui::sharedIcon(icon)) return picture;
    auto badge = std::make_shared<platform::Texture>(8, 8, false);
    badge->fill(colour);
    badge->apply();
    return badge;
}

// The page and table panels, the image gallery, the local creations and the browser's card badges.
void AddContentPanels(platform::SceneObject& gui) {
    gui.addComponent<GUI_HTML>();
    gui.addComponent<GUI_TABLEVIEWER>();
    gui.addComponent<GUI_IMGCREATOR>();
    gui.addComponent<GUI_HOTCOMP>();
    auto browser = gui.getComponent<GUI_BROWSER>();
    browser->TX_timed = Badge("bw_timed", {70, 130, 220, 255});
    browser->TX_labeled = Badge("bw_labeled", {60, 180, 90, 255});
    browser->TX_quiz = Badge("bw_quiz", {230, 160, 40, 255});
    browser->TX_onloadmsg = Badge("bw_onloadmsg", {200, 200, 200, 255});
    // The card placeholder, the description button, the reorder marker and the picture beside
    // the puzzle instructions.
    browser->logo = Badge("bw_logo", {120, 120, 130, 255});
    browser->text_short = Badge("bw_text_short", {240, 240, 240, 255});
    browser->tx_swap_indicator = Badge("bw_swap_indicator", {220, 60, 60, 255});
    browser->TX_puzzle_instruction = Badge("bw_puzzle_instruction", {250, 200, 0, 255});
    browser->top_menu_y = 0;
}

// "LUZ" is the main light, the only one that may cast shadows; the rig lights the body from the
// front, both sides, above and below, with a constant light standing in when the rig is off.
void AddLights(platform::Scene& scene) {
    auto luz = scene.createObject("LUZ");
    luz->transform.rotation = platform::eulerDegrees({30.0f, -20.0f, 0.0f});
    luz->addComponent<platform::Light>();
    auto rig = scene.createObject("Global Illumination");
    auto light = [&](const char* name, glm::vec3 euler) {
        auto object = scene.createObject(name, rig.get());
        object->transform.rotation = platform::eulerDegrees(euler);
        return platform::Ref<platform::Light>(object->addComponent<platform::Light>());
    };
    auto illumination = rig->addComponent<Illumination_Script>();
    illumination->MainLight = light("MainLight", {20.0f, 10.0f, 0.0f});
    illumination->LightF = light("LightF", {0.0f, 0.0f, 0.0f});
    illumination->LightR = light("LightR", {0.0f, -90.0f, 0.0f});
    illumination->LightL = light("LightL", {0.0f, 90.0f, 0.0f});
    illumination->LightT = light("LightT", {90.0f, 0.0f, 0.0f});
    illumination->LightB = light("LightB", {-90.0f, 0.0f, 0.0f});
    illumination->ConstantLight = light("ConstantLight", {0.0f, 0.0f, 0.0f});
}

// The cut plane, with its guide square (hidden until a plane is oriented), and the cut sphere.
void AddCutObjects(platform::Scene& scene) {
    auto plane = scene.createObject("PLANO1");
    plane->addComponent<platform::MeshFilter>()->mesh = platform::Primitives::plane();
    auto square = plane->addComponent<platform::Renderer>();
    auto material = std::make_shared<platform::Material>(platform::Shader::find("MS/MS_Surf_Trans_Cullback"));
    material->setColor("_Color", {0.55f, 0.75f, 1.0f, 1.0f});
    material->setFloat("_Alpha", 0.3f);
    square->setMaterial(std::move(material));
    square->castShadows = square->receiveShadows = false;
    square->enabled = false;
    plane->addComponent<PosicionDelPlano>();
    scene.createObject("BISTURI1")->addComponent<PosicionDelBisturi>();
}

// The orientation indicator: a unit cube whose six faces show six colours, so its turn follows
// the camera's at a glance. Each face samples the middle of its own cell of a 6-cell strip.
// It has a layer of its own: the main camera draws every layer, the scene-alone capture only the
// structures and "Default".
void AddOrientationCube(platform::Scene& scene) {
    auto cube = scene.createObject("OrientationCube");
    constexpr int kCubeLayer = 10;
    platform::Layers::of(scene).define(kCubeLayer, "OrientationCube");
    cube->layer = kCubeLayer;
    auto mesh = platform::Primitives::cube();
    constexpr int kFaces = 6;
    for (std::size_t i = 0; i < mesh->uv.size(); ++i) {
        const float face = static_cast<float>(i / 4);
        mesh->uv[i] = {(face + 0.25f + 0.5f * mesh->uv[i].x) / kFaces, 0.5f};
    }
    cube->addComponent<platform::MeshFilter>()->mesh = mesh;
    const platform::Color32 colours[kFaces] = {{220, 60, 60, 255},  {60, 170, 80, 255},  {60, 110, 220, 255},
                                               {235, 200, 50, 255}, {200, 90, 210, 255}, {60, 200, 210, 255}};
    auto strip = std::make_shared<platform::Texture>(kFaces * 4, 4, false);
    for (int x = 0; x < kFaces * 4; ++x)
        for (int y = 0; y < 4; ++y)
            strip->setPixel32(x, y, colours[x / 4]);
    strip->apply();
    auto material = std::make_shared<platform::Material>(platform::Shader::find("Custom/FlatTXT"));
    material->setTexture("_MainTex", strip);
    auto renderer = cube->addComponent<platform::Renderer>();
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    renderer->setMaterial(material);
}

} // namespace

void BuildAuthoredScene() {
    auto& scene = platform::Scene::current();
    // Built structures go on this layer and every pick casts on it. The 2D image planes take
    // layer 9 by number, so naming layer 9 makes them pickable as well.
    platform::Layers::of(scene).define(9, "BODY_ESTRUCTURES");
    // Components look each other up when they are created, so every object exists first.
    // The start-up chain: from the language choice through the sign-in to the first scene.
    scene.createObject("LOADER")->addComponent<LOADER_Script>();
    scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    scene.createObject("DESERIALIZADOR")->addComponent<Deserializador_Script>();
    scene.createObject("ASSETSCREATOR")->addComponent<AssetsCreator>();
    auto arrays = scene.createObject("ARRAYS");
    arrays->addComponent<TRANSFORMER_Script>();
    auto meshRecords = arrays->addComponent<MESHES_Script>();
    auto textureRecords = arrays->addComponent<TEXTURES_Script>();
    auto structureRecords = arrays->addComponent<ESTRUCTURES_Script>();
    arrays->addComponent<COMPS_Script>();
    auto translations = arrays->addComponent<TRANSLATIONS_Script>();
    auto labelRecords = arrays->addComponent<LABELS_Script>();
    auto histologyRecords = arrays->addComponent<HISTOLOGYS_Script>();
    arrays->addComponent<WELCOME_Script>();
    // The content components wait for the sign-in, whose hand-off enables them.
    for (platform::Component* content : std::initializer_list<platform::Component*>{
             meshRecords.get(), textureRecords.get(), structureRecords.get(), translations.get(),
             labelRecords.get(), histologyRecords.get()})
        content->enabled = false;
    auto gui = scene.createObject("GUI");
    gui->addComponent<GUI_STYLES>();
    gui->addComponent<GUI_BAR>();
    gui->addComponent<GUI_EXTENSION>();
    gui->addComponent<STATER_Script>();
    gui->addComponent<GUI_TOOLTIP>();
    gui->addComponent<GUI_LabelsRenderer>();
    gui->addComponent<GUI_ERROR>();
    gui->addComponent<GUI_KEYBOARD>();
    gui->addComponent<GUI_FileBrowser>();
    gui->addComponent<GUI_CURSOR>();
    gui->addComponent<GUI_TOOLS>();
    gui->addComponent<GUI_PICKERCOLOR>();
    gui->addComponent<GUI_TIMELINE>();
    gui->addComponent<GUI_ENVIRONMENT>();
    gui->addComponent<GUI_TESTCREATOR>();
    // The window manager's notice, modal windows, panel owners and speed text.
    gui->addComponent<GUI_ADDS>();
    gui->addComponent<GUI_MODALWINDOW>();
    gui->addComponent<GUI_PERSONAL>();
    gui->addComponent<GUI_TUTORIAL>();
    gui->addComponent<GUI_SHORTCUTS>();
    gui->addComponent<GUI_SCREENSHOT>();
    gui->addComponent<::GUI_SOCIAL>();
    gui->addComponent<::GUI_HISTOLOGY>();
    gui->addComponent<GUI_TRANSEDITOR>();
    gui->addComponent<SPEED_Counter>();
    gui->addComponent<FPS_Counter>();
    auto flash = gui->addComponent<GUI_FLASH>();
    auto controller = gui->addComponent<GUI_CONTROLLER>();
    controller->TransPack = KES::GUI_lib::LoadTransPack();
    controller->AudioSource = std::make_shared<platform::AudioSource>();
    controller->RenderGUI = true;
    controller->OrientationEnabled = true;
    controller->GUI_TOOLTIP = true;
    // The composition's labels are drawn over the scene.
    controller->GUI_LABELS = true;
    gui->addComponent<GUI_BROWSER>();
    AddContentPanels(*gui);
    gui->addComponent<GUI_AJUSTES>();
    gui->addComponent<GUI_LOGIN>();
    // A usage tip greets the user once the GUI texts are in.
    translations->OnGuiTextsLoaded = [flash = flash.get()] { flash->Generate_Random_Instruction(); };
    auto camera = scene.createObject("Main Camera");
    camera->transform.position = {0.0f, 0.0f, -50.0f}; // looks along +z at the body
    auto mainCamera = camera->addComponent<platform::Camera>();
    mainCamera->isMain = true;
    mainCamera->orthographic = true;
    mainCamera->orthographicSize = 10.0f;
    // Structures on their layer; everything else (background, labels) on the others.
    const uint32_t structures = 1u << platform::Layers::of(scene).number("BODY_ESTRUCTURES");
    // The camera masks the controller carries: the structures, everything else on "Default".
    const uint32_t rest = platform::Layers::of(scene).mask({"Default"});
    controller->CullingMask_NOTHING = 0;
    controller->CullingMask_ESTRUCTURES_LABELS = structures | rest;
    controller->CullingMask_GUI = rest;
    controller->CullingMask_ATLAS = 0xFFFFFFFFu;
    controller->CullingMask_Dissection = 0xFFFFFFFFu;
    controller->CullingMask_ESTRUCTURES_BG = structures | rest;
    auto accion = camera->addComponent<AccionActual>();
    accion->GamingCullingMask = 0xFFFFFFFFu;
    accion->OnlyModelsCullingMask = structures;
    accion->NoModelsCullingMask = ~structures;
    camera->addComponent<TEST_Script>()->TX_wrong = {"gui_testcreator_WRONG"};
    camera->addComponent<KES::BackCulling>();
    camera->addComponent<KES::Batching>();
    camera->addComponent<MouseOrbit>();
    camera->addComponent<ControlZoom>();
    camera->addComponent<ShadowCulling>();
    camera->addComponent<ViewMODE_Script>();
    camera->addComponent<LargeScreenshot>();
    camera->addComponent<CameraProjecter_Script>();
    scene.createObject("ImageEffectsCamera", camera.get())->addComponent<ScreenShot_Script>();
    AddCutObjects(scene);
    // The background: a 10 x 10 plane facing the camera far behind the body; the zoom control
    // scales it to fill the view.
    auto background = scene.createObject("BG", camera.get());
    background->transform.position = {0.0f, 0.0f, 900.0f};
    background->transform.rotation = platform::eulerDegrees({-90.0f, 0.0f, 0.0f});
    background->addComponent<platform::MeshFilter>()->mesh = platform::Primitives::plane();
    background->addComponent<OrientarPlano>()->MyLayerMask = structures;
    background->addComponent<OrientarBisturi>();
    scene.createObject("CUERPO");
    // Image planes face the camera as the background does, in front of it.
    auto viewer2d = scene.createObject("CUERPO_2DVIEWER", camera.get());
    viewer2d->transform.position = {0.0f, 0.0f, 100.0f};
    viewer2d->transform.rotation = platform::eulerDegrees({-90.0f, 0.0f, 0.0f});
    scene.createObject("CAMARATARGET");
    AddLights(scene);
    AddOrientationCube(scene);
    auto logo = scene.createObject("LOGO");
    scene.createObject("LOGO_LabelMark_Center", logo.get());
}

} // namespace atlas
