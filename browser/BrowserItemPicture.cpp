// The item form's picture: the thumbnail made from the scene, a page's own picture or one
// picked in the image gallery.
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "browser/HtmlPage.h"
#include "core/AtlasStage.h"
#include "core/EncBase64.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/base/Log.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace {

// The first picture of the page's first image element that holds one; none for a page without.
std::shared_ptr<platform::Texture> FirstPagePicture(const KES::HTML_lib::html_fw& page) {
    // Just the first picture of each image element is tried; an element without one, or whose
    // first has no texture, is passed over for the next.
    for (const auto& item : page.items) {
        if (!item || item->type != KES::HTML_lib::html_type::image) continue;
        if (!item->img.empty() && item->img.front().img_texture) return item->img.front().img_texture;
    }
    return nullptr;
}

} // namespace

// Gives the item a thumbnail. Outside an HTML layout it is a capture of the scene; for a page, a
// built-in icon is set first and the page's own picture replaces it if there is one. Captured
// pictures go to createitem_data, so item must already be that one.
platform::Routine GUI_BROWSER::Do_IMG(std::shared_ptr<bw_item> item) {
    using KES::ENVIRONMENT_lib::ATLAS_StageTypes;
    if (!item) co_return;
    if (KES::Pack::STAGEs().main.StageType != ATLAS_StageTypes::HtmlLayout) {
        co_await startRoutine(DoIMG_Subfx(nullptr));
        co_await platform::wait::NextFrame{};
        co_return;
    }
    auto* gui = sceneObject().getComponentPtr<GUI_CONTROLLER>();
    const auto builtIn = [&](const char* name) {
        item->img.img_id = std::string("pimg:") + name;
        item->img.img_texture = gui ? gui->GUI_FOLDERthumbs.SharedPIMG(name) : nullptr;
    };
    // Set before the page is looked at, so one that is absent or empty still gets an icon.
    builtIn("bw_html");
    const auto page = sceneObject().getComponent<GUI_HTML>();
    if (!page || !page->fw || page->fw->items.empty()) {
        co_await platform::wait::NextFrame{};
        co_return;
    }
    const auto& items = page->fw->items;
    if (std::any_of(items.begin(), items.end(),
                    [](const auto& i) { return i && i->type == KES::HTML_lib::html_type::table; }))
        builtIn("bw_table");
    if (auto picture = FirstPagePicture(*page->fw)) co_await startRoutine(DoIMG_Subfx(picture));
    co_await platform::wait::NextFrame{};
}

// Passes the picture, or null for the scene, to the gallery and puts the result in
// createitem_data. Each failure leaves the item's picture as it was.
platform::Routine GUI_BROWSER::DoIMG_Subfx(std::shared_ptr<platform::Texture> picture) {
    auto gallery = sceneObject().getComponent<GUI_IMGCREATOR>();
    if (!gallery) co_return;
    if (gallery->Capturing()) {
        platform::Log::warning("A thumbnail capture is running; the item keeps its picture");
        co_return;
    }
    co_await gallery->startRoutine(gallery->Create_TexturePreview(std::move(picture)));
    const auto jpeg = KES::ENC_lib::Base64Decode(gallery->Get_Textura_EnString());
    auto image = std::make_shared<platform::Texture>(1, 1);
    // The 1 by 1 texture is just a start; loadImage fills it from the bytes. The item is not
    // touched until this test has passed.
    if (!jpeg || jpeg.value.empty() || !image->loadImage(jpeg.value)) {
        platform::Log::warning("The thumbnail capture gave no picture; the item keeps its own");
        co_return;
    }
    if (!createitem_data) createitem_data = std::make_shared<bw_item>();
    auto& item = *createitem_data;
    // Has to be set before PrepareThumbnailRecord, which takes the texture from the item.
    item.img.img_texture = image;
    item.img.img_texture_jpgbytes = std::make_shared<std::vector<uint8_t>>(jpeg.value);
    PrepareThumbnailRecord(item, jpeg.value);
    // Tells PrepararEditar that the item carries this picture itself and that it must be encoded
    // again.
    item.img.img_id = "self";
    co_await platform::wait::NextFrame{};
}

void GUI_BROWSER::Prepare_GalleryImageToCreateItem() {
    auto* gui = sceneObject().getComponentPtr<GUI_CONTROLLER>();
    auto gallery = sceneObject().getComponent<GUI_IMGCREATOR>();
    // All three are needed; if one is missing, nothing is changed.
    if (!gui || !gallery || !gui->GUI_EXTENSION_Script) return;
    if (gui->GUI_BAR_Script) gui->GUI_BAR_Script->Set_ExtensionInterface(nullptr);
    gallery->OpenForCreateItem(&gui->GUI_EXTENSION_Script->IF_EXT_BROWSER, KES::GUI_lib::GUIStep::dissection);
}
