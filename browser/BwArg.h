#pragma once
// An event argument wrapping a section or an item, so that a click handler can be registered
// as an event callback.
#include "core/EventArgs.h"

#include <memory>

namespace KES::BROWSER_lib {

struct bw_div;
struct bw_item;

struct bw_arg : public FxArgs {
    std::shared_ptr<bw_div> div;
    std::shared_ptr<bw_item> item;
    explicit bw_arg(std::shared_ptr<bw_div> d) : div(std::move(d)) {}
    explicit bw_arg(std::shared_ptr<bw_item> i) : item(std::move(i)) {}
};

} // namespace KES::BROWSER_lib
