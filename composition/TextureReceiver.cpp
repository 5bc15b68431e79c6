// The texture receiver: decodes the record once and puts the texture where the key list says.
#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "composition/AtlasTexture.h"
#include "composition/HistologyPresets.h"
#include "composition/ImagePlane.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_ERROR.h"
#include "platform/base/Log.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"

#include <charconv>

namespace {

using KES::TEXTURES_lib::ATLAS_Texture;
using Keys = std::vector<std::string>;
using TexturePtr = std::shared_ptr<platform::Texture>;

template <class T> std::shared_ptr<T> Find() {
    return platform::Scene::current().findComponent<T>();
}

// The reason is logged even when no task item waits to hear it. The item gets its error text
// before the ready signal.
void Fail(const TRANSFORMER_Script::TaskPtr& TI, const std::string& why) {
    platform::Log::error(why);
    if (!TI) return;
    TI->error = true;
    TI->server_msg = why;
    if (!TI->ready) TI->Set_ITEM_Ready();
}

// Expects the keys as "Histology", tissue name, slot name. The texture goes into the preset found
// by that name; a slot name not listed below changes nothing.
void ToPreset(const Keys& keys, const ATLAS_Texture& AT) {
    const auto presets = Find<KES::HISTOLOGYS_lib::HistologyPresets>();
    const auto preset = presets && keys.size() >= 3 ? presets->HistologyName2GameHist(keys[1]) : nullptr;
    if (!preset) {
        platform::Log::warning("Texture " + AT.ID() + ": no preset of tissue \"" +
                               (keys.size() > 1 ? keys[1] : std::string()) + "\" takes it");
        return;
    }
    const std::string& slot = keys[2];
    if (slot == "Default_MainTex") {
        preset->Default_MainTex = AT.texture;
    } else if (slot == "Default_BumpMap") {
        preset->Default_BumpMap_NAME = AT.ID();
        preset->Default_BumpMap = AT.texture;
    } else if (slot == "Default_AlphaTxT") {
        preset->Default_AlphaTxT_NAME = AT.ID();
        preset->Default_AlphaTxT = AT.texture;
    } else if (slot == "MatCap2") {
        preset->_MatCap2_NAME = AT.ID();
        preset->MatCap2 = AT.texture;
        // The wrap mode is set on the texture object itself, so it holds for every other user of
        // this same record.
        AT.texture->wrapMode = platform::WrapMode::Clamp;
    }
}

// Expects the keys as "ESTRUCTURE", visual id, slot name. Objects still loading are searched
// before those in play, so if both lists hold the id, the loading one takes the texture.
void ToStructure(const Keys& keys, const TexturePtr& texture) {
    if (keys.size() < 3) return;
    auto& gos = KES::Pack::STAGEs().main.GOs;
    auto OD = gos.InLoading.FindByVisualID(keys[1]);
    if (!OD) OD = gos.InPlay.FindByVisualID(keys[1]);
    if (!OD) return;
    auto& H = OD->AdH;
    const std::string& slot = keys[2];
    // Both names write the same field, so the later arrival wins: MainTxt followed by MainTxt_2nd
    // leaves the second picture. Texture and uv scale are set before the refresh so that it works
    // with the new values.
    if (slot == "MainTxt" || slot == "MainTxt_2nd") {
        H.Default_MainTex = texture;
        H.Default_MainTex_uv = {1.0f, 1.0f};
        H.Refresh_MainTxt();
        texture->filterMode = platform::FilterMode::Bilinear;
        platform::Log::warning("Seteando MainTxt_ID   " + slot + "   filtermode Bilinear");
    } else if (slot == "BumpMap" || slot == "BumpMap_2nd") {
        H.Default_BumpMap = texture;
        H.Default_BumpMap_uv = {1.0f, 1.0f};
        H.Refresh_BumpMap();
    } else if (slot == "AlphaTxt" || slot == "AlphaTxt_2nd") {
        H._AlphaTxT = texture;
        H._AlphaTxT_uv = {1.0f, 1.0f};
        H.Refresh_AlphaTxt();
    }
}

void ToErrorWindow(const TexturePtr& texture) {
    if (const auto window = Find<GUI_ERROR>(); window && window->ERROR_data)
        window->ERROR_data->ErrorTXT = texture;
}

// False when the plane's picture has no area.
bool ToPlane(const Keys& keys, const TexturePtr& texture) {
    // Too few keys or no plane waiting for this picture count as success, since a target that is
    // gone is no fault of the record. Just the first matching plane is finished per call.
    if (keys.size() < 2) return true;
    const auto planes = KES::IMAGEPLANE_lib::InLoadingWithImage(keys[1]);
    return planes.empty() || KES::IMAGEPLANE_lib::FinishPlane(planes.front(), texture);
}

void ToGallery(const Keys& keys, const std::shared_ptr<ATLAS_Texture>& AT) {
    const auto gallery = Find<GUI_IMGCREATOR>();
    std::size_t position = 0;
    const std::string text = keys.size() > 1 ? keys[1] : std::string();
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), position);
    // The whole text must be one unsigned number. "3" passes; "3a" stops short of the end, and ""
    // and "-1" do not parse at all.
    if (ec != std::errc() || end != text.data() + text.size()) {
        platform::Log::error("Gallery picture " + AT->ID() + ": position \"" + text + "\" is not a number");
        return;
    }
    if (!gallery) return;
    AT->FromUploadedIMG = true;
    auto& list = gallery->gallerytextures;
    // The position is clamped to the list's length, as inserting past the end is undefined: with
    // two pictures listed, position 7 puts the new one at index 2, the end.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), position)), AT);
}

