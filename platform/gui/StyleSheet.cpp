/*
 * Keeps styles by name and fills the map by feeding text to a StyleSheetReader one line at a time.
 * The reader stores a style when its section ends, so finish must run after the last line.
 */
#include "platform/gui/StyleSheet.h"

#include "platform/base/Log.h"
#include "platform/base/RegularFile.h"
#include "platform/gui/StyleSheetReader.h"

#include <set>

namespace platform {

StyleSheet StyleSheet::parse(std::string_view text, std::string_view sourceName) {
    StyleSheet sheet;
    StyleSheetReader reader(sheet, std::string(sourceName));
    int number = 0;
    std::size_t start = 0;
    // The <= gives the text after the last newline its turn, even when empty: "a\n" yields "a" and
    // then "". start then becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        reader.line(text.substr(start, end - start), ++number);
        start = end + 1;
    }
    reader.finish();
    return sheet;
}

StyleSheet StyleSheet::load(const std::string& path) {
    constexpr std::size_t kMaxSheetBytes = std::size_t{4} << 20;
    const auto bytes = readRegularFile(path, kMaxSheetBytes);
    if (!bytes) {
        Log::error("GUI: cannot read the style sheet " + path + ": " + bytes.error);
        return {};
    }
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.value.data()), bytes.value.size()),
                 path);
}

const GuiStyle* StyleSheet::find(std::string_view name) const {
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

GuiStyle* StyleSheet::find(std::string_view name) {
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

const GuiStyle& StyleSheet::get(std::string_view name) const {
    if (const GuiStyle* s = find(name)) return *s;
    // Both statics are shared by all sheets: a missing name is warned about once per run, and the
    // fallback stays valid after the sheet is gone.
    static std::set<std::string, std::less<>> warned;
    static const GuiStyle fallback;
    if (warned.insert(std::string(name)).second)
        Log::warning("GUI: no style named \"" + std::string(name) + "\"");
    return fallback;
}

void StyleSheet::set(GuiStyle style) {
    std::string name = style.name;
    // Overwrites in place, so pointers from find stay valid and show the new values.
    styles_[std::move(name)] = std::move(style);
}

std::vector<std::string> StyleSheet::names() const {
    std::vector<std::string> out;
    for (const auto& [name, style] : styles_)
        out.push_back(name);
    return out;
}

} // namespace platform
