/*
 * Stores, finds and removes records in a hash map under their visible id.
 */
#include "core/AtlasObjArray.h"

#include "platform/base/AssetRelease.h"
#include "platform/base/Log.h"

namespace KES {

bool ATLAS_ObjArray::Anadir_O_Actualizar_ObjArray(const std::shared_ptr<ATLAS_OBJECT>& obj, AtlasType t) {
    if (!obj) return false;
    // Set before the checks, so the type changes even on a record that is then refused.
    obj->type = t;
    if (obj->VisualID.empty()) {
        platform::Log::error("INTENTANDO ANADIR UN RECURSO SIN ID");
        return false;
    }
    return objs_dic.try_emplace(obj->VisualID, obj).second;
}

std::shared_ptr<ATLAS_OBJECT> ATLAS_ObjArray::Find(const std::string& searchedID) const {
    auto it = objs_dic.find(searchedID);
    return it == objs_dic.end() ? nullptr : it->second;
}

void ATLAS_ObjArray::Delete(const std::string& searchedID) {
    objs_dic.erase(searchedID);
}

void ATLAS_ObjArray::ResetAllObjs() {
    // The map lets go of its records first; otherwise their assets would still be referenced
    // during the unload.
    objs_dic = {};
    platform::AssetRelease::unloadUnusedAssets();
    platform::AssetRelease::collectMemory();
}

} // namespace KES
