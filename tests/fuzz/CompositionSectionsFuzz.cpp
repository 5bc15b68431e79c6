// The section readers of a composition on arbitrary documents: every structure entry, the
// tissue presets and the timeline keys (over an empty scene), as the loader reads them.
#include "FuzzInput.h"

#include "composition/EnvironmentReading.h"
#include "composition/StructureEntry.h"
#include "composition/TimelineReading.h"
#include "core/ObjDatArray.h"

#include <pugixml.hpp>

namespace EL = KES::ENVIRONMENT_lib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    const auto text = atlas::fuzz::textOf(data, size);
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return 0;
    const pugi::xml_node sections = EL::SectionsOf(doc);
    for (const pugi::xml_node E : sections.child("ESTRUCTURES").children()) {
        const auto entry = EL::ReadStructureEntry(E);
        // Only an entry without an id is refused.
        if (!entry && *E.child_value("AE_ID") != '\0' && entry.error.find("AE_ID") == std::string::npos)
            __builtin_trap();
    }
    static_cast<void>(EL::ReadHistologyEntries(doc));
    static const KES::GV_packs::ObjDatArray noObjects;
    if (const pugi::xml_node timeline = sections.child("TIMELINE"))
        static_cast<void>(EL::ReadTimeline(timeline, noObjects));
    return 0;
}
