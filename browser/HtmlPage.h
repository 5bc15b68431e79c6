#pragma once
// The page of a 2D page composition and its document (root "html_fw", one "item" per page
// item). The page viewer's model of an item comes with the page Parts of the browser; until
// then an item keeps its own element as text, so a page reads and writes back unchanged.
#include "browser/BwIdentity.h"
#include "core/EncOutcome.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Texture;
}

namespace KES::HTML_lib {

// A picture of a page item, filled when its texture arrives.
struct bw_item_img {
    std::string img_id;
    std::shared_ptr<platform::Texture> img_texture;
};

class html_item {
  public:
    html_item() = default;
    explicit html_item(std::string element) : element(std::move(element)) {}
    // The item's own document text, root "item".
    std::string Serialize() const { return element; }

    std::string element;
    std::vector<bw_item_img> img;
    // Names the item in the key lists of its image requests.
    BROWSER_lib::BwIdentity identity;
};

class html_fw {
  public:
    std::vector<std::shared_ptr<html_item>> items;

    // The page document text: indented, no XML declaration.
    std::string Serialize() const;
    // Appends one item per child element of the root, in document order; text that is not XML
    // fails before any item is read.
    ENC_lib::Outcome<bool> Deserialize(std::string_view raw);
};

} // namespace KES::HTML_lib
