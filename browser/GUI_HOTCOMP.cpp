// The records of the local creations and the page that lists them.
#include "browser/GUI_HOTCOMP.h"

#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "browser/GUI_BROWSER.h"
#include "core/EncBase64.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/base/Log.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"

#include <pugixml.hpp>

namespace {

using KES::BROWSER_lib::bw_div;
using KES::BROWSER_lib::bw_framework;
using KES::BROWSER_lib::bw_item;

// A record's text, decoded from its Base64; nullopt when it is not Base64.
std::optional<std::string> RecordText(const std::string& key) {
    // Save_offline_Item writes each record through UTF8ToBase64, so this takes off exactly one
    // layer of encoding.
    auto text = KES::ENC_lib::Base64ToUTF8(platform::SettingsStore::instance().getString(key));
    if (!text.ok()) return std::nullopt;
    return std::move(text.value);
}

// Get_Item hands this back instead of null, so OpenCreations can set `orden` on the result without
// a check.
std::shared_ptr<bw_item> EmptyItem(const std::string& id) {
    auto item = std::make_shared<bw_item>();
    item->id = id;
    return item;
}

// The card that starts a new creation, always first.
std::shared_ptr<bw_item> AddItem() {
    auto add = std::make_shared<bw_item>();
    add->id = "add";
    // The first creation gets "0" as well: OpenCreations numbers the stored list from 0 and does
    // not count this card.
    add->orden = "0";
    add->tipo = KES::BROWSER_lib::bw_item_tipo::A;
    add->onclick = "pan=addselfcreation";
    // The pointer shares an empty owner, so it never deletes the icon, which stays the property of
    // the GUI. It does not keep the icon alive either. The cast is needed because `img_texture`
    // points to a non-const texture.
    if (const auto* plus = platform::Gui::icon("gui_plus"))
        add->img.img_texture =
            std::shared_ptr<platform::Texture>(std::shared_ptr<void>(), const_cast<platform::Texture*>(plus));
    return add;
}

} // namespace

void GUI_HOTCOMP::onCreate() {
    GUI_CONTROLLER_Script = sceneObject().getComponent<GUI_CONTROLLER>().get();
}

// All or nothing: either every record read here is usable and a full item comes back, or the
// caller gets an empty one.
std::shared_ptr<GUI_HOTCOMP::bw_item> GUI_HOTCOMP::Get_Item(const std::string& id) const {
    const auto propertiesKey = RecordKey(id, "_properties");
    // An id without properties gives an empty item quietly; the warning below is for records that
    // exist but cannot be read.
    if (!platform::SettingsStore::instance().hasKey(propertiesKey)) return EmptyItem(id);
    const auto properties = RecordText(propertiesKey);
    const auto scene = RecordText(RecordKey(id, "_xml_doc"));
    const auto picture = RecordText(RecordKey(id, "_xml_img"));
    // The scene document is shared because the item keeps it after the return, while the
    // properties document ends with this call.
    pugi::xml_document propertiesDoc;
    auto sceneDoc = std::make_shared<pugi::xml_document>();
    auto item = std::make_shared<bw_item>();
    // The order matters: the three optionals are tested before any is dereferenced. An empty scene
    // text fails, since pugixml reports a document without an element as an error, but an empty
    // picture text passes.
    const bool readable = properties && scene && picture && propertiesDoc.load_string(properties->c_str()) &&
                          sceneDoc->load_string(scene->c_str()) &&
                          item->deserialize(propertiesDoc.document_element());
    if (!readable) {
        platform::Log::warning("GUI_HOTCOMP: the records of creation " + id + " cannot be read; shown empty");
        // A new item is returned because `deserialize` may already have filled part of the other
        // one.
        return EmptyItem(id);
    }
    item->xml.xml_id = "self_offline";
    item->xml.xml_doc = std::move(sceneDoc);
    item->img.img_id = "self_offline";
    // Set before the picture is decoded, so the item has a texture object even when the picture is
    // empty or not Base64.
    item->img.img_texture = std::make_shared<platform::Texture>(128, 128);
    // The picture was Base64 before it was saved and was encoded again with the other records:
    // RecordText removed the outer layer, this removes the inner one. A JPEG that does not load
    // leaves the creation readable.
    if (auto jpeg = KES::ENC_lib::Base64Decode(*picture); jpeg.ok() && !jpeg.value.empty()) {
        item->img.img_texture_jpgbytes = std::make_shared<std::vector<uint8_t>>(std::move(jpeg.value));
        (void)item->img.img_texture->loadImage(*item->img.img_texture_jpgbytes);
    }
    // An id in the stored properties wins; the argument only fills a gap.
    if (item->id.empty()) item->id = id;
    // Set after `deserialize`, so these two replace whatever the stored properties held.
    item->edicion = KES::BROWSER_lib::bw_edicion::OFFLINE;
    item->onclick = "loadxml";
    return item;
}

