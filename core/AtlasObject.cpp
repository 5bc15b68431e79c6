/*
 * Marks records as taken or free and counts the resets.
 */
#include "core/AtlasObject.h"

#include "core/EncUniqueName.h"

namespace KES {

void ATLAS_OBJECT::SetID(const std::string& ID) {
    VisualID = ID.empty() ? ENC_lib::Generate_Unique_Name("TemporalID#") : ID;
    NULL_ = false;
}

// The id and type survive; the flag alone frees the slot.
void ATLAS_OBJECT::Reset() {
    NULL_ = true;
    doc.reset();
    prepared_for_deletion_counter = 0;
    ++resets;
}

} // namespace KES
