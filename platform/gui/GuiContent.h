#pragma once
// What a control shows: a text, a picture, or both, and the tooltip it offers while the pointer
// is over it.
#include <string>
#include <string_view>

namespace platform {

class Texture;

struct GuiContent {
    std::string text;
    const Texture* image = nullptr;
    std::string tooltip;

    GuiContent() = default;
    GuiContent(const char* t) : text(t ? t : "") {}
    GuiContent(std::string_view t) : text(t) {}
    GuiContent(const std::string& t) : text(t) {}
    GuiContent(const Texture* picture) : image(picture) {}
    GuiContent(std::string_view t, const Texture* picture, std::string_view tip = {})
        : text(t), image(picture), tooltip(tip) {}

    static GuiContent withTooltip(std::string_view t, std::string_view tip) { return {t, nullptr, tip}; }
};

} // namespace platform
