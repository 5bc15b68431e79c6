/*
 * Turns text typed into the console into values its commands can use: lists of ids, sizes, and
 * texture ids one step larger or smaller. The functions keep no state, and unusable text gives an
 * empty list or a default instead of an error. Numbers all pass through one strict parser.
 */
#include "dialogs/ConsoleCommands.h"

#include "core/TextFields.h"
#include "dialogs/TextTrim.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <span>

namespace KES::DIALOGS_lib {
namespace {

std::optional<long long> WholeNumber(std::string_view text) {
    const std::string t = Trim(text);
    long long v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole trimmed text must be a number in range: "12a" stops early and is refused.
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return v;
}

} // namespace

std::string StepTextureSize(std::string id, bool up) {
    // One replacement after the other, in an order that moves each size exactly one step.
    static constexpr std::pair<const char*, const char*> kUp[] = {
        {"_s2048", "_s4096"}, {"_s1024", "_s2048"}, {"_s512", "_s1024"}, {"_s256", "_s512"},
        {"_s128", "_s256"},   {"_s64", "_s128"},    {"_s32", "_s64"}};
    static constexpr std::pair<const char*, const char*> kDown[] = {
        {"_s64", "_s32"},    {"_s128", "_s64"},    {"_s256", "_s128"},  {"_s512", "_s256"},
        {"_s1024", "_s512"}, {"_s2048", "_s1024"}, {"_s4096", "_s2048"}};
    // Upwards the largest goes first; the other way round, "_s32" would climb through every step
    // to "_s4096".
    for (const auto& [from, to] : up ? std::span(kUp) : std::span(kDown))
        id = KES::TextFields::ReplaceAll(std::move(id), from, to);
    return id;
}

std::vector<std::string> NumberedIds(const std::string& prefix, std::string_view count) {
    std::vector<std::string> ids;
    const auto n = WholeNumber(count);
    // A missing, zero or negative count gives no ids, and the cap keeps them to four digits.
    for (long long i = 0; n && i < *n && i < 10000; ++i) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%04lld", i);
        ids.push_back(prefix + digits);
    }
    return ids;
}

std::vector<std::string> PastedIds(std::string_view text) {
    std::string s(text);
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }), s.end());
    // Ids pasted without separators are split too: "e_1e_2" becomes ",e_1,e_2".
    s = KES::TextFields::ReplaceAll(std::move(s), "e_", ",e_");
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= s.size()) {
        const std::size_t end = std::min(s.find(',', start), s.size());
        const std::string piece = s.substr(start, end - start);
        // Pieces that do not begin with "e_" are dropped.
        if (piece.rfind("e_", 0) == 0) ids.push_back(Trim(piece));
        start = end + 1;
    }
    return ids;
}

int CompositionSizeOf(std::string_view text) {
    const auto v = WholeNumber(text);
    return v && *v >= 1 && *v <= 1 << 20 ? static_cast<int>(*v) : 256;
}

int ScreenshotSizeOf(std::string_view text) {
    const auto v = WholeNumber(text);
    // So 9 gives 5, -2 gives 0, and unreadable text gives 0.
    return v ? static_cast<int>(std::clamp<long long>(*v, 0, 5)) : 0;
}

} // namespace KES::DIALOGS_lib
