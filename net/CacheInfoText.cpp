#include "net/CacheInfoText.h"

#include "core/EncUtf8.h"
#include "core/TextFields.h"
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

// Hands each comma-separated element of the field to `visit` in order, as stored and without
// the padding (the two differ for the last element only); false as soon as `visit` is. Only the
// text, the first `textLength` bytes, is walked: the zero padding after it holds no comma.
// A plain loop: the texts are a few dozen bytes, too short for a library search to pay.
template <class Visit> bool ForEachElement(std::string_view field, std::size_t textLength, Visit visit) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i < textLength; ++i) {
        if (field[i] != ',') continue;
        const std::string_view element = field.substr(begin, i - begin);
        if (!visit(element, element)) return false;
        begin = i + 1;
    }
    return visit(field.substr(begin), field.substr(begin, textLength - begin));
}

// Whether `prefix` occurs in `element` anywhere after its first byte.
bool MetAgain(std::string_view element, std::string_view prefix) {
    for (std::size_t i = 1; i + prefix.size() <= element.size(); ++i)
        if (element[i] == prefix[0] && element.substr(i, prefix.size()) == prefix) return true;
    return false;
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
    return TextFields::Split(ENC_lib::Utf8Text(field.data(), field.size()));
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
    (void)ForEachElement(text, InfoTextLength(field), [&](std::string_view element, std::string_view) {
        if (element.starts_with("cwv:"))
            version = WithoutPrefix(std::string(element), "cwv:");
        else if (element.starts_with("dh:"))
            dataHash = WithoutPrefix(std::string(element), "dh:");
        return true;
    });
}

std::size_t InfoTextLength(std::span<const std::uint8_t> field) {
    // Mostly a short text and then zeros: the first zero byte, once the rest is seen to be zeros.
    const void* zero = std::memchr(field.data(), 0, field.size());
    if (zero == nullptr) return field.size();
    const auto first = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - field.data());
    using Lanes = std::uint64_t __attribute__((vector_size(16)));
    Lanes any{};
    std::size_t i = first;
    for (; i + sizeof(Lanes) <= field.size(); i += sizeof(Lanes)) {
        Lanes v;
        std::memcpy(&v, field.data() + i, sizeof v);
        any |= v;
    }
    std::uint64_t rest = any[0] | any[1];
    for (; i < field.size(); ++i)
        rest |= field[i];
    if (rest == 0) return first;
    std::size_t n = field.size();
    while (field[n - 1] == 0)
        --n;
    return n;
}

bool ReadVersionInPlace(std::span<const std::uint8_t> field, std::size_t textLength,
                        std::string_view& version, bool& hasDataHash) {
    if (!IsAscii(field.first(textLength))) return false;
    const std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
    std::string_view hash;
    version = {};
    // A prefix met again inside its element is taken out there too: left to the full reading.
    // Zeros match no prefix, so the element without its padding is searched.
    const bool plain =
        ForEachElement(text, textLength, [&](std::string_view element, std::string_view unpadded) {
            if (unpadded.starts_with("cwv:")) {
                if (MetAgain(unpadded, "cwv:")) return false;
                version = element.substr(4);
            } else if (unpadded.starts_with("dh:")) {
                if (MetAgain(unpadded, "dh:")) return false;
                hash = element.substr(3);
            }
            return true;
        });
    if (!plain) return false;
    hasDataHash = !hash.empty();
    return true;
}

} // namespace KES::CACHE_lib
