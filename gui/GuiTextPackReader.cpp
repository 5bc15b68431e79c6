/*
 * Parses the XML text pack into records of the shared GUI text table. Items are checked one at a
 * time: a bad index or a missing language is logged and skipped while the rest still load. The
 * result is the number of items stored, or 0 when there is no pack or it cannot be parsed.
 */
#include "gui/GUI_CONTROLLER.h"

#include "core/GV_packs.h"
#include "core/NumberedTranslations.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"

#include <pugixml.hpp>

#include <charconv>

namespace KES::GUI_lib {
namespace {

std::optional<int> IndexOf(const pugi::xml_node& item) {
    const pugi::xml_node i = item.child("i");
    if (!i) return std::nullopt;
    const std::string text = i.text().get();
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" passes, while "12a", " 12" and an empty text give no
    // index.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value >= GV_packs::TRANS::kGuiTexts) return std::nullopt;
    return value;
}

} // namespace

} // namespace KES::GUI_lib

int GUI_CONTROLLER::DeserializeTRANSPACK() {
    return DeserializeTRANSPACK(TransPack);
}

int GUI_CONTROLLER::DeserializeTRANSPACK(const std::optional<std::string>& TransPack) {
    using KES::GUI_lib::IndexOf;
    namespace GV_packs = KES::GV_packs;
    namespace TRANS_lib = KES::TRANS_lib;
    if (!TransPack) return 0;
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(TransPack->data(), TransPack->size());
    if (!parsed) {
        platform::Log::error(std::string("GUI text pack unreadable: ") + parsed.description());
        return 0;
    }
    auto& table = KES::Pack::TRANS().ATArr;
    // A table of the right size is kept, so on a repeated load the slots this pack does not fill
    // retain their earlier records.
    if (table.size() != static_cast<std::size_t>(GV_packs::TRANS::kGuiTexts))
        table.assign(GV_packs::TRANS::kGuiTexts, nullptr);
    const pugi::xml_node items = doc.document_element().child("Items");
    if (!items) platform::Log::error("GUI text pack: no Items");
    int filled = 0, position = 0;
    for (const pugi::xml_node item : items.children()) {
        ++position;
        const auto index = IndexOf(item);
        if (!index || !item.child("ES") || !item.child("EN")) {
            platform::Log::error("GUI text pack: item skipped at position " + std::to_string(position) +
                                 ", index " + std::string(item.child_value("i")));
            continue;
        }
        auto record = std::make_shared<TRANS_lib::ATLAS_Translation>("GUITRANS*" + std::to_string(*index));
        record->trans_ES = item.child("ES").text().get();
        record->trans_EN = item.child("EN").text().get();
        std::string own = record->ID();
        TRANS_lib::GetFinalTranslation(*record, own);
        // A later item with the same index replaces the earlier one, yet both are counted in the
        // result.
        table[static_cast<std::size_t>(*index)] = record;
        ++filled;
    }
    return filled;
}
