#pragma once
// Draws GUI draw lists with Dear ImGui's OpenGL 3 backend over the GL screen. The draw
// commands carry `const Texture*`; for the draw they become the textures' GL names (and are
// put back after). The backend is made for the current GL context and made again when the
// context changes.
#include <cstdint>
#include <vector>

struct ImDrawList;
struct ImGuiContext;

namespace platform {

class GuiRenderer {
  public:
    GuiRenderer() = default;
    GuiRenderer(const GuiRenderer&) = delete;
    GuiRenderer& operator=(const GuiRenderer&) = delete;
    ~GuiRenderer();

    // Back to front over what the screen holds. False (nothing drawn) without a GL context or
    // when the backend cannot start (logged).
    bool render(const std::vector<ImDrawList*>& lists, int width, int height);

  private:
    bool ready();
    void shutdown();

    ImGuiContext* imgui_ = nullptr;
    uint64_t generation_ = 0;
};

} // namespace platform
