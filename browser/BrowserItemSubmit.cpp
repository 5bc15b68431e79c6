// Where a prepared item goes once the form is submitted: the create request with its payload
// and cleaned texts, then a fresh page; and the thumbnail of an edited or captured item.
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HOTCOMP.h"
#include "core/TextFields.h"

#include "composition/AtlasTexture.h"
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/EncUniqueName.h"
#include "core/EncUtf8.h"
#include "core/GV_packs.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GV_packs_TASKS.h"
#include "core/PackAccess.h"
#include "core/SerializationDictionary.h"
#include "core/TASK_lib.h"
#include "gui/GUI_FLASH.h"
#include "net/CacheDeletion.h"
#include "net/ComunicateWithSever.h"
#include "net/XmlText.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace {

// The code point at `i` and its length; a byte that starts no well-formed sequence reads as
// `kInvalid`, length 1, so a broken sequence is dropped byte by byte.
constexpr char32_t kInvalid = 0xFFFFFFFF;

std::pair<char32_t, std::size_t> CodePoint(const std::string& s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1};
    const std::size_t n = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    const auto* at = reinterpret_cast<const uint8_t*>(s.data()) + i;
    if (n == 0 || i + n > s.size() || !KES::ENC_lib::IsUtf8Text(at, n)) return {kInvalid, 1};
    char32_t c = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k)
        c = (c << 6) | (at[k] & 0x3F);
    return {c, n};
}

bool PrivateUse(char32_t c) {
    return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0xFFFFD) || (c >= 0x100000 && c <= 0x10FFFD);
}

// Control characters, the separators other than the plain space, the direction controls (a
// title could show reversed) and private-use characters, which mean nothing to another
// reader. The zero-width joiner and non-joiner stay: emoji sequences and some scripts are
// spelled with them.
bool Dropped(char32_t c) {
    if (c == '\n' || c == ' ' || c == 0x200C || c == 0x200D) return false;
    if (c == kInvalid || c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD) return true;
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || c == 0x205F ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x3000 || c == 0xFEFF || PrivateUse(c);
}

using KES::TextFields::ReplaceAll;
using KES::TextFields::Trimmed;

} // namespace

std::string GUI_BROWSER::CheckChars(const std::string& text) {
    std::string s(Trimmed(text));
    s = ReplaceAll(ReplaceAll(s, "\"", "\u00B4"), "'", "\u00B4");
    s = ReplaceAll(ReplaceAll(s, "\r", "\n"), "\t", " ");
    std::string single;
    for (std::size_t i = 0; i < s.size(); ++i) {
        single += s[i];
        if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ') ++i; // one pass: pairs become one
    }
    s = Trimmed(single);
    std::string kept;
    for (std::size_t i = 0; i < s.size();) {
        const auto [c, n] = CodePoint(s, i);
        if (!Dropped(c)) kept.append(s, i, n);
        i += n;
    }
    return kept;
}

std::string GUI_BROWSER::CreatePayload(bw_item& item) const {
    using KES::BROWSER_lib::Name;
    const auto full = [](const Text& text) { return text ? CheckChars(text->FullMsg()) : std::string(); };
    KES::ENC_lib::SERIALIZATION_lib::Dictionary d;
    d.Add("id", item.id);
    d.Add("alias", item.alias);
    d.Add("tipo", Name(item.tipo));
    d.Add("parent_id", item.parent_id);
    d.Add("xml_id", item.xml.xml_id);
    d.Add("img_id", item.img.img_id);
    d.Add("disponibilidad", Name(item.disponibilidad));
    d.Add("view", Name(item.view));
    d.Add("parametros", CheckChars(item.parametros));
    d.Add("title", full(item.title));
    d.Add("desc", full(item.desc));
    d.Add("onloadmsg", full(item.onloadmsg));
    d.Add("tags", full(item.tags));
    d.Add("xml_b64data", item.xml.xml_b64data);
    d.Add("img_b64data", item.img.img_b64data);
    d.Add("group_img_id", item.group_img.id);
    d.Add("group_img_points", item.group_img.SerializePoints());
    d.Add("ForCommunity", std::to_string(item.ForCommunity));
    return d.Serialize();
}

bool GUI_BROWSER::TakesItems(KES::BROWSER_lib::bw_additemto additemto) {
    using KES::BROWSER_lib::bw_additemto;
    return additemto == bw_additemto::online || additemto == bw_additemto::online_community ||
           additemto == bw_additemto::offline;
}

