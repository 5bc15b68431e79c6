/*
 * Picks a translation record's text by language code.
 */
#include "core/AtlasTranslation.h"

namespace KES::TRANS_lib {

// The pointer leads into this record and is valid only while it lives.
const std::string* ATLAS_Translation::Field(const std::string& code) const {
    if (code == "LA") return &trans_LA;
    if (code == "ES") return &trans_ES;
    if (code == "EN") return &trans_EN;
    if (code == "PR") return &trans_PR;
    if (code == "IT") return &trans_IT;
    if (code == "FR") return &trans_FR;
    if (code == "GR") return &trans_GR;
    return nullptr;
}

} // namespace KES::TRANS_lib