void GUI_HOTCOMP::Save_offline_Item(const std::string& id, const std::string& item_document,
                                    const std::string& scene_text, const std::string& img_id,
                                    const std::string& jpeg_base64) {
    auto& settings = platform::SettingsStore::instance();
    settings.setString(RecordKey(id, "_properties"), KES::ENC_lib::UTF8ToBase64(item_document));
    settings.setString(RecordKey(id, "_xml_doc"), KES::ENC_lib::UTF8ToBase64(scene_text));
    settings.setString(RecordKey(id, "_xml_img_id"), KES::ENC_lib::UTF8ToBase64(img_id));
    settings.setString(RecordKey(id, "_xml_img"), KES::ENC_lib::UTF8ToBase64(jpeg_base64));
    // The id is listed last, once its four records have been set.
    AddId(id);
}

void GUI_HOTCOMP::DeleteItem(const std::string& id) {
    auto& settings = platform::SettingsStore::instance();
    // Walks the same suffixes that Save_offline_Item writes; a new kind of record has to be added
    // in both places, or deleting would leave it behind. The key check lets a partly stored
    // creation be deleted too.
    for (const char* record : kRecords)
        if (settings.hasKey(RecordKey(id, record))) settings.deleteKey(RecordKey(id, record));
    DeleteId(id);
}

void GUI_HOTCOMP::OpenCreations() {
    auto page = std::make_shared<bw_framework>();
    page->url = "creations";
    page->additemmenu = true;
    page->additemto = KES::BROWSER_lib::bw_additemto::offline;
    page->edicion = KES::BROWSER_lib::bw_edicion::OFFLINE;
    page->interfaz = KES::BROWSER_lib::bw_framework_interfaz::offline_creations;
    page->view = KES::BROWSER_lib::bw_framework_view::C;
    auto div = std::make_shared<bw_div>();
    div->style = KES::BROWSER_lib::bw_div_style::grid;
    div->title = std::make_shared<KES::TRANS_lib::TransHelper>(std::string("*AT45"));
    div->items.push_back(AddItem());
    const auto ids = GetIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto item = Get_Item(ids[i]);
        // Replaces the stored value with the index in the id list: the third creation gets "2",
        // though it is the fourth card on the page.
        item->orden = std::to_string(i);
        div->items.push_back(std::move(item));
    }
    page->divs.push_back(std::move(div));
    auto* browser = sceneObject().getComponent<GUI_BROWSER>().get();
    // The page is complete by now but not yet attached to anything, so returning here simply drops
    // it.
    if (!browser) {
        platform::Log::warning("GUI_HOTCOMP: no browser panel to show the creations in");
        return;
    }
    browser->fw = page;
    // The page is new, so this is its initial scroll value and not that of the page shown before.
    browser->SetScroll(page->ScrollV);
    browser->interfaz = page->interfaz;
    auto* bar = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->GUI_BAR_Script : nullptr;
    auto* extension = GUI_CONTROLLER_Script ? GUI_CONTROLLER_Script->GUI_EXTENSION_Script : nullptr;
    // The bar is given the address of the extension's own member, so both components must exist.
    // Without them the page is still set in the browser.
    if (bar && extension) bar->Set_ExtensionInterface(&extension->IF_EXT_BROWSER);
}
