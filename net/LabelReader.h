#pragma once
// The reader of one label element of a composition's label section.
#include "annotation/LabelRecords.h"
#include "platform/base/Result.h"

#include <pugixml.hpp>

namespace KES::DESERIALIZER_lib {

// A new label record, in no list yet: id, texts, structure id, activity, anchor and cloud
// points (at most the scene's cloud length, extras dropped with a log line). Fails, with the
// element named, for a missing required element or an unreadable anchor or point position.
platform::Result<LABELS_lib::LabelPtr> Deserializar_LABEL_from_DOC_SUBFUNCTION(pugi::xml_node label);

} // namespace KES::DESERIALIZER_lib
