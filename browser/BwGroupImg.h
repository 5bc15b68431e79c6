#pragma once
// The picture of an album or section with its clickable points.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

namespace KES::BROWSER_lib {

class BwFieldReader;

struct bw_item;

struct bw_group_img_point {
    float pos[2] = {0.f, 0.f};          // fractions of the picture's width and height
    std::string identificador;          // id or alias of the item the point opens
    std::weak_ptr<bw_item> linked_item; // a reference into some framework, not owned
};

struct bw_group_img {
    std::string id;
    std::shared_ptr<platform::Texture> texture;
    std::vector<bw_group_img_point> points;

    // Reads `group_img_id` and appends the points of `group_img_points` from `node`. False (one
    // error logged) when a value is not Base64; a malformed entry is skipped with a warning.
    bool deserialize(const pugi::xml_node& node);
    // The same through the reader of the element that holds the picture.
    bool deserialize(BwFieldReader& reader);
    // Points at or above 0.02 on both axes as "x,y,id|..." with no final "|".
    std::string SerializePoints() const;
};

} // namespace KES::BROWSER_lib
