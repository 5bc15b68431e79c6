// The order of the local creations: their ids in the settings store, joined with commas.
#include "browser/GUI_HOTCOMP.h"

#include "core/NumberText.h"
#include "core/TextFields.h"
#include "platform/base/Log.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>

namespace {

constexpr const char* kCreations = "creations";

} // namespace

// An empty setting gives an empty list without being split.
std::vector<std::string> GUI_HOTCOMP::GetIds() const {
    const auto list = platform::SettingsStore::instance().getString(kCreations);
    if (list.empty()) return {};
    return KES::TextFields::Split(list);
}

// Replaces the whole stored order, so 7 and 3 become "7,3". Nothing is escaped, so an id must not
// contain a comma. A failed save is only logged, and callers are not told.
void GUI_HOTCOMP::SetIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i)
        joined += (i ? "," : "") + ids[i];
    auto& settings = platform::SettingsStore::instance();
    settings.setString(kCreations, joined);
    if (!settings.save()) platform::Log::error("GUI_HOTCOMP: the list of creations could not be saved");
}

// A new id goes to the front; one already stored keeps its place, which also keeps duplicates out.
void GUI_HOTCOMP::AddId(const std::string& id) {
    auto ids = GetIds();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.insert(ids.begin(), id);
    SetIds(ids);
}

// Removes the first match only. An unknown id changes nothing, but the list is still written back.
void GUI_HOTCOMP::DeleteId(const std::string& id) {
    auto ids = GetIds();
    if (const auto found = std::find(ids.begin(), ids.end(), id); found != ids.end()) ids.erase(found);
    SetIds(ids);
}

// Moves one id to a place counted from 0 in the list without it; no second id trades places. With
// a,b,c,d, moving a to "2" first leaves b,c,d and then gives b,c,a,d.
void GUI_HOTCOMP::SwapIds(const std::string& id, const std::string& new_orden) {
    const auto place = KES::NumberText::ParseInt(new_orden);
    auto ids = GetIds();
    const auto found = std::find(ids.begin(), ids.end(), id);
    // A place that is no number, or an id that is not stored, leaves the list as it is.
    if (!place || found == ids.end()) {
        platform::Log::warning("SwapIds: " + id + " not moved to \"" + new_orden + "\"");
        return;
    }
    ids.erase(found);
    // Must be worked out after the erase, when size() is the place just past the last id: with
    // three left, "9" becomes 3, the end, and "-1" becomes 0, the front.
    const auto at = static_cast<std::size_t>(std::clamp<int>(place.value, 0, static_cast<int>(ids.size())));
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), id);
    SetIds(ids);
}
