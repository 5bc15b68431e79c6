#pragma once
// The registry of downloaded records, keyed by visible id; it owns what it holds.
#include "core/AtlasObject.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace KES {

class ATLAS_ObjArray {
  public:
    std::unordered_map<std::string, std::shared_ptr<ATLAS_OBJECT>> objs_dic;

    // Sets obj->type to t, then stores obj under its id. An empty id logs an error and adds
    // nothing; an id already held keeps the held record. Returns whether obj was stored.
    bool Anadir_O_Actualizar_ObjArray(const std::shared_ptr<ATLAS_OBJECT>& obj, AtlasType t);
    // The record under that id, or nullptr.
    std::shared_ptr<ATLAS_OBJECT> Find(const std::string& searchedID) const;
    // Removes the record under that id; nothing when there is none.
    void Delete(const std::string& searchedID);
    // Empties the registry, then has the platform unload unreferenced assets and collect memory.
    void ResetAllObjs();
    std::size_t size() const { return objs_dic.size(); }
};

} // namespace KES
