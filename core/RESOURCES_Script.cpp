/*
 * Forwards each frame's update and late update to the two global handlers bound when the component
 * is created, and offers two routines that put off start-up work. Both routines suspend until the
 * end of the frame before they touch the packs, so code that runs earlier in that frame finds
 * neither the new request-type table nor the placeholder textures.
 */
#include "core/RESOURCES_Script.h"

#include "composition/AtlasTexture.h"
#include "core/CommunicationTypes.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GlobalFrame.h"
#include "core/PackAccess.h"

void RESOURCES_Script::onCreate() {
    // The global hook rolls the actions record over; the camera placement must see it first.
    lateOrder = 1000;
    LateUpdateFX.set(&KES::GlobalFrame::LateUpdateFX);
    UpdateFX.set(&KES::GlobalFrame::UpdateFX);
}

void RESOURCES_Script::update() {
    UpdateFX.invoke();
}

void RESOURCES_Script::lateUpdate() {
    LateUpdateFX.invoke();
}

platform::Routine RESOURCES_Script::CreateComunicationTypes_Retrasado() {
    co_await platform::wait::EndOfFrame{};
    KES::Pack::ENLACER().CTs = KES::ENLACER_lib::CreateComunicationTypes();
}

platform::Routine RESOURCES_Script::LOAD_OFICIAL_TEXTURES_Retrasado() {
    co_await platform::wait::EndOfFrame{};
    using KES::TEXTURES_lib::ATLAS_Texture;
    using KES::TEXTURES_lib::TextureTipe;
    const std::pair<const char*, TextureTipe> placeholders[] = {{"DIFF_NULL", TextureTipe::Surface},
                                                                {"MC_NULL", TextureTipe::MatCap},
                                                                {"BM_NULL", TextureTipe::Bumpmap},
                                                                {"ALPHA_NULL", TextureTipe::Alpha}};
    for (auto& [id, kind] : placeholders) {
        auto texture = std::make_shared<ATLAS_Texture>(id);
        // The type and both flags are set before the item is handed to the pack, so whatever looks
        // at it on registration sees its finished state.
        texture->textureTipe = kind;
        texture->protegida = true;
        texture->deserialized = true;
        KES::Pack::RESOURCES().Anadir_O_Actualizar_ITEM(texture, KES::AtlasType::ATLAS_Texture);
    }
}
