/*
 * Keeps the global pack's table of histologies: builds it, searches it by name, tissue or preset
 * id, and copies presets into it. Searches are linear, skip empty slots and return the shared slot
 * itself, so edits through the result change the table.
 */
#include "render/HistologyTable.h"

#include "core/GV_packs.h"
#include "core/PackAccess.h"

#include <algorithm>

namespace KES::HISTOLOGYS_lib {

std::vector<HistologyPtr>& GAME_HISTOLOGYS() {
    return Pack::HISTOLOGYS().GAME_HISTOLOGYS;
}

void Create_GAME_HISTOLOGYS(int n) {
    std::vector<HistologyPtr> table;
    // A negative n would turn into a huge size here; clamped to 0, it yields an empty table.
    table.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        auto h = std::make_shared<ATLAS_Histology>();
        h->EnUso = true;
        h->Tejido = static_cast<HISTOLOGY>(i);
        table.push_back(std::move(h));
    }
    GAME_HISTOLOGYS() = std::move(table);
}

HistologyPtr HistologyName2GameHist(std::string_view name) {
    for (const auto& h : GAME_HISTOLOGYS())
        if (h && HistologyName(h->Tejido) == name && !name.empty()) return h;
    return nullptr;
}

HistologyPtr Tejido2GameHist(HISTOLOGY tejido) {
    for (const auto& h : GAME_HISTOLOGYS())
        if (h && h->Tejido == tejido) return h;
    return nullptr;
}

HISTOLOGY Tejido2GameHistNumber(HISTOLOGY tejido) {
    return Tejido2GameHist(tejido) ? tejido : HISTOLOGY::UNDEFINED;
}

HistologyPtr ID2GameHist(std::string_view id) {
    for (const auto& h : GAME_HISTOLOGYS())
        if (h && h->ID() == id) return h;
    return nullptr;
}

void Anadir_GAME_HISTOLOGY(const HistologyPtr& h) {
    for (auto& slot : GAME_HISTOLOGYS()) {
        if (slot && slot->EnUso) continue;
        slot = h;
        if (slot) slot->EnUso = true;
        return;
    }
}

void SetGameHistology(const HistologyPtr& entry, const ATLAS_Histology& loaded) {
    auto& table = GAME_HISTOLOGYS();
    if (!entry || std::find(table.begin(), table.end(), entry) == table.end()) return;
    ATLAS_Histology& slot = *entry;
    slot.SetID(loaded.ID());
    slot._Shader = loaded._Shader;
    slot._Superficie_NORMAL = loaded._Superficie_NORMAL;
    slot._Trasero_NORMAL = loaded._Trasero_NORMAL;
    slot._Trasero_ColorTAC = loaded._Trasero_ColorTAC;
    slot._Trasero_TAC = loaded._Trasero_TAC;
    slot._Color = loaded._Color;
    slot._Trasero = loaded._Trasero;
    slot.Default_MainTex_NAME = loaded.Default_MainTex_NAME;
    slot.Default_MainTex = loaded.Default_MainTex;
    slot.Default_MainTex_uv = loaded.Default_MainTex_uv;
    slot.Default_BumpMap_NAME = loaded.Default_BumpMap_NAME;
    slot.Default_BumpMap = loaded.Default_BumpMap;
    slot.Default_BumpMap_uv = loaded.Default_BumpMap_uv;
    slot.Default_AlphaTxT_NAME = loaded.Default_AlphaTxT_NAME;
    slot.Default_AlphaTxT = loaded.Default_AlphaTxT;
    slot.Default_AlphaTxT_uv = loaded.Default_AlphaTxT_uv;
    slot.Default_BumpMap_FROM_MINATEXTURE = loaded.Default_BumpMap_FROM_MINATEXTURE;
    slot.Default_BumpMap_FROM_MINATEXTURE_Fuerza = loaded.Default_BumpMap_FROM_MINATEXTURE_Fuerza;
    slot._Specular = loaded._Specular;
    slot._Gloss = loaded._Gloss;
    slot._MatCap2_NAME = loaded._MatCap2_NAME;
    slot.MatCap2 = loaded.MatCap2;
    slot._MatCapColor = loaded._MatCapColor;
    slot._MatCapOverlayColor = loaded._MatCapOverlayColor;
    slot._Potencia_reflections = loaded._Potencia_reflections;
    slot._Brillo = loaded._Brillo;
    slot._Contraste = loaded._Contraste;
    slot._Fresnel_Negro = loaded._Fresnel_Negro;
    slot._Fresnel_Color = loaded._Fresnel_Color;
    slot._Saturacion = loaded._Saturacion;
    slot._Alpha = loaded._Alpha;
}

} // namespace KES::HISTOLOGYS_lib
