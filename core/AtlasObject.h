#pragma once
// Base record of every content item, task, flash message, scene record and pending receiver.
#include "core/AtlasType.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace KES {

// A reader over a record's text, kept for records parsed only when first needed.
struct TextReader {
    explicit TextReader(std::string text) : text(std::move(text)) {}
    std::string text;
    std::size_t position = 0;
};

class ATLAS_OBJECT {
  public:
    ATLAS_OBJECT() = default;
    ATLAS_OBJECT(const ATLAS_OBJECT&) = default;
    ATLAS_OBJECT& operator=(const ATLAS_OBJECT&) = default;
    virtual ~ATLAS_OBJECT() = default;

    // The record is empty (the `NULL` flag; the name is taken by the C macro). Slot arrays treat
    // a slot holding a record with this flag set exactly like an empty slot.
    bool NULL_ = true;
    std::string VisualID;
    AtlasType type = AtlasType::none;
    std::shared_ptr<pugi::xml_document> doc;
    std::shared_ptr<TextReader> SR;
    std::string Str;
    bool deserialized = false;
    float prepared_for_deletion_counter = 0;

    // An empty id is replaced by a generated unique one ("TemporalID#" + ticks + counter).
    void SetID(const std::string& ID);
    const std::string& ID() const { return VisualID; }
    void Reset();
    // How many resets have been made, of any record: a holder that trusts its slots to be taken
    // looks again when this moved.
    static std::uint64_t ResetCount() { return resets; }

  private:
    static inline std::uint64_t resets = 0;
};

// A slot is free when it is empty or holds a record whose NULL_ flag is set.
inline bool IsFreeSlot(const ATLAS_OBJECT* record) {
    return record == nullptr || record->NULL_;
}
template <class T> bool IsFreeSlot(const std::shared_ptr<T>& record) {
    return IsFreeSlot(static_cast<const ATLAS_OBJECT*>(record.get()));
}

} // namespace KES
