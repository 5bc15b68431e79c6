#pragma once
// One section of a browser page: a heading and an ordered list of items.
#include "browser/BwEnums.h"
#include "browser/BwGroupImg.h"
#include "browser/BwIdentity.h"
#include "core/TransHelper.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KES::BROWSER_lib {

struct bw_item;

struct bw_div {
    using Text = std::shared_ptr<TRANS_lib::TransHelper>;

    bw_edicion edicion = bw_edicion::NO;
    Text title = std::make_shared<TRANS_lib::TransHelper>();
    Text desc = std::make_shared<TRANS_lib::TransHelper>();
    bw_div_style style = bw_div_style::undefined;
    std::vector<std::shared_ptr<bw_item>> items;
    std::string onclick;
    std::string grow; // browse URL of the next page of items; empty when complete
    bool growing = false;
    // A paging fetch failed: the next page is asked again only once the section's end has left
    // the view and come back, never once per frame against a failing server.
    bool growFailed = false;
    bw_group_img group_img;
    std::vector<std::string> custom_params;
    BwIdentity identity;

    // Fills the section and its items from its element. False (one error logged) on a value
    // that cannot be read.
    bool deserialize(const pugi::xml_node& node);
    // Appends the section, its items included, as a "div" element to `into`.
    void Serialize(pugi::xml_node into) const;
    // Whether an entry equals `param` exactly (no trimming).
    bool ContainsCustomParam(std::string_view param) const;
};

} // namespace KES::BROWSER_lib
