#pragma once
// One section of a browser framework; the browser model comes with the content browser.
#include "core/TransHelper.h"

#include <memory>
#include <vector>

namespace KES::BROWSER_lib {

struct bw_item;

struct bw_div {
    std::vector<std::shared_ptr<bw_item>> items;
    TRANS_lib::TransHelper title;
};

} // namespace KES::BROWSER_lib
