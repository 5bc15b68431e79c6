#pragma once
// The page of a 2D page composition and its document (root "html_fw", one "item" per page item,
// every value Base64 of its UTF-8 text, enumerations by member name, a table item's table
// embedded as its own "table" element).
#include "browser/AtlasTable.h"
#include "browser/BwIdentity.h"
#include "core/TransHelper.h"
#include "platform/base/Result.h"
#include "platform/gui/GuiRect.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Texture;
}
namespace pugi {
class xml_node;
}

namespace KES::HTML_lib {

enum class html_type { undefined = 0, text = 1, link = 2, image = 3, table = 4 };
enum class html_textsize { h1 = 0, h2 = 1, h3 = 2, h4 = 3, h5 = 4 };
enum class html_align { left = 0, center = 1, right = 2 };

std::string_view Name(html_type v);
std::string_view Name(html_textsize v);
std::string_view Name(html_align v);
// The member of that exact name.
std::optional<html_type> TypeFromName(std::string_view name);
std::optional<html_textsize> TextsizeFromName(std::string_view name);
std::optional<html_align> AlignFromName(std::string_view name);

// A picture of a page item, filled when its texture arrives.
struct bw_item_img {
    std::string img_id;
    std::shared_ptr<platform::Texture> img_texture;
};

// A labelled point over a picture, as fractions of its width and height from the top left.
struct bw_item_img_point {
    glm::vec2 point{0.0f};
    std::shared_ptr<TRANS_lib::TransHelper> text;
};

class html_item {
  public:
    using PointPtr = std::shared_ptr<bw_item_img_point>;

    explicit html_item(html_type type = html_type::undefined);

    html_type type;
    html_align align = html_align::center;
    std::string ComputedStyle; // the style's name; empty until chosen
    html_textsize textsize = html_textsize::h4;
    html_align textpos = html_align::center;
    TRANS_lib::TransHelper text;
    int32_t tab = 0;
    std::vector<bw_item_img> img;
    std::vector<PointPtr> img_points;
    int32_t img_gallery_position = 0;
    float img_gallery_fade = 0;
    bool ReadyToChange = true;
    platform::GuiRect img_absoluteRect;
    float relativeH = 0;
    platform::GuiRect relativeRect;
    std::shared_ptr<TABLE_lib::ATLAS_Table> table = std::make_shared<TABLE_lib::ATLAS_Table>(500);
    int32_t edit = 0;
    // Names the item in the key lists of its picture requests and as its text areas' control id.
    BROWSER_lib::BwIdentity identity;

    std::string Key() const { return identity.text(); }
    // The item's own document text, root "item".
    std::string Serialize();
    // Appends the item's element to `parent`.
    void AppendTo(pugi::xml_node parent);
    // Sets the stored fields from an item element; fails naming the element that does not read.
    platform::Result<bool> deserialize(const pugi::xml_node& node);
};

// A copy that shares nothing that an edit changes: points, texts and table are copied, and
// the copy has its own key.
std::shared_ptr<html_item> DeepCopy(const html_item& item);

class html_fw {
  public:
    std::vector<std::shared_ptr<html_item>> items;

    // The page document text: indented, no XML declaration.
    std::string Serialize() const;
    // Appends one item per child element of the root, in document order. Text that is not XML
    // fails before any item is read; an item that does not read stops the reading there, the
    // items before it staying in the list.
    platform::Result<bool> Deserialize(std::string_view raw);
};

} // namespace KES::HTML_lib
