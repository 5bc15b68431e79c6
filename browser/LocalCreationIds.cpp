// The order of the local creations: their ids in the settings store, joined with commas.
#include "browser/GUI_BROWSER.h"

#include "core/NumberText.h"
#include "platform/base/Log.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kCreations = "creations";

std::vector<std::string> StoredIds() {
    std::vector<std::string> ids;
    std::stringstream list(platform::SettingsStore::instance().getString(kCreations));
    for (std::string id; std::getline(list, id, ',');)
        if (!id.empty()) ids.push_back(id);
    return ids;
}

void StoreIds(const std::vector<std::string>& ids) {
    std::string joined;
    for (const auto& id : ids)
        joined += (joined.empty() ? "" : ",") + id;
    auto& settings = platform::SettingsStore::instance();
    settings.setString(kCreations, joined);
    settings.save();
}

} // namespace

void GUI_HOTCOMP::SwapIds(const std::string& id, const std::string& new_orden) {
    const auto place = KES::NumberText::ParseInt(new_orden);
    auto ids = StoredIds();
    const auto found = std::find(ids.begin(), ids.end(), id);
    // A place that is no number, or an id that is not stored, leaves the list as it is.
    if (!place || found == ids.end()) {
        platform::Log::warning("SwapIds: " + id + " not moved to \"" + new_orden + "\"");
        return;
    }
    ids.erase(found);
    const auto at = static_cast<std::size_t>(std::clamp<int>(place.value, 0, static_cast<int>(ids.size())));
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), id);
    StoreIds(ids);
}
