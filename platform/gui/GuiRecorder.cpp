#include "platform/gui/GuiRecorder.h"

namespace platform {

const char* guiControlKindName(GuiControlKind kind) {
    switch (kind) {
    case GuiControlKind::WindowBegin:
        return "WindowBegin";
    case GuiControlKind::WindowEnd:
        return "WindowEnd";
    case GuiControlKind::DragWindow:
        return "DragWindow";
    case GuiControlKind::Button:
        return "Button";
    case GuiControlKind::RepeatButton:
        return "RepeatButton";
    case GuiControlKind::Label:
        return "Label";
    case GuiControlKind::Box:
        return "Box";
    case GuiControlKind::TextField:
        return "TextField";
    case GuiControlKind::PasswordField:
        return "PasswordField";
    case GuiControlKind::TextArea:
        return "TextArea";
    case GuiControlKind::HorizontalSlider:
        return "HorizontalSlider";
    case GuiControlKind::VerticalSlider:
        return "VerticalSlider";
    case GuiControlKind::Toggle:
        return "Toggle";
    case GuiControlKind::Texture:
        return "Texture";
    case GuiControlKind::GroupBegin:
        return "GroupBegin";
    case GuiControlKind::GroupEnd:
        return "GroupEnd";
    case GuiControlKind::ScrollViewBegin:
        return "ScrollViewBegin";
    case GuiControlKind::ScrollViewEnd:
        return "ScrollViewEnd";
    case GuiControlKind::MatrixChange:
        return "MatrixChange";
    }
    return "?";
}

void GuiRecorder::beginPass(int64_t frame) {
    current_ = GuiPassRecord{};
    current_.frame = frame;
}

void GuiRecorder::endPass(GuiPassRecord summary) {
    summary.controls = std::move(current_.controls);
    summary.frame = current_.frame;
    last_ = std::move(summary);
    current_ = GuiPassRecord{};
}

GuiRecord* GuiRecorder::add(GuiRecord record) {
    if (!enabled_) return nullptr;
    current_.controls.push_back(std::move(record));
    return &current_.controls.back();
}

const GuiRecord* GuiRecorder::find(GuiControlKind kind, std::string_view caption) const {
    for (auto it = last_.controls.rbegin(); it != last_.controls.rend(); ++it)
        if (it->kind == kind && it->caption == caption) return &*it;
    return nullptr;
}

namespace {

bool Clickable(const GuiRecord& r) {
    return r.kind == GuiControlKind::Button || r.kind == GuiControlKind::RepeatButton ||
           r.kind == GuiControlKind::Toggle;
}

} // namespace

const GuiRecord* GuiRecorder::findClickable(std::string_view caption) const {
    // A picture button has no caption: it is found by its picture's name.
    for (const bool byPicture : {false, true})
        for (auto it = last_.controls.rbegin(); it != last_.controls.rend(); ++it)
            if (Clickable(*it) && (byPicture ? it->image : it->caption) == caption) return &*it;
    return nullptr;
}

const GuiRecord* GuiRecorder::findNamed(std::string_view name) const {
    for (auto it = last_.controls.rbegin(); it != last_.controls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::optional<glm::vec2> GuiRecorder::pointerOn(std::string_view caption, int screenHeight) const {
    // A card is a captionless button with its caption drawn as a label on top: a caption that
    // no clickable control carries is looked for among the labels, and the press lands on
    // whatever lies under it.
    // A picture button without caption is found by its picture's name, after both.
    for (const int pass : {0, 1, 2}) {
        for (auto it = last_.controls.rbegin(); it != last_.controls.rend(); ++it) {
            const bool wanted = pass == 1 ? it->kind == GuiControlKind::Label : Clickable(*it);
            if (!wanted || (pass == 2 ? it->image : it->caption) != caption) continue;
            // The centre of the drawn quad, when the clipping lets it show.
            const glm::vec2 c = (it->corners[0] + it->corners[2]) * 0.5f;
            if (!it->clip.contains(c)) continue;
            return glm::vec2(c.x, static_cast<float>(screenHeight) - c.y);
        }
    }
    return std::nullopt;
}

} // namespace platform
