#include "net/CacheInfoText.h"

#include "core/EncUtf8.h"
#include "net/CacheLayout.h"

#include <charconv>
#include <cstring>

namespace KES::CACHE_lib {
namespace {

// The element with every occurrence of the prefix taken out, as the stored texts are read.
std::string WithoutPrefix(std::string element, std::string_view prefix) {
    for (std::size_t at = element.find(prefix); at != std::string::npos; at = element.find(prefix, at))
        element.erase(at, prefix.size());
    return element;
}

bool IsPlainNumber(std::string_view text, std::int64_t& value) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Eight bytes at a time: a hit reads the whole 256-byte field.
bool IsAscii(std::span<const std::uint8_t> field) {
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= field.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, field.data() + i, 8);
        any |= w;
    }
    for (; i < field.size(); ++i)
        any |= field[i];
    return (any & 0x8080808080808080ULL) == 0;
}

// Hands each comma-separated element of `text` to `visit`, in order; false as soon as `visit` is.
template <class Visit> bool ForEachElement(std::string_view text, Visit visit) {
    for (std::size_t begin = 0;;) {
        const std::size_t comma = text.find(',', begin);
        if (!visit(text.substr(begin, comma == std::string_view::npos ? comma : comma - begin))) return false;
        if (comma == std::string_view::npos) return true;
        begin = comma + 1;
    }
}

} // namespace

std::string ResourceInfoText(std::int64_t creationTicks, std::string_view version, std::string_view dataHash,
                             std::int64_t expiresTicks) {
    return "cd:" + std::to_string(creationTicks) + ",cwv:" + std::string(version) +
           ",dh:" + std::string(dataHash) + ",x:" + std::to_string(expiresTicks);
}

std::string WidthsInfoText() {
    return "sh:" + std::to_string(stacksize_hash) + ",si:" + std::to_string(stacksize_info) +
           ",sds:" + std::to_string(stacksize_datstart) + ",sdl:" + std::to_string(stacksize_datlong);
}

std::vector<std::string> SplitInfo(std::span<const std::uint8_t> field) {
    const std::string text = ENC_lib::Utf8Text(field.data(), field.size());
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', begin)) {
        parts.push_back(text.substr(begin, comma - begin));
        begin = comma + 1;
    }
    parts.push_back(text.substr(begin));
    return parts;
}

void ReadElements(State& state) {
    for (const std::string& element : state.header.informacion_externa) {
        // When two elements share a prefix the later one wins.
        if (element.starts_with("cd:"))
            state.CurrentFileCreation = WithoutPrefix(element, "cd:");
        else if (element.starts_with("cwv:"))
            state.CurrentFileVersion = WithoutPrefix(element, "cwv:");
        else if (element.starts_with("dh:"))
            state.CurrentFileDataHash = WithoutPrefix(element, "dh:");
    }
    std::int64_t ticks = 0;
    if (IsPlainNumber(state.CurrentFileCreation, ticks)) state.CreationDate = ticks;
}

void ReadVersionAndHash(std::span<const std::uint8_t> field, std::string& version, std::string& dataHash) {
    version.clear();
    dataHash.clear();
    if (!IsAscii(field)) {
        State state;
        state.header.informacion_externa = SplitInfo(field);
        ReadElements(state);
        version = std::move(state.CurrentFileVersion);
        dataHash = std::move(state.CurrentFileDataHash);
        return;
    }
    // ASCII reads as itself, so the elements are the bytes between commas.
    const std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
    // The creation is not part of a hit.
    (void)ForEachElement(text, [&](std::string_view element) {
        if (element.starts_with("cwv:"))
            version = WithoutPrefix(std::string(element), "cwv:");
        else if (element.starts_with("dh:"))
            dataHash = WithoutPrefix(std::string(element), "dh:");
        return true;
    });
}

bool ReadVersionInPlace(std::span<const std::uint8_t> field, std::string_view& version, bool& hasDataHash) {
    if (!IsAscii(field)) return false;
    const std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
    std::string_view hash;
    version = {};
    // A prefix met again inside its element is taken out there too: left to the full reading.
    const bool plain = ForEachElement(text, [&](std::string_view element) {
        if (element.starts_with("cwv:")) {
            if (element.find("cwv:", 1) != std::string_view::npos) return false;
            version = element.substr(4);
        } else if (element.starts_with("dh:")) {
            if (element.find("dh:", 1) != std::string_view::npos) return false;
            hash = element.substr(3);
        }
        return true;
    });
    if (!plain) return false;
    hasDataHash = !hash.empty();
    return true;
}

} // namespace KES::CACHE_lib
