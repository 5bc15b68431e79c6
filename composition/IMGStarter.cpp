/*
 * Gives the object its renderer, mesh and collider in one go, then waits frame by frame until the
 * task item of its picture is ready. ObjDat must be set before Cargar_Funciones_Basicas starts,
 * because the handles stored in it are how ShowPicture later reaches the plane. The renderer is
 * left off here and is switched on by ShowPicture. The exits of the routine go through `finish`,
 * which destroys this component, so one builder serves one plane.
 */
#include "composition/IMGStarter.h"

#include "composition/AsignadorDeInformacion.h"
#include "composition/ContentAnchors.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/NumberText.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Shader.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace {
constexpr int kImageLayer = 9;
} // namespace

void IMGStarter::onCreate() {
    platform::Log::message("IMGStarter created on " + sceneObject().name);
    // Without an object of that name the TEXTURES_Script pointer stays null.
    if (auto* arrays = platform::Scene::current().find("ARRAYS"))
        TEXTURES_Script = arrays->getComponentPtr<::TEXTURES_Script>();
}

platform::Routine IMGStarter::Cargar_Funciones_Basicas(std::shared_ptr<KES::TASK_lib::MultiTASK> MT) {
    auto& object = sceneObject();
    auto& scene = platform::Scene::current();
    // The end of the builder: the temporary plane and this component go.
    auto finish = [&scene, this](platform::SceneObject* temporary) {
        if (temporary) scene.destroy(*temporary);
        scene.destroy(*this);
    };
    if (!ObjDat || !MT) {
        platform::Log::error("IMGStarter on " + object.name +
                             ": no scene record or no loading job; nothing built");
        finish(nullptr);
        co_return;
    }
    (void)object.getComponentPtr<AsignadorDeInformacion>();
    auto renderer = object.getComponent<platform::Renderer>();
    // A renderer or filter already on the object is reused, while the collider further down is
    // added without looking for an existing one.
    if (!renderer) renderer = object.addComponent<platform::Renderer>();
    auto filter = object.getComponent<platform::MeshFilter>();
    if (!filter) filter = object.addComponent<platform::MeshFilter>();
    object.layer = kImageLayer;
    ObjDat->gameObject = platform::Ref<platform::SceneObject>(object.shared_from_this());
    ObjDat->renderer =
        platform::Ref<platform::Component>(std::static_pointer_cast<platform::Component>(renderer));
    auto material = std::make_shared<platform::Material>(platform::Shader::find("Custom/FlatTXT"));
    material->setColor("_Color", {0.7f, 0.7f, 0.7f, 1.0f});
    renderer->setSharedMaterial(material);
    ObjDat->meshFilter = platform::Ref<platform::MeshFilter>(filter);
    ObjDat->material = material;
    auto temporary = scene.createObject("IMG2D_TEMPORARY_PLANE");
    const auto plane = platform::Primitives::plane();
    temporary->addComponent<platform::MeshFilter>()->mesh = plane;
    // Hidden until the picture is there; otherwise the bare grey plane would show during the
    // download.
    renderer->enabled = false;
    filter->mesh = plane;
    auto collider = object.addComponent<platform::MeshCollider>();
    collider->mesh = plane;
    ObjDat->collider =
        platform::Ref<platform::Component>(std::static_pointer_cast<platform::Component>(collider));
    // A copy, so the request and the later log line use the same id even if the record changes
    // during the wait.
    const std::string id = ObjDat->IMG2D_ID;
    // The item's first text is the id with the job's current count behind it, the second the bare
    // id. An id "knee" asked for at a count of 3 gives "knee3" and "knee".
    auto TI = MT->Add_ITEM(
        std::make_shared<KES::TASK_lib::TASK_ITEM>(id + KES::NumberText::General(MT->Count), id));
    if (id.empty()) {
        // Nothing will ever complete it otherwise, and the loading job would wait for ever.
        platform::Log::error("IMGStarter on " + object.name + ": no image id; no picture is asked for");
        TI->error = true;
        TI->server_msg = "no image id";
        TI->Set_ITEM_Ready();
        finish(temporary.get());
        co_return;
    }
    KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
        TI, id, KES::ENLACER_lib::Recipiente(std::vector<std::string>{"2DIMG", id, "0"}),
        KES::ENLACER_lib::ATLAS_Instruction::DownloadTEXTURE);
    // Ends when the item is marked ready, with a picture or with an error; an item that is ready
    // at once costs no frame.
    while (!TI->ready)
        co_await platform::wait::EndOfFrame{};
    if (TI->error) {
        platform::Log::error("IMG2D " + id + " could not be had: " + TI->server_msg);
        ObjDat->Destroy(true);
    }
    finish(temporary.get());
}
