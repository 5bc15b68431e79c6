#include "peer/PackageListing.h"

#include "core/EncBase64.h"

#include <zlib.h>

#include <algorithm>

namespace atlas::peer {
namespace {

constexpr std::size_t kHeaderBytes = 10;
constexpr std::size_t kTrailerBytes = 8;

uint32_t littleEndian32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Raw inflate of the deflate body; sets `consumed` to the bytes the body took.
bool inflateBody(const uint8_t* data, std::size_t size, std::string& out, std::size_t& consumed,
                 std::string& error) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        error = "inflate cannot start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    int code = Z_OK;
    char chunk[16384];
    while (code == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        code = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof(chunk) - stream.avail_out);
        if (out.size() > PackageListing::kMaxTextBytes) code = Z_MEM_ERROR;
    }
    consumed = size - stream.avail_in;
    inflateEnd(&stream);
    if (code == Z_MEM_ERROR)
        error = "the listing inflates beyond the size limit";
    else if (code != Z_STREAM_END)
        error = "the deflate body is broken or truncated";
    return code == Z_STREAM_END;
}

ListingGroup parseGroup(std::string_view group, std::string& error) {
    ListingGroup parsed;
    const std::size_t bar = group.find('|');
    if (bar == std::string_view::npos) {
        error = "group without \"|\": " + std::string(group);
        return parsed;
    }
    parsed.instruction = std::string(group.substr(0, bar));
    std::string_view rest = group.substr(bar + 1);
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        const std::size_t question = entry.find('?');
        if (entry.empty()) error = "empty entry in group " + parsed.instruction;
        parsed.entries.push_back(
            {std::string(entry.substr(0, question)),
             question == std::string_view::npos ? std::string() : std::string(entry.substr(question + 1))});
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return parsed;
}

} // namespace

std::vector<ListingEntry> PackageListing::entriesOf(std::string_view instruction) const {
    std::vector<ListingEntry> found;
    for (const auto& group : groups)
        if (group.instruction == instruction)
            found.insert(found.end(), group.entries.begin(), group.entries.end());
    return found;
}

PackageListing PackageListing::decode(std::string_view base64) {
    PackageListing listing;
    auto bytes = KES::ENC_lib::Base64Decode(base64);
    if (!bytes) {
        listing.error = "not Base64: " + bytes.error;
        return listing;
    }
    const auto& raw = bytes.value;
    if (raw.size() < kHeaderBytes + kTrailerBytes) {
        listing.error = "shorter than a gzip header and trailer";
        return listing;
    }
    listing.headerWasOnes =
        std::all_of(raw.begin(), raw.begin() + kHeaderBytes, [](uint8_t b) { return b == 0x01; });
    std::string text;
    std::size_t consumed = 0;
    if (!inflateBody(raw.data() + kHeaderBytes, raw.size() - kHeaderBytes, text, consumed, listing.error))
        return listing;
    const std::size_t trailer = kHeaderBytes + consumed;
    if (raw.size() - trailer != kTrailerBytes) {
        listing.error = "the gzip trailer is missing or followed by more bytes";
        return listing;
    }
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    if (littleEndian32(&raw[trailer]) != crc || littleEndian32(&raw[trailer + 4]) != uint32_t(text.size())) {
        listing.error = "the gzip trailer does not match the listing";
        return listing;
    }
    PackageListing parsed = parse(text);
    parsed.headerWasOnes = listing.headerWasOnes;
    return parsed;
}

PackageListing PackageListing::parse(std::string_view text) {
    PackageListing listing;
    listing.text = std::string(text);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t dollar = rest.find('$');
        std::string error;
        listing.groups.push_back(parseGroup(rest.substr(0, dollar), error));
        if (!error.empty() && listing.error.empty()) listing.error = error;
        if (dollar == std::string_view::npos) break;
        rest.remove_prefix(dollar + 1);
        if (rest.empty()) listing.error = "listing ends with \"$\"";
    }
    return listing;
}

} // namespace atlas::peer