void ToPageItems(const Keys& keys, const TexturePtr& texture) {
    const auto page = Find<GUI_HTML>();
    if (!page || !page->fw || keys.size() < 3) return;
    // The search does not stop at a match: each image with this id in each item with this identity
    // shares the one texture.
    for (const auto& item : page->fw->items) {
        if (!item || item->identity.text() != keys[1]) continue;
        for (auto& img : item->img)
            if (img.img_id == keys[2]) {
                img.img_texture = texture;
                texture->filterMode = platform::FilterMode::Trilinear;
            }
    }
}

// Pixels farther from the centre than half the width become transparent, the others opaque.
TexturePtr CutToDisc(const platform::Texture& image) {
    // The radius comes from the width alone, so a picture wider than it is high gets a disc cut
    // off at top and bottom. At 4 by 4 the centre is (2,2) and the squared radius 4: pixel (0,0)
    // has distance 8 and turns transparent, (2,0) has exactly 4 and stays opaque. Alpha already in
    // the picture is overwritten either way.
    const int w = image.width(), h = image.height(), cx = w / 2, cy = h / 2;
    auto disc = std::make_shared<platform::Texture>(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto c = image.getPixel32(x, y);
            const long dx = x - cx, dy = y - cy;
            c.a = dx * dx + dy * dy > long(cx) * cx ? 0 : 255;
            disc->setPixel32(x, y, c);
        }
    disc->apply();
    return disc;
}

void ToBrowserItem(const Keys& keys, const ATLAS_Texture& AT) {
    const auto browser = Find<GUI_BROWSER>();
    // Expects five keys: "browser", "item", "img", then the identity of the section and that of
    // the item within it. Other shapes are ignored.
    if (!browser || !browser->fw || keys.size() < 5 || keys[1] != "item" || keys[2] != "img") return;
    for (const auto& div : browser->fw->divs) {
        if (!div || div->identity.text() != keys[3]) continue;
        for (const auto& item : div->items) {
            if (!item) break;
            if (item->identity.text() != keys[4]) continue;
            // The item gets a picture of its own, decoded again from the record's bytes, so the
            // disc cut and the clamp and filter settings below do not touch the texture other
            // receivers share.
            auto image =
                std::make_shared<platform::Texture>(AT.texture->width(), AT.texture->height(), false);
            // When the bytes do not load, the item keeps its old picture and its waiting flag.
            if (!image->loadImage(AT.b64data)) break;
            if (browser->fw->createpuzzle) image = CutToDisc(*image);
            image->filterMode = platform::FilterMode::Bilinear;
            image->wrapMode = platform::WrapMode::Clamp;
            item->img.img_texture = image;
            // The stored bytes are the record's own, so they hold the uncut picture even when the
            // shown one was cut to a disc.
            item->img.img_texture_jpgbytes = std::make_shared<std::vector<uint8_t>>(AT.b64data);
            item->waiting2img = false;
            break;
        }
    }
}

} // namespace

void TRANSFORMER_Script::Cargar_Textura_en_RECIPIENTE(const TaskPtr& TI,
                                                      const std::shared_ptr<ATLAS_Texture>& AT,
                                                      const KES::ENLACER_lib::Recipiente& recipiente) {
    const auto* keys = recipiente.get<Keys>();
    // A receiver without a key list, or with an empty first key, names no target, so its job is
    // completed with the record alone.
    if (!AT || !keys || keys->empty() || (*keys)[0].empty()) return HandOverRecord(TI, AT);
    const std::string& kind = (*keys)[0];
    // The kind of receiver sets the decoding flag: false for page images and browser items, true
    // for the rest. A record that is already marked as deserialized is used as it stands, whatever
    // kind asks for it now.
    if (!AT->deserialized) {
        // The target keeps what it has; the waiting job hears why.
        if (const auto read =
                AT->Deserializar_Textura_SUBFUNCTION_SR(kind != "HTMLLAYOUT" && kind != "browser");
            !read)
            return Fail(TI, "Texture record " + AT->ID() + " does not decode: " + read.error);
    }
    // The helpers below use the texture without checking it, so a record without one must stop
    // here.
    if (!AT->texture) return Fail(TI, "Texture record " + AT->ID() + " holds no picture");
    // The first key picks one target; a kind not listed falls through to the plain hand-over. A
    // plane that was finished makes its condition false, so the chain runs on, matches nothing
    // more and ends there as well. The error text for a plane may read the second key because
    // ToPlane fails only when at least two keys are present.
    if (kind == "Histology")
        ToPreset(*keys, *AT);
    else if (kind == "ESTRUCTURE")
        ToStructure(*keys, AT->texture);
    else if (kind == "ErrorTXT")
        ToErrorWindow(AT->texture);
    else if (kind == "2DIMG" && !ToPlane(*keys, AT->texture))
        return Fail(TI, "Texture record " + AT->ID() + " has no area for image plane " + (*keys)[1]);
    else if (kind == "MyGallery")
        ToGallery(*keys, AT);
    else if (kind == "HTMLLAYOUT")
        ToPageItems(*keys, AT->texture);
    else if (kind == "browser")
        ToBrowserItem(*keys, *AT);
    HandOverRecord(TI, AT);
}
