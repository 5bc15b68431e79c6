#pragma once
// One browser page: header fields and sections. A page is shared, never copied: the panel, the
// history steps and the cache hold the same object.
#include "browser/BwEnums.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KES::BROWSER_lib {

struct bw_div;

struct bw_framework {
    bw_edicion edicion = bw_edicion::NO;
    bool additemmenu = false;
    bw_additemto additemto = bw_additemto::undefined;
    bool createpuzzle = false;
    std::string createpuzzle_alias;
    bw_framework_interfaz interfaz = bw_framework_interfaz::loading;
    std::string url;
    std::string item_id;
    bw_framework_view view = bw_framework_view::M;
    float view_compact_imgwidth = 2000.f;
    float view_compact_mrg = 0.f;
    float ScrollV[2] = {0.f, 0.f};
    std::vector<std::shared_ptr<bw_div>> divs;
    std::string xml_serverresponse;

    // Reads the page from document text; a non-empty `override_url` replaces `url`. False (one
    // error logged naming the element) when the document cannot be read; the caller then
    // drops this object.
    bool deserialize(std::string_view xml, std::string_view override_url);
    // The page as the document its reader takes (the offline pack stores pages this way).
    std::string Serialize() const;
};

} // namespace KES::BROWSER_lib
