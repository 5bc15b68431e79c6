#pragma once
// The reading rules of a composition's "TIMELINE" section: keys with their caption, pause,
// camera values, indicator and events.
#include "annotation/LabelRecords.h"
#include "core/ObjDatArray.h"

#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace KES::ENVIRONMENT_lib {

struct TimelineRead {
    int CurrK_index = 0;
    // At most the key table's slots; the keys past it are dropped with a log line.
    std::vector<std::shared_ptr<TIMELINE_lib::TimeKey>> keys;
};

// Keys from "TIMEKEYS" when present, else from the section itself (older layout). Event
// targets are looked up among `inPlay`. A key whose required value is missing or unreadable, and
// an event of unknown type or a visibility event without its structure, is skipped with an error
// log; a hide event without its structure (older writers) is kept with none.
TimelineRead ReadTimeline(pugi::xml_node section, const GV_packs::ObjDatArray& inPlay);

} // namespace KES::ENVIRONMENT_lib
