#pragma once
// One entry of a browser page: an album (G), a composition (F) or a link or action (A).
#include "browser/BwEnums.h"
#include "browser/BwGroupImg.h"
#include "browser/BwIdentity.h"
#include "core/TransHelper.h"
#include "platform/gui/GuiRect.h"

#include <glm/vec4.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
}
namespace KES::ENVIRONMENT_lib {
class ATLAS_Environment;
}

namespace KES::BROWSER_lib {

struct bw_framework;

struct bw_item_xml {
    std::string xml_id; // "self": the resource "ITEM#" + id + "_xml"
    std::shared_ptr<pugi::xml_document> xml_doc;
    std::shared_ptr<pugi::xml_document> xml_doc_trans;
    std::string xml_b64data;
    std::string xml_b64data_trans;
};

struct bw_item_img {
    std::string img_id; // "self", "pimg:" + a built-in picture, or "self_offline"
    std::shared_ptr<platform::Texture> img_texture;
    std::shared_ptr<std::vector<uint8_t>> img_texture_jpgbytes;
    std::string img_b64data;
};

struct bw_item {
    using Text = std::shared_ptr<TRANS_lib::TransHelper>;

    bw_edicion edicion = bw_edicion::NO;
    float prepared_for_deletion_counter = 0.f;
    float prepared_for_sustitution_counter = 0.f;
    std::string id;
    std::string alias;
    std::string parent_id;
    std::string orden;
    std::string users_id;
    bw_item_tipo tipo = bw_item_tipo::F;
    bw_item_disponibilidad disponibilidad = bw_item_disponibilidad::PU;
    bw_item_view view = bw_item_view::M;
    Text title = std::make_shared<TRANS_lib::TransHelper>();
    Text desc = std::make_shared<TRANS_lib::TransHelper>();
    Text tags = std::make_shared<TRANS_lib::TransHelper>();
    Text onloadmsg = std::make_shared<TRANS_lib::TransHelper>();
    bw_item_style style = bw_item_style::undefined;
    int tab = 0;
    bw_item_xml xml;
    bw_item_img img;
    bool waiting2xml = false;
    bool waiting2img = false;
    std::shared_ptr<platform::Texture> miniimg;
    std::shared_ptr<platform::Texture> miniimg2;
    std::string parametros;
    std::string version;
    std::string datemodified;
    std::string onclick;
    std::shared_ptr<ENVIRONMENT_lib::ATLAS_Environment> AE;
    float shortcuts_distancetocamera = 0.f;
    bool ShortCuts_nearby = false;
    glm::vec4 shortcuts_alpha{1.f};
    platform::GuiRect shortcuts_rectangle; // GUI space
    bool shortcuts_rendered = false;
    bool puzzle_selected = false;
    bw_group_img group_img;
    std::shared_ptr<bw_framework> subfw;
    int ForCommunity = 0;
    BwIdentity identity;

    // Fills the item from its element with new text objects. False (one error logged naming the
    // element) when a value cannot be read.
    bool deserialize(const pugi::xml_node& node);
    // The item document: root `item`, its 22 elements in a fixed order, no declaration.
    std::string Serialize() const;
};

} // namespace KES::BROWSER_lib
