// The texture receiver: decodes the record once and puts the texture where the key list says.
#include "composition/AtlasTexture.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "platform/base/Log.h"
#include "platform/gfx/Texture.h"

namespace {

using KES::TEXTURES_lib::ATLAS_Texture;

void ToStructure(const std::vector<std::string>& keys, const std::shared_ptr<platform::Texture>& texture) {
    if (keys.size() < 3) return;
    auto& gos = KES::GV::get().STAGEs.main.GOs;
    auto OD = gos.InLoading.FindByVisualID(keys[1]);
    if (!OD) OD = gos.InPlay.FindByVisualID(keys[1]);
    if (!OD) return;
    auto& H = OD->AdH;
    const std::string& slot = keys[2];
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

} // namespace

void TRANSFORMER_Script::Cargar_Textura_en_RECIPIENTE(const TaskPtr& TI,
                                                      const std::shared_ptr<ATLAS_Texture>& AT,
                                                      const KES::ENLACER_lib::Recipiente& recipiente) {
    const auto* keys = recipiente.get<std::vector<std::string>>();
    if (!AT || !keys || keys->empty() || (*keys)[0].empty()) return HandOverRecord(TI, AT);
    const std::string& kind = (*keys)[0];
    if (!AT->deserialized) {
        const auto read = AT->Deserializar_Textura_SUBFUNCTION_SR(kind != "HTMLLAYOUT" && kind != "browser");
        if (!read) {
            // The material keeps what it has; the waiting job hears why.
            platform::Log::error("Texture record " + AT->ID() + " does not decode: " + read.error);
            if (TI) {
                TI->error = true;
                TI->server_msg = "Texture record " + AT->ID() + ": " + read.error;
                if (!TI->ready) TI->Set_ITEM_Ready();
            }
            return;
        }
    }
    if (kind == "ESTRUCTURE" && AT->texture)
        ToStructure(*keys, AT->texture);
    else if (kind != "ESTRUCTURE")
        return HandOverRecord(TI, AT);
    if (TI && !TI->ready) TI->Set_ITEM_Ready();
}
