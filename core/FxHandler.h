#pragma once
// A callback with event arguments that behaves as an event: set replaces every callback, add
// appends one, invoke calls each in the order added.
#include <functional>
#include <vector>

namespace KES {

// Base of every event-argument record.
class FxArgs {
  public:
    virtual ~FxArgs() = default;
};

class FxHandler {
  public:
    using Callback = std::function<void(const FxArgs&)>;

    FxHandler() = default;
    FxHandler(Callback callback) { set(std::move(callback)); }

    void set(Callback callback) {
        callbacks_.clear();
        if (callback) callbacks_.push_back({nextId_++, std::move(callback)});
    }
    // Returns an id for remove().
    int add(Callback callback) {
        callbacks_.push_back({nextId_, std::move(callback)});
        return nextId_++;
    }
    void remove(int id) {
        std::erase_if(callbacks_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { callbacks_.clear(); }
    bool empty() const { return callbacks_.empty(); }

    void invoke(const FxArgs& args) const {
        auto callbacks = callbacks_; // a callback may change the list
        for (auto& e : callbacks)
            e.callback(args);
    }
    void invoke() const { invoke(FxArgs{}); }

  private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> callbacks_;
    int nextId_ = 1;
};

} // namespace KES
