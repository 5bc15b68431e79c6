#include "net/CacheIndexTable.h"

#include "core/EncBase64.h"
#include "net/CacheInfoText.h"
#include "net/CacheLayout.h"
#include "net/CacheRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace KES::CACHE_lib {
namespace {

std::optional<CacheIndexTable::Key> KeyOf(std::string_view base64Key) {
    const auto bytes = ENC_lib::Base64Decode(base64Key);
    if (!bytes || bytes.value.size() != 16) return std::nullopt;
    CacheIndexTable::Key key;
    std::copy(bytes.value.begin(), bytes.value.end(), key.begin());
    return key;
}

} // namespace

void CacheIndexTable::clear() {
    slots_.clear();
    count_ = 0;
    records_.clear();
}

void CacheIndexTable::setRecords(ENC_lib::Bytes records, std::int64_t creationFallback) {
    records_ = std::move(records);
    creationFallback_ = creationFallback;
}

void CacheIndexTable::reserve(std::size_t count) {
    // At most half full, so that a probe seldom goes past a slot or two.
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, count * 2));
    if (wanted > slots_.size()) grow(wanted);
}

std::size_t CacheIndexTable::slotOf(const Key& key) const {
    // The key is an MD5 digest: its first bytes are already evenly spread.
    std::uint64_t h = 0;
    std::memcpy(&h, key.data(), sizeof h);
    return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

std::size_t CacheIndexTable::probe(const Key& key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slotOf(key);
    while (slots_[i].position >= 0 && slots_[i].key != key)
        i = (i + 1) & mask;
    return i;
}

void CacheIndexTable::grow(std::size_t capacity) {
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(capacity, Entry{});
    for (const Entry& e : old)
        if (e.position >= 0) slots_[probe(e.key)] = e;
}

bool CacheIndexTable::insert(const Key& key, std::int64_t position) {
    if ((count_ + 1) * 2 > slots_.size()) reserve(count_ + 1 < 8 ? 8 : (count_ + 1) * 2);
    const std::size_t i = probe(key);
    if (slots_[i].position >= 0) return false;
    slots_[i] = Entry{key, position};
    ++count_;
    return true;
}

std::optional<State> CacheIndexTable::find(const Key& key) const {
    if (slots_.empty()) return std::nullopt;
    const Entry& e = slots_[probe(key)];
    if (e.position < 0) return std::nullopt;
    State state(creationFallback_);
    state.found = true;
    const auto at = static_cast<std::size_t>(e.position);
    state.header = DecodeRecord(std::span(records_).subspan(at, stacksize), e.position);
    ReadElements(state);
    return state;
}

bool CacheIndexTable::hit(const Key& key, Hit& out) const {
    if (slots_.empty()) return false;
    const Entry& e = slots_[probe(key)];
    if (e.position < 0) return false;
    const auto record = std::span(records_).subspan(static_cast<std::size_t>(e.position), stacksize);
    out.range = DecodeRange(record);
    ReadVersionAndHash(record.subspan(offset_info, stacksize_info), out.version, out.dataHash);
    return true;
}

bool CacheIndexTable::contains(const Key& key) const {
    return !slots_.empty() && slots_[probe(key)].position >= 0;
}

bool CacheIndexTable::contains(std::string_view base64Key) const {
    const auto key = KeyOf(base64Key);
    return key && contains(*key);
}

std::size_t CacheIndexTable::erase(const Key& key) {
    if (slots_.empty()) return 0;
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = probe(key);
    if (slots_[hole].position < 0) return 0;
    // Backward shift: later entries of the run move up, so no probe ever stops early.
    for (std::size_t next = (hole + 1) & mask; slots_[next].position >= 0; next = (next + 1) & mask) {
        const std::size_t home = slotOf(slots_[next].key);
        const bool movable = ((next - home) & mask) >= ((next - hole) & mask);
        if (movable) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = Entry{};
    --count_;
    return 1;
}

std::size_t CacheIndexTable::erase(std::string_view base64Key) {
    const auto key = KeyOf(base64Key);
    return key ? erase(*key) : 0;
}

} // namespace KES::CACHE_lib