platform::Routine GUI_BROWSER::CreateITEM(std::shared_ptr<bw_item> item, bool refresh,
                                          KES::BROWSER_lib::bw_additemto additemto, bool fromForm) {
    using KES::BROWSER_lib::bw_additemto;
    if (!item) co_return;
    const auto page = fw;
    if (additemto == bw_additemto::offline) {
        SaveLocally(*item);
        co_return;
    }
    if (!TakesItems(additemto)) {
        // Nothing is sent for other pages; the form stays rather than waiting for no reply.
        platform::Log::warning("CreateITEM: this page takes no new items; nothing sent");
        co_return;
    }
    interfaz = Interfaz::loading;
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "CreateITEM_" + std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
    auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    item->ForCommunity =
        additemto == bw_additemto::online_community || KES::Pack::USER().CREDS.IsDemo() ? 1 : 0;
    KES::ENLACER_lib::ComunicateWithSever(TI, KES::ENLACER_lib::ATLAS_Instruction::CreateITEMV2,
                                          {CreatePayload(*item)});
    while (MT->percent < 1)
        co_await platform::wait::NextFrame{};
    if (TI->error) {
        platform::Log::error(TI->server_msg + "   " + TI->resource_id);
        const bool alias = TI->resource_id == "ALIASNOTUNIQUE";
        if (auto flash = sceneObject().getComponent<GUI_FLASH>(); flash && (alias || fromForm))
            flash->FH.AddMsg(std::make_shared<FlashMsg>(
                alias ? "ALIAS is already in use. Please selected another alias" : TI->server_msg, 10.f,
                flashtype::error));
        if (fromForm) {
            // Back to the form with everything typed, so the user can mend it and send again. It
            // is the form left open, not a new one: the clearing of messages at its opening must
            // not take the reason away.
            createitem_data = item;
            interfaz = Interfaz::createitem;
            formShown_ = true;
            co_return;
        }
    } else {
        for (const char* kind : {"_xml", "_img"}) {
            const std::string id = "ITEM#" + item->id + kind;
            KES::Pack::RESOURCES().Resources_ARRAY.Delete(id);
            (void)KES::CACHE_lib::DeleteResource(KES::ENLACER_lib::ResourceInf(id));
        }
    }
    const std::string url = page ? page->url : std::string();
    for (const std::string& needle : {TI->resource_id, item->id, item->alias})
        ResetConflictiveSteps(url, needle);
    if (refresh && page) {
        interfaz = Interfaz::loading;
        browseurl_prams bup;
        bup.url = url;
        bup.forzar = true;
        bup.TryScroll[0] = page->ScrollV[0];
        bup.TryScroll[1] = page->ScrollV[1];
        bup.interfazBefore = page->interfaz;
        browserurl(std::move(bup));
    }
    co_await platform::wait::NextFrame{};
}

void GUI_BROWSER::SaveLocally(const bw_item& item) {
    interfaz = Interfaz::loading;
    auto* hotcomp = Hotcomp();
    if (!hotcomp) {
        interfaz = Interfaz::offline_creations;
        return;
    }
    // An edited creation keeps its id, so its records are overwritten in place.
    const std::string id = item.id.empty() ? KES::ENC_lib::Generate_Unique_Name("") : item.id;
    const std::string scene =
        item.xml.xml_doc ? KES::ENLACER_lib::DocToString(*item.xml.xml_doc) : std::string();
    const auto& jpeg = item.img.img_texture_jpgbytes;
    hotcomp->Save_offline_Item(id, item.Serialize(), scene, item.img.img_id,
                               jpeg ? KES::ENC_lib::Base64Encode(*jpeg) : std::string());
    interfaz = Interfaz::offline_creations;
    hotcomp->OpenCreations();
}

void GUI_BROWSER::PrepareThumbnailRecord(bw_item& item, const std::vector<uint8_t>& jpeg) {
    KES::TEXTURES_lib::ATLAS_Texture record(KES::ENC_lib::Generate_Unique_Name("temp"));
    record.texture = item.img.img_texture;
    record.RefreshDoc(KES::ENC_lib::Base64Encode(jpeg.data(), jpeg.size()));
    item.img.img_b64data = KES::ENC_lib::EncryptAndConverToBase64(KES::ENLACER_lib::DocToString(*record.doc));
    platform::Log::warning("IMG prepared " + std::to_string(item.img.img_b64data.size()) + " bytes");
}
