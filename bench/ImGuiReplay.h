#pragma once
// The reference of a whole GUI pass: raw Dear ImGui drawing the controls that one pass of ours
// recorded, at the same screen places and under the same clips. Each of our windows becomes an
// ImGui window at its screen rectangle; what is drawn outside every window goes in one
// screen-wide window without a background. Buttons, toggles, labels (wrapped at their width),
// boxes, pictures, sliders and text fields are drawn with ImGui's own controls; groups, scroll
// views and matrix changes leave nothing to draw beyond the clips the records carry.
#include "ImGuiReference.h"

#include "platform/gui/GuiRecord.h"

#include <imgui.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench {

class ImGuiReplay {
  public:
    // The drawable controls of `pass`, kept for `draw`.
    explicit ImGuiReplay(const platform::GuiPassRecord& pass) {
        using K = platform::GuiControlKind;
        for (const auto& r : pass.controls) {
            switch (r.kind) {
            case K::WindowBegin:
                windows_.push_back({r.windowId, "w" + std::to_string(r.windowId), r.screen, {}});
                break;
            case K::Button:
            case K::RepeatButton:
            case K::Toggle:
            case K::Label:
            case K::Box:
            case K::Texture:
            case K::HorizontalSlider:
            case K::VerticalSlider:
            case K::TextField:
            case K::PasswordField:
            case K::TextArea:
                target(r.windowId).controls.push_back(r);
                ++drawable_;
                ++kinds_[r.kind];
                break;
            default:
                break;
            }
        }
    }

    // How many controls, and of each kind, the replay draws.
    int drawable() const { return drawable_; }
    const std::map<platform::GuiControlKind, int>& kinds() const { return kinds_; }

    // One ImGui frame's content (between NewFrame and Render); returns the controls drawn.
    int draw() const {
        int drawn = 0;
        for (const auto& w : windows_) {
            const bool screen = w.id == platform::kNoWindow;
            ImGui::SetNextWindowPos(ImVec2(w.rect.x, w.rect.y));
            ImGui::SetNextWindowSize(ImVec2(w.rect.width, w.rect.height));
            ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar |
                                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
            if (screen) flags |= ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs;
            ImGui::Begin(w.name.c_str(), nullptr, flags);
            int id = 0;
            for (const auto& r : w.controls) {
                ImGui::PushID(id++);
                drawn += control(r);
                ImGui::PopID();
            }
            ImGui::End();
        }
        return drawn;
    }

  private:
    struct Window {
        int id;
        std::string name;
        platform::GuiRect rect;
        std::vector<platform::GuiRecord> controls;
    };

    Window& target(int windowId) {
        for (auto& w : windows_)
            if (w.id == windowId) return w;
        windows_.push_back({windowId, "screen" + std::to_string(windowId), {0, 0, 1280, 720}, {}});
        return windows_.back();
    }

    static int control(const platform::GuiRecord& r) {
        using K = platform::GuiControlKind;
        ImDrawList* list = ImGui::GetWindowDrawList();
        const ImVec2 at(r.screen.x, r.screen.y),
            size(std::max(1.0f, r.screen.width), std::max(1.0f, r.screen.height));
        list->PushClipRect(ImVec2(r.clip.x, r.clip.y), ImVec2(r.clip.xMax(), r.clip.yMax()), true);
        ImGui::SetCursorScreenPos(at);
        const char* caption = r.caption.c_str();
        switch (r.kind) {
        case K::Button:
        case K::RepeatButton:
            ImGui::Button(caption, size);
            break;
        case K::Toggle: {
            bool on = r.pressed;
            ImGui::Checkbox(caption, &on);
            break;
        }
        case K::Label:
            ImGui::PushTextWrapPos(r.screen.xMax() - ImGui::GetWindowPos().x); // the window's own x
            ImGui::TextUnformatted(caption, caption + r.caption.size());
            ImGui::PopTextWrapPos();
            break;
        case K::Box:
            list->AddRectFilled(at, ImVec2(at.x + size.x, at.y + size.y), IM_COL32(40, 40, 40, 200), 4.0f);
            if (!r.caption.empty()) list->AddText(ImVec2(at.x + 4, at.y + 2), IM_COL32_WHITE, caption);
            break;
        case K::Texture:
            ImGui::Image(ImTextureID(1), size, ImVec2(r.imageUv.x, r.imageUv.y),
                         ImVec2(r.imageUv.xMax(), r.imageUv.yMax()));
            break;
        case K::HorizontalSlider:
        case K::VerticalSlider: {
            float v = r.value;
            ImGui::SetNextItemWidth(size.x);
            ImGui::SliderFloat("##s", &v, 0.0f, 1.0f);
            break;
        }
        default: {
            char text[256] = {};
            r.text.copy(text, sizeof text - 1);
            ImGui::SetNextItemWidth(size.x);
            ImGui::InputText("##t", text, sizeof text);
            break;
        }
        }
        list->PopClipRect();
        return 1;
    }

    std::vector<Window> windows_;
    int drawable_ = 0;
    std::map<platform::GuiControlKind, int> kinds_;
};

} // namespace bench
