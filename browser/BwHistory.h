#pragma once
// A browse history: a back stack of pages (index 0 the current one) and a cache of pages by
// browse URL. Steps share their page with the panel; nothing copies a page.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KES::BROWSER_lib {

struct bw_framework;

struct bw_history_step {
    bw_history_step(std::string url, std::shared_ptr<bw_framework> fw, bool allowback)
        : url(std::move(url)), fw(std::move(fw)), allowback(allowback) {}
    std::string url;
    std::shared_ptr<bw_framework> fw; // none after a reset
    bool allowback = true;
    bool donotdeletecache = false; // the first step ever added: the root page survives resets
};

using StepPtr = std::shared_ptr<bw_history_step>;

// A step made from a page: (page's url, page, true).
StepPtr StepFrom(const std::shared_ptr<bw_framework>& fw);

class bw_history {
  public:
    std::vector<StepPtr> steps;
    std::map<std::string, StepPtr> cachedsteps;

    int Count() const { return static_cast<int>(steps.size()); }
    StepPtr AddStep(StepPtr step);
    // Every cached and back-stack step of the step's URL gets its page.
    void UpdateSteps(const StepPtr& step);
    StepPtr AddCachedStep(StepPtr step);
    // Drops step 0 and returns the new step 0; none when fewer than two steps (callers check).
    StepPtr PrevStep();
    StepPtr GetStep(int index) const;
    StepPtr FindStep(const std::string& url) const;
    StepPtr FindCachedStep(const std::string& url) const;
    void ResetCache() { cachedsteps.clear(); }
    // Empties the cache and drops the page of every older step not marked; step 0 is kept.
    void ResetConflictiveSteps(const std::string& url, const std::string& needle);
};

} // namespace KES::BROWSER_lib
