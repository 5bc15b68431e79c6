#pragma once
// The resource pack: the registry of downloaded records. The lookup with its pending receivers
// and ready-to-load list comes with the resource-lookup work.
#include "core/AtlasObjArray.h"

#include <memory>

namespace KES::GV_packs {

struct RESOURCES {
    ATLAS_ObjArray Resources_ARRAY;
    // Registers a record under its type tag.
    bool Anadir_O_Actualizar_ITEM(const std::shared_ptr<ATLAS_OBJECT>& item, AtlasType type) {
        return Resources_ARRAY.Anadir_O_Actualizar_ObjArray(item, type);
    }
};

} // namespace KES::GV_packs
