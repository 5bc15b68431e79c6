/*
 * Turns the lines of a style sheet into GuiStyles, with one style open at a time. A heading starts
 * a fresh current_, each key is written into it, and finish fills the states left unset and stores
 * the result in the sheet. explicitKeys_ holds the keys that were read with success, and
 * explicitOf_ keeps that set for each finished style so that a child can take it over. The
 * converters return nullopt for text they cannot read, which ends in a warning.
 */
#include "platform/gui/StyleSheetReader.h"

#include "platform/base/Log.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace platform {
namespace {

std::string trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return std::string(s.substr(a, b - a));
}

// from_chars ignores the locale and accepts no leading '+'. The ptr check refuses trailing text,
// so "12px" fails instead of reading as 12; "inf" and "nan" are refused as well.
std::optional<float> toFloat(const std::string& s) {
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// One bad word fails the whole list. An empty string gives an empty list, which the callers refuse
// by its size.
std::optional<std::vector<float>> toFloats(const std::string& s) {
    std::istringstream in(s);
    std::vector<float> out;
    std::string word;
    while (in >> word) {
        auto v = toFloat(word);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::optional<bool> toBool(const std::string& s) {
    if (s == "true" || s == "yes" || s == "1") return true;
    if (s == "false" || s == "no" || s == "0") return false;
    return std::nullopt;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// #RGB, #RRGGBB, #RRGGBBAA or "none".
std::optional<Color> toColor(const std::string& s) {
    if (s == "none") return Color(0.0f);
    if (s.size() < 2 || s[0] != '#') return std::nullopt;
    std::string hex = s.substr(1);
    // Doubles each digit, so #f80 becomes ff8800; the next line adds ff as alpha, which makes it
    // opaque.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() == 6) hex += "ff";
    if (hex.size() != 8) return std::nullopt;
    std::array<float, 4> ch{};
    for (std::size_t i = 0; i < 4; ++i) {
        const int hi = hexDigit(hex[i * 2]), lo = hexDigit(hex[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one channel from 0 to 1: "80" is 8 * 16 + 0 = 128, about 0.502.
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(ch[0], ch[1], ch[2], ch[3]);
}

// One number serves all four sides; two or three numbers are refused.
std::optional<GuiOffset> toOffset(const std::string& s) {
    auto v = toFloats(s);
    if (!v) return std::nullopt;
    if (v->size() == 1) return GuiOffset::all((*v)[0]);
    if (v->size() == 4) return GuiOffset{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
    return std::nullopt;
}

std::optional<TextAnchor> toAnchor(const std::string& s) {
    static const std::array<std::pair<const char*, TextAnchor>, 9> names = {{
        {"upper_left", TextAnchor::UpperLeft},
        {"upper_center", TextAnchor::UpperCenter},
        {"upper_right", TextAnchor::UpperRight},
        {"middle_left", TextAnchor::MiddleLeft},
        {"middle_center", TextAnchor::MiddleCenter},
        {"middle_right", TextAnchor::MiddleRight},
        {"lower_left", TextAnchor::LowerLeft},
        {"lower_center", TextAnchor::LowerCenter},
        {"lower_right", TextAnchor::LowerRight},
    }};
    for (const auto& [name, anchor] : names)
        if (s == name) return anchor;
    return std::nullopt;
}

std::optional<ImagePosition> toImagePosition(const std::string& s) {
    if (s == "left") return ImagePosition::ImageLeft;
    if (s == "above") return ImagePosition::ImageAbove;
    if (s == "only") return ImagePosition::ImageOnly;
    if (s == "text_only") return ImagePosition::TextOnly;
    return std::nullopt;
}

// Points into `s`, so callers write through the result. fillUnsetStates uses these same names and
// dereferences without a check, so a name changed here must change there too.
GuiStyleState* stateNamed(GuiStyle& s, const std::string& name) {
    if (name == "normal") return &s.normal;
    if (name == "hover") return &s.hover;
    if (name == "active") return &s.active;
    if (name == "focused") return &s.focused;
    if (name == "on_normal") return &s.onNormal;
    if (name == "on_hover") return &s.onHover;
    if (name == "on_active") return &s.onActive;
    return nullptr;
}

Color* fieldNamed(GuiStyleState& st, const std::string& name) {
    if (name == "background") return &st.background;
    if (name == "text") return &st.text;
    if (name == "border") return &st.border;
    return nullptr;
}

// Writes only on success, so a bad value leaves the field as it was, for instance as the parent
// style set it.
template <class T> bool store(std::optional<T> value, T& into) {
    if (!value) return false;
    into = *value;
    return true;
}

} // namespace

void StyleSheetReader::line(std::string_view raw, int number) {
    line_ = number;
    const std::string text = trim(raw);
    if (text.empty() || text[0] == '#') return;
    if (text.front() == '[') {
        if (text.back() != ']' || text.size() < 3) {
            // Closes the open style although the heading is bad. Otherwise the values below would
            // land in the style before it; now each is warned about as outside any style.
            finish();
            return warn("bad style heading");
        }
        return beginStyle(trim(std::string_view(text).substr(1, text.size() - 2)));
    }
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) return warn("expected key = value");
    if (!open_) return warn("a value outside any style");
    const std::string key = trim(std::string_view(text).substr(0, eq));
    const std::string value = trim(std::string_view(text).substr(eq + 1));
    if (!assign(key, value)) return warn("cannot read \"" + key + "\"");
    // Reached only when assign succeeded, so a state key with a bad value is not marked by it and
    // can still follow its source state in fillUnsetStates.
    explicitKeys_.insert(key);
}

// Does nothing when no style is open, so a new heading, a bad heading and the end of the text may
// each call it. The unset states are filled before set, because the sheet takes the style as it
// stands.
void StyleSheetReader::finish() {
    if (!open_) return;
    fillUnsetStates();
    explicitOf_[current_.name] = explicitKeys_;
    sheet_.set(current_);
    open_ = false;
}

void StyleSheetReader::beginStyle(std::string name) {
    // Must come first: it stores the previous style before current_ is overwritten, which also
    // lets the new style extend it.
    finish();
    current_ = GuiStyle{};
    current_.name = std::move(name);
    explicitKeys_.clear();
    open_ = true;
}

bool StyleSheetReader::assign(const std::string& key, const std::string& value) {
    if (key == "extends") return extend(value);
    // The three groups share no key, so a bad value fails in its own group, the others do not know
    // the key, and one warning results.
    return assignState(key, value) || assignLayout(key, value) || assignFlags(key, value);
}

bool StyleSheetReader::assignState(const std::string& key, const std::string& value) {
    const std::size_t dot = key.find('.');
    if (dot == std::string::npos) return false;
    GuiStyleState* state = stateNamed(current_, key.substr(0, dot));
    Color* field = state ? fieldNamed(*state, key.substr(dot + 1)) : nullptr;
    return field && store(toColor(value), *field);
}

bool StyleSheetReader::assignLayout(const std::string& key, const std::string& value) {
    GuiStyle& s = current_;
    if (key == "padding") return store(toOffset(value), s.padding);
    if (key == "margin") return store(toOffset(value), s.margin);
    if (key == "font_size") {
        auto size = toFloat(value);
        // Zero and negative sizes are refused, and the style keeps the size it had.
        return size && *size > 0.0f && store(size, s.fontSize);
    }
    if (key == "fixed_width") return store(toFloat(value), s.fixedWidth);
    if (key == "fixed_height") return store(toFloat(value), s.fixedHeight);
    if (key == "border_width") return store(toFloat(value), s.borderWidth);
    if (key == "corner_radius") return store(toFloat(value), s.cornerRadius);
    if (key == "gap") return store(toFloat(value), s.imageTextGap);
    if (key == "content_offset") {
        auto v = toFloats(value);
        if (!v || v->size() != 2) return false;
        s.contentOffset = {(*v)[0], (*v)[1]};
        return true;
    }
    return false;
}

bool StyleSheetReader::assignFlags(const std::string& key, const std::string& value) {
    GuiStyle& s = current_;
    if (key == "bold") return store(toBool(value), s.bold);
    if (key == "wrap") return store(toBool(value), s.wordWrap);
    if (key == "align") return store(toAnchor(value), s.alignment);
    if (key == "image") return store(toImagePosition(value), s.imagePosition);
    if (key == "clip") {
        auto on = toBool(value);
        if (!on) return false;
        s.clipping = *on ? TextClipping::Clip : TextClipping::Overflow;
        return true;
    }
    return false;
}

// Replaces the whole of current_ except its name, so keys read earlier in the section are lost;
// that is why "extends" has to come first. The parent must be in the sheet already, so a style
// further down cannot be extended.
bool StyleSheetReader::extend(const std::string& parent) {
    const GuiStyle* base = sheet_.find(parent);
    if (!base || parent == current_.name) return false;
    const std::string name = current_.name;
    current_ = *base;
    current_.name = name;
    // Taking over the parent's keys keeps its explicit colours, while states it left unset follow
    // the child. If the parent sets normal.text but no hover.text, a child that changes
    // normal.text gets a matching hover.text; a hover.text set by the parent would stay.
    explicitKeys_ = explicitOf_[parent];
    return true;
}

// Works field by field: with only hover.background set, hover.text and hover.border still come
// from normal. The order of the two loops matters, since on_hover and on_active copy from
// on_normal, which must have received its own missing fields from normal first.
void StyleSheetReader::fillUnsetStates() {
    static const std::array<const char*, 3> fields = {"background", "text", "border"};
    auto follow = [&](const char* state, GuiStyleState from) {
        GuiStyleState& to = *stateNamed(current_, state);
        for (const char* f : fields)
            if (!explicitKeys_.count(std::string(state) + "." + f)) *fieldNamed(to, f) = *fieldNamed(from, f);
    };
    for (const char* s : {"hover", "active", "focused", "on_normal"})
        follow(s, current_.normal);
    for (const char* s : {"on_hover", "on_active"})
        follow(s, current_.onNormal);
}

// line stores line_ before anything in it can fail, so the number is that of the line being read.
void StyleSheetReader::warn(const std::string& what) {
    Log::warning(source_ + " line " + std::to_string(line_) + ": " + what + " (skipped)");
}

} // namespace platform
