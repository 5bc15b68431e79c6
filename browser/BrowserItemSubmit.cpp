// Where a prepared item goes once the form is submitted, and its thumbnail capture.
#include "browser/GUI_BROWSER.h"

#include "composition/AtlasTexture.h"
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/EncUniqueName.h"
#include "gui/GUI_FLASH.h"
#include "net/XmlText.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

platform::Routine GUI_BROWSER::CreateITEM(std::shared_ptr<bw_item> item, bool /*refresh*/,
                                          KES::BROWSER_lib::bw_additemto additemto) {
    // Neither the item request nor the local store of creations is built yet: the user is told,
    // and a local page gets its list back instead of the form submitting itself every frame.
    platform::Log::warning("CreateITEM: item " + (item ? item->id : std::string()) +
                           " not saved; saving items is not available in this build");
    if (auto flash = sceneObject().getComponent<GUI_FLASH>())
        flash->RefreshFlashMsg("Saving items is not available in this version", 5.f);
    if (additemto == KES::BROWSER_lib::bw_additemto::offline) interfaz = Interfaz::offline_creations;
    co_await platform::wait::NextFrame{};
}

platform::Routine GUI_BROWSER::Do_IMG(std::shared_ptr<bw_item> item) {
    // The capture of the 3D view comes with the image creator; until then the item keeps the
    // picture it has, and the placeholder shows for none.
    (void)item;
    co_await platform::wait::NextFrame{};
}

void GUI_BROWSER::Prepare_GalleryImageToCreateItem() {
    platform::Log::warning("Prepare_GalleryImageToCreateItem: the image gallery is not available");
}

void GUI_BROWSER::PrepareThumbnailRecord(bw_item& item, const std::vector<uint8_t>& jpeg) {
    KES::TEXTURES_lib::ATLAS_Texture record(KES::ENC_lib::Generate_Unique_Name("temp"));
    record.texture = item.img.img_texture;
    record.RefreshDoc(KES::ENC_lib::Base64Encode(jpeg.data(), jpeg.size()));
    item.img.img_b64data = KES::ENC_lib::EncryptAndConverToBase64(KES::ENLACER_lib::DocToString(*record.doc));
    platform::Log::warning("IMG prepared " + std::to_string(item.img.img_b64data.size()) + " bytes");
}
