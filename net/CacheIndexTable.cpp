#include "net/CacheIndexTable.h"

#include "core/EncBase64.h"
#include "net/CacheInfoText.h"
#include "net/CacheLayout.h"
#include "net/CacheRecord.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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

// Two 8-byte compares, not a call to compare bytes.
bool SameKey(const CacheIndexTable::Key& a, const CacheIndexTable::Key& b) {
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a.data(), 8);
    std::memcpy(&a1, a.data() + 8, 8);
    std::memcpy(&b0, b.data(), 8);
    std::memcpy(&b1, b.data() + 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// The entry's record holds a data hash, which a hit that asks for it reads from the record.
constexpr std::uint16_t kHasDataHash = 1;
// The entry's record is kept beside the table, not in the records set by setRecords.
constexpr std::uint16_t kKept = 2;
// A kept record: its number, the start and length bytes, the text's length, then the text.
constexpr std::size_t kKeptNumber = 0, kKeptStart = 4, kKeptLength = 12, kKeptTextLength = 16, kKeptText = 18;
constexpr std::size_t kKeptAlign = 8;
constexpr std::size_t kStartBytes = 8, kLengthBytes = 4;

// Versions numbered in the entries; the records of any further version are read on a hit,
// so a build stays one short search per record.
constexpr std::size_t kNumberedVersions = 64;

} // namespace

std::int64_t CacheIndexTable::positionOf(const Entry& e) const {
    std::uint32_t number = e.record - 1;
    if (e.flags & kKept) std::memcpy(&number, kept_.data() + number * kKeptAlign + kKeptNumber, 4);
    return static_cast<std::int64_t>(number) * stacksize;
}

void CacheIndexTable::recordOf(const Entry& e, RecordBytes& out) const {
    if (!(e.flags & kKept)) {
        std::memcpy(out.data(), records_.data() + positionOf(e), stacksize);
        return;
    }
    const std::uint8_t* kept = kept_.data() + std::size_t{e.record - 1} * kKeptAlign;
    std::uint16_t textLength = 0;
    std::memcpy(&textLength, kept + kKeptTextLength, 2);
    out.fill(0);
    std::memcpy(out.data(), e.key.data(), e.key.size());
    std::memcpy(out.data() + offset_info, kept + kKeptText, textLength);
    std::memcpy(out.data() + offset_datstart, kept + kKeptStart, kStartBytes);
    std::memcpy(out.data() + offset_datlong, kept + kKeptLength, kLengthBytes);
}

bool CacheIndexTable::keep(Entry& e, std::int64_t position, std::span<const std::uint8_t> record,
                           std::size_t textLength) {
    const std::size_t at = keptSize_;
    const std::size_t unit = at / kKeptAlign;
    if (unit >= UINT32_MAX - 1) return false;
    const std::size_t size = (kKeptText + textLength + kKeptAlign - 1) / kKeptAlign * kKeptAlign;
    // Grown in large steps and never shrunk, so that later builds write into storage in place.
    if (kept_.size() < at + size) kept_.resize(std::max(at + size, kept_.size() * 2));
    keptSize_ = at + size;
    std::uint8_t* out = kept_.data() + at;
    const auto number = static_cast<std::uint32_t>(position / stacksize);
    const auto length16 = static_cast<std::uint16_t>(textLength);
    std::memcpy(out + kKeptNumber, &number, 4);
    std::memcpy(out + kKeptStart, record.data() + offset_datstart, kStartBytes);
    std::memcpy(out + kKeptLength, record.data() + offset_datlong, kLengthBytes);
    std::memcpy(out + kKeptTextLength, &length16, 2);
    std::memcpy(out + kKeptText, record.data() + offset_info, textLength);
    e.record = static_cast<std::uint32_t>(unit + 1);
    e.flags |= kKept;
    return true;
}

void CacheIndexTable::clear() {
    slots_.clear();
    count_ = 0;
    records_.clear();
    keptSize_ = 0;
    versions_.clear();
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
    while (!slots_[i].free() && !SameKey(slots_[i].key, key))
        i = (i + 1) & mask;
    return i;
}

void CacheIndexTable::prefetch(const Key& key) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[slotOf(key)]);
}

