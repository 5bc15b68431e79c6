/*
 * Hashes window, position and kind, or window and name, into ids. beginPass() must come before a
 * pass's controls, as it restarts the counting.
 */
#include "platform/gui/ControlIds.h"

#include <cstdint>
#include <functional>

namespace platform {
namespace {

uint32_t mix(uint32_t h, uint32_t v) {
    h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2);
    return h;
}

int positive(uint32_t h) {
    // Drops the sign bit and turns 0 into 1, keeping 0 free for no control.
    const int id = static_cast<int>(h & 0x7fffffffu);
    return id == 0 ? 1 : id;
}

} // namespace

void ControlIds::beginPass() {
    counters_.clear();
    lastNames_ = std::move(names_);
    // A moved-from map has unspecified content, so it is emptied explicitly.
    names_.clear();
}

int ControlIds::next(int window, int kind, std::string_view name) {
    const auto w = static_cast<uint32_t>(window);
    if (!name.empty()) {
        const int id =
            positive(mix(mix(0x51ed270bu, w), static_cast<uint32_t>(std::hash<std::string_view>{}(name))));
        names_[id] = std::string(name);
        return id;
    }
    // Named controls returned above without counting, so adding or removing one leaves the unnamed
    // ids alone.
    const int n = counters_[window]++;
    return positive(mix(mix(mix(0x2545f491u, w), static_cast<uint32_t>(n)), static_cast<uint32_t>(kind)));
}

void ControlIds::skip(int window, int count) {
    if (count > 0) counters_[window] += count;
}

std::string ControlIds::nameOf(int id) const {
    if (auto it = names_.find(id); it != names_.end()) return it->second;
    if (auto it = lastNames_.find(id); it != lastNames_.end()) return it->second;
    return {};
}

int ControlIds::idNamed(std::string_view name) const {
    for (const auto& [id, n] : names_)
        if (n == name) return id;
    for (const auto& [id, n] : lastNames_)
        if (n == name) return id;
    return 0;
}

} // namespace platform
