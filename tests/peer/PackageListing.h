#pragma once
// A package listing as the server receives it in "ListadoGZipped": Base64 of a gzip stream whose
// ten header bytes were overwritten with 0x01, holding "Instr|id,id?hash$Instr|...".
#include <string>
#include <string_view>
#include <vector>

namespace atlas::peer {

struct ListingEntry {
    std::string id;
    std::string hash; // "" when the entry had no "?hash"
    bool operator==(const ListingEntry&) const = default;
};

struct ListingGroup {
    std::string instruction;
    std::vector<ListingEntry> entries;
};

struct PackageListing {
    // Larger inflated listings are refused.
    static constexpr std::size_t kMaxTextBytes = std::size_t(16) << 20;

    std::string text;           // the listing after inflating
    bool headerWasOnes = false; // the ten header bytes were 0x01 each
    std::vector<ListingGroup> groups;
    std::string error; // "" when the listing could be read

    bool ok() const { return error.empty(); }
    // The entries of every group of that instruction, in order.
    std::vector<ListingEntry> entriesOf(std::string_view instruction) const;

    // Undoes Base64, the header bytes and gzip (trailer checked), then parses. Never fails: a
    // broken listing has `error` set.
    static PackageListing decode(std::string_view base64);
    // Parses the inflated text alone. Never fails: a malformed group sets `error`.
    static PackageListing parse(std::string_view text);
};

} // namespace atlas::peer