void CacheIndexTable::grow(std::size_t capacity) {
    if (count_ == 0) {
        // Nothing to move: the storage of an earlier build is reused as it is.
        slots_.assign(capacity, Entry{});
        return;
    }
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(capacity, Entry{});
    for (const Entry& e : old)
        if (!e.free()) slots_[probe(e.key)] = e;
}

std::uint16_t CacheIndexTable::versionNumber(std::string_view version) {
    for (std::size_t i = versions_.size(); i-- > 0;)
        if (versions_[i] == version) return static_cast<std::uint16_t>(i + 1);
    if (versions_.size() >= kNumberedVersions) return 0;
    versions_.emplace_back(version);
    return static_cast<std::uint16_t>(versions_.size());
}

// The range and version a hit needs, read as a hit would read them; an entry left without a
// version number has its record read on every hit.
void CacheIndexTable::summarise(Entry& e, std::span<const std::uint8_t> record, std::size_t textLength) {
    const CacheRange range = DecodeRange(record);
    if (range.start < 0 || range.start > static_cast<std::int64_t>(UINT32_MAX)) return;
    const auto field = record.subspan(offset_info, stacksize_info);
    std::string_view version;
    bool hasDataHash = false;
    if (!ReadVersionInPlace(field, textLength, version, hasDataHash)) {
        thread_local std::string fullVersion, dataHash;
        ReadVersionAndHash(field, fullVersion, dataHash);
        version = fullVersion;
        hasDataHash = !dataHash.empty();
    }
    const std::uint16_t number = versionNumber(version);
    if (number == 0) return;
    e.start = static_cast<std::uint32_t>(range.start);
    e.length = static_cast<std::int32_t>(range.length);
    e.version = number;
    e.flags = hasDataHash ? kHasDataHash : 0;
}

bool CacheIndexTable::insert(const Key& key, std::int64_t position, std::span<const std::uint8_t> record) {
    if ((count_ + 1) * 2 > slots_.size()) reserve(count_ + 1 < 8 ? 8 : (count_ + 1) * 2);
    const std::size_t i = probe(key);
    if (!slots_[i].free()) return false;
    Entry e;
    e.key = key;
    e.record = static_cast<std::uint32_t>(position / stacksize + 1);
    if (record.size() >= static_cast<std::size_t>(stacksize)) {
        const std::size_t textLength = InfoTextLength(record.subspan(offset_info, stacksize_info));
        summarise(e, record, textLength);
        if (!keep(e, position, record, textLength)) return false;
    }
    slots_[i] = e;
    ++count_;
    return true;
}

std::optional<State> CacheIndexTable::find(const Key& key) const {
    if (slots_.empty()) return std::nullopt;
    const Entry& e = slots_[probe(key)];
    if (e.free()) return std::nullopt;
    State state(creationFallback_);
    state.found = true;
    RecordBytes record;
    recordOf(e, record);
    state.header = DecodeRecord(record, positionOf(e));
    ReadElements(state);
    return state;
}

bool CacheIndexTable::readRecord(const Entry& e, Hit& out) const {
    RecordBytes bytes;
    recordOf(e, bytes);
    const std::span<const std::uint8_t> record(bytes);
    out.range = DecodeRange(record);
    ReadVersionAndHash(record.subspan(offset_info, stacksize_info), out.version, out.dataHash);
    return true;
}

bool CacheIndexTable::hit(const Key& key, Hit& out, bool withDataHash) const {
    if (slots_.empty()) return false;
    const Entry& e = slots_[probe(key)];
    if (e.free()) return false;
    if (e.version == 0 || (withDataHash && (e.flags & kHasDataHash))) return readRecord(e, out);
    out.range = CacheRange{e.start, e.length};
    out.version = versions_[e.version - 1];
    out.dataHash.clear();
    return true;
}

bool CacheIndexTable::contains(const Key& key) const {
    return !slots_.empty() && !slots_[probe(key)].free();
}

bool CacheIndexTable::contains(std::string_view base64Key) const {
    const auto key = KeyOf(base64Key);
    return key && contains(*key);
}

std::size_t CacheIndexTable::erase(const Key& key) {
    if (slots_.empty()) return 0;
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = probe(key);
    if (slots_[hole].free()) return 0;
    // Backward shift: later entries of the run move up, so no probe ever stops early.
    for (std::size_t next = (hole + 1) & mask; !slots_[next].free(); next = (next + 1) & mask) {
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
