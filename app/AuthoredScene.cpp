#include "app/AuthoredScene.h"

#include "browser/GUI_BROWSER.h"
#include "composition/COMPS_Script.h"
#include "composition/ContentAnchors.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/RESOURCES_Script.h"
#include "core/TRANSLATIONS_Script.h"
#include "gui/GUI_FLASH.h"
#include "gui/GuiTextPack.h"
#include "interaction/GUI_CURSOR.h"
#include "net/Deserializador_Script.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Scene.h"
#include "render/AccionActual.h"
#include "render/BackCulling.h"

namespace atlas {

void BuildAuthoredScene() {
    auto& scene = platform::Scene::current();
    // Built structures go on this layer and every pick casts on it. The 2D image planes take
    // layer 9 by number, so naming layer 9 makes them pickable as well.
    platform::Layers::of(scene).define(9, "BODY_ESTRUCTURES");
    // Components look each other up when they are created, so every object exists first.
    scene.createObject("LOADER");
    scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    scene.createObject("DESERIALIZADOR")->addComponent<Deserializador_Script>();
    auto arrays = scene.createObject("ARRAYS");
    arrays->addComponent<TRANSFORMER_Script>();
    arrays->addComponent<MESHES_Script>();
    arrays->addComponent<TEXTURES_Script>();
    arrays->addComponent<ESTRUCTURES_Script>();
    arrays->addComponent<COMPS_Script>();
    auto translations = arrays->addComponent<TRANSLATIONS_Script>();
    translations->TransPack = KES::GUI_lib::LoadTransPack();
    auto gui = scene.createObject("GUI");
    gui->addComponent<GUI_CURSOR>();
    auto flash = gui->addComponent<GUI_FLASH>();
    gui->addComponent<GUI_BROWSER>();
    // A usage tip greets the user once the GUI texts are in.
    translations->OnGuiTextsLoaded = [flash = flash.get()] { flash->Generate_Random_Instruction(); };
    auto camera = scene.createObject("Main Camera");
    camera->transform.position = {0.0f, 0.0f, -50.0f}; // looks along +z at the body
    auto mainCamera = camera->addComponent<platform::Camera>();
    mainCamera->isMain = true;
    camera->addComponent<AccionActual>();
    camera->addComponent<KES::BackCulling>();
    camera->addComponent<KES::Batching>();
    scene.createObject("ImageEffectsCamera", camera.get());
    scene.createObject("PLANO1");
    scene.createObject("BISTURI1");
    scene.createObject("BG");
    scene.createObject("CUERPO");
    scene.createObject("CUERPO_2DVIEWER");
    scene.createObject("CAMARATARGET");
    scene.createObject("LUZ")->addComponent<platform::Light>();
    scene.createObject("Global Illumination");
    scene.createObject("OrientationCube");
    auto logo = scene.createObject("LOGO");
    scene.createObject("LOGO_LabelMark_Center", logo.get());
}

} // namespace atlas
