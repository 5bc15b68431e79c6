#pragma once
// The bundle table (GV.ENLACER.ASSETBUNDLES_ARRAY, counter Assetbundle_Count). Engine bundles do
// not exist here, so entries are plain data and unloading only forgets them.
#include "net/DownloadRecords.h"

#include <memory>
#include <string_view>

namespace KES::ENLACER_lib {

// Stores `AB` in the first free slot (empty or without hash; count + 1; nothing when none is
// free), then doubles the table (warning) when count + 2 reaches its capacity.
void Anadir_AssetBundle(const std::shared_ptr<ATLAS_Assetbundle_loaded2>& AB);
// The first entry with that hash, walking from the first slot up to the first empty one; logs
// "Asset bundle found. Crashes with   " + the id of its mesh and of its movie when it has them.
std::shared_ptr<ATLAS_Assetbundle_loaded2> Find_AssetBundle(std::string_view hash);
// Forgets every entry with a hash that holds a bundle: its hash is emptied, count − 1.
void UnloadAll_AssetBundles();

} // namespace KES::ENLACER_lib
