/*
 * Keeps the visited pages, newest first, and a separate cache of steps by url. Steps with the same
 * url are kept pointing at the same page object, so a reloaded page replaces the old one wherever
 * it is held.
 */
#include "browser/BwHistory.h"

#include "browser/BwFramework.h"
#include "platform/base/Log.h"

namespace KES::BROWSER_lib {

StepPtr StepFrom(const std::shared_ptr<bw_framework>& fw) {
    return std::make_shared<bw_history_step>(fw ? fw->url : std::string{}, fw, true);
}

StepPtr bw_history::AddStep(StepPtr step) {
    // The first step is marked so that ResetConflictiveSteps leaves its page in place.
    if (steps.empty()) step->donotdeletecache = true;
    // Loading the current url again replaces the front step; a second entry would make going back
    // land on the same page.
    if (!steps.empty() && steps.front()->url == step->url)
        steps.front() = step;
    else
        steps.insert(steps.begin(), step);
    UpdateSteps(step);
    return step;
}

void bw_history::UpdateSteps(const StepPtr& step) {
    for (auto& [url, cached] : cachedsteps)
        if (cached->url == step->url) cached->fw = step->fw;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        if ((*it)->url == step->url) (*it)->fw = step->fw;
}

StepPtr bw_history::AddCachedStep(StepPtr step) {
    cachedsteps[step->url] = step;
    return step;
}

// With steps C, B, A it removes C and returns B. The last remaining step is never removed.
StepPtr bw_history::PrevStep() {
    if (steps.size() < 2) return nullptr;
    steps.erase(steps.begin());
    return steps.front();
}

StepPtr bw_history::GetStep(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return steps[static_cast<std::size_t>(index)];
}

StepPtr bw_history::FindStep(const std::string& url) const {
    for (const auto& s : steps)
        if (s->url == url) return s;
    return nullptr;
}

StepPtr bw_history::FindCachedStep(const std::string& url) const {
    platform::Log::message("Checking Cachedsteps [" + url + "]  " + std::to_string(cachedsteps.size()));
    for (const auto& [key, step] : cachedsteps) {
        if (step->url == url) {
            platform::Log::message("FOUND [" + url + "] in " + step->url);
            return step;
        }
    }
    platform::Log::message(" NOT FOUND ");
    return nullptr;
}

// Ignores both arguments. The loop stops at index 1, so the current step keeps its page; older
// unmarked steps stay in the list but lose theirs.
void bw_history::ResetConflictiveSteps(const std::string&, const std::string&) {
    cachedsteps.clear();
    for (std::size_t i = steps.size(); i-- > 1;)
        if (!steps[i]->donotdeletecache) steps[i]->fw = nullptr;
}

} // namespace KES::BROWSER_lib
