// Browser pages from arbitrary document text: a page that reads writes each item back, and the
// item text reads again.
#include "FuzzInput.h"

#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "browser/BwItem.h"

#include <pugixml.hpp>

namespace B = KES::BROWSER_lib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    B::bw_framework fw;
    if (!fw.deserialize(atlas::fuzz::textOf(data, size), "")) return 0;
    for (const auto& div : fw.divs) {
        if (!div) continue;
        for (const auto& item : div->items) {
            if (!item) continue;
            pugi::xml_document doc;
            if (doc.load_string(item->Serialize().c_str())) B::bw_item{}.deserialize(doc.document_element());
        }
    }
    return 0;
}
