/*
 * Fills in the starting state that depends on the screen or needs allocated objects, and gives the
 * packs small operations on their own data. Screen values are read once, at construction. Lookups
 * answer a miss with an empty result.
 */
#include "core/StagePacks.h"

#include "annotation/LabelRecords.h"
#include "browser/BwDiv.h"
#include "core/ObjDat.h"
#include "platform/system/SystemInfo.h"

#include <algorithm>
#include <cmath>

namespace KES::GV_packs {

LABELs::LABELs()
    : selectedLabel(std::make_shared<LABELS_lib::ATLAS_Labels>()),
      selectedLL(std::make_shared<LABELS_lib::ATLAS_LabelList>()) {
    // Max_LabelsCOUNT is declared after selectedLL, so it has no value yet in the initializer
    // list; here it is 2000.
    selectedLL->Labels.assign(static_cast<std::size_t>(Max_LabelsCOUNT), nullptr);
    Maxi = std::max(10.0f, platform::SystemInfo::screenDpi() / 10.0f);
}

void GOs::RemoveFromGOs(const ObjDat* OD) {
    InPlay.Remove(OD);
    InLoading.Remove(OD);
    InFrustrum.Remove(OD);
    OutFrustrum.Remove(OD);
    Inactive.Remove(OD);
}

CAMARA::CAMARA() {
    CameraScreenCenter = {std::floor(platform::SystemInfo::screenWidth() / 2.0f),
                          std::floor(platform::SystemInfo::screenHeight() / 2.0f)};
}

PUZZLE::PUZZLE() : puzzle_div(std::make_shared<BROWSER_lib::bw_div>()) {}

std::optional<std::string> PUZZLE::GetPrevUrl() {
    if (puzzle_tree_pos <= 0) return std::nullopt;
    --puzzle_tree_pos;
    // The step back is kept even past the end of the list: with two addresses, position 4 gives
    // nothing twice and the last address on the third call.
    if (puzzle_tree_pos >= static_cast<int>(puzzle_tree_urls.size())) return std::nullopt;
    return puzzle_tree_urls[static_cast<std::size_t>(puzzle_tree_pos)];
}

std::shared_ptr<TIMELINE_lib::TimeKey> TIMELINE::FindByMD5ID(const std::string& md5id) const {
    for (const auto& key : timekeys) {
        if (IsFreeSlot(key)) break;
        if (key->md5_id == md5id) return key;
    }
    return nullptr;
}

} // namespace KES::GV_packs
