#pragma once
// The reference of the GUI benchmarks: raw Dear ImGui in a context of its own, with the GUI's
// regular font at the skin's size and the skin's rounding, borders and padding of buttons.
#include "platform/gui/FontBank.h"
#include "platform/gui/Gui.h"

#include <imgui.h>

namespace bench {

class ImGuiReference {
  public:
    ImGuiReference(float width, float height) {
        previous_ = ImGui::GetCurrentContext();
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.DisplaySize = ImVec2(width, height);
        io.DeltaTime = 1.0f / 60.0f;
        io.MousePos = ImVec2(400.0f, 300.0f);
        // The skin's look: its font size, rounded corners, borders and padding of buttons.
        const platform::GuiStyle& button = platform::Gui::skin().button;
        ImGuiStyle& style = ImGui::GetStyle();
        style.FrameRounding = button.cornerRadius;
        style.FrameBorderSize = button.borderWidth;
        style.FramePadding = ImVec2(button.padding.left, button.padding.top);
        if (!io.Fonts->AddFontFromFileTTF(platform::FontBank::kRegularPath, button.fontSize))
            io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::SetCurrentContext(previous_);
    }
    ~ImGuiReference() { ImGui::DestroyContext(context_); }

    template <class Build> void pass(Build build) {
        ImGui::SetCurrentContext(context_);
        ImGui::NewFrame();
        build();
        ImGui::Render();
        ImGui::SetCurrentContext(previous_);
    }

  private:
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
};

} // namespace bench
