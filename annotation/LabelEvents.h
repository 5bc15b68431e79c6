#pragma once
// One event list of a label: callbacks are added, the last registration of one is removed, and
// raising calls every callback in registration order.
#include "core/FxHandler.h"

#include <memory>
#include <vector>

namespace KES::LABELS_lib {

class LabelEvent {
  public:
    void Add(const std::shared_ptr<FxHandler>& handler) {
        if (handler) handlers_.push_back(handler);
    }
    // Takes out the last registration of `handler`; one not registered changes nothing.
    void Remove(const std::shared_ptr<FxHandler>& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }
    void Raise(const FxArgs& args) const {
        const auto handlers = handlers_; // a callback may change the list
        for (const auto& h : handlers)
            h->invoke(args);
    }
    std::size_t size() const { return handlers_.size(); }

  private:
    std::vector<std::shared_ptr<FxHandler>> handlers_;
};

} // namespace KES::LABELS_lib
